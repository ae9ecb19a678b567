#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qr {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// A parameter's declaration and default value (bools and triggers use `boolValue`).
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
};

// One test a transition makes on a parameter. If / IfNot test a bool (If also a trigger);
// Greater, Less test an int or float against the threshold; Equals, NotEqual an int.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.0f;

  [[nodiscard]] static AnimatorCondition If(std::string parameter) {
    return {std::move(parameter), Mode::If, 0.0f};
  }
  [[nodiscard]] static AnimatorCondition IfNot(std::string parameter) {
    return {std::move(parameter), Mode::IfNot, 0.0f};
  }
  [[nodiscard]] static AnimatorCondition Greater(std::string parameter, float threshold) {
    return {std::move(parameter), Mode::Greater, threshold};
  }
  [[nodiscard]] static AnimatorCondition Less(std::string parameter, float threshold) {
    return {std::move(parameter), Mode::Less, threshold};
  }
  [[nodiscard]] static AnimatorCondition Equals(std::string parameter, int value) {
    return {std::move(parameter), Mode::Equals, static_cast<float>(value)};
  }
  [[nodiscard]] static AnimatorCondition NotEqual(std::string parameter, int value) {
    return {std::move(parameter), Mode::NotEqual, static_cast<float>(value)};
  }
};

// How a transition behaves beyond its conditions.
struct TransitionOptions {
  // With an exit time the transition may fire only once the state's normalized time reached
  // `exitTime` (1 = the end of its first play).
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Seconds a motion controller blends from the old state's pose into the new one.
  float duration = 0.15f;
  // For "any state" transitions: may fire while already in the target state (restarting it).
  bool canTransitionToSelf = false;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  TransitionOptions options;
};

struct AnimatorState {
  std::string name;
  // Seconds of one play at speed 1; normalized time counts plays.
  float length = 1.0f;
  float speed = 1.0f;
  bool loop = true;
};

// A state machine definition (content set up by scene builders), shared by every animator that
// plays it. The first state added is the default unless SetDefaultState says otherwise.
// Transitions are tried "any state" ones first, then the current state's, each in the order
// added; the first whose conditions all hold fires, at most one per frame.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : _name(std::move(name)) {}

  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddInteger(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
  AnimatorController& AddTrigger(std::string name);

  AnimatorController& AddState(AnimatorState state);
  AnimatorController& SetDefaultState(std::string_view name);
  // Unknown state names are a content error: the transition is dropped with a log line.
  AnimatorController& AddTransition(std::string_view from, std::string_view to,
                                    std::vector<AnimatorCondition> conditions,
                                    TransitionOptions options = {});
  AnimatorController& AddAnyStateTransition(std::string_view to,
                                            std::vector<AnimatorCondition> conditions,
                                            TransitionOptions options = {});

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  [[nodiscard]] const std::vector<AnimatorState>& States() const { return _states; }
  [[nodiscard]] const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
  [[nodiscard]] int DefaultState() const { return _defaultState; }
  [[nodiscard]] std::optional<int> FindState(std::string_view name) const;

 private:
  AnimatorController& AddParameter(AnimatorParameter parameter);

  std::string _name;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
  int _defaultState = 0;
};

}  // namespace qr

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace qr {

// Named parameters and a running state machine, as the game's code drives them: the game only
// sets parameters; controllers (CharacterMotion, StateTweenController) listen to state changes
// and make the motion. Semantics:
// - A parameter that was never declared, or a setter of the wrong kind, is ignored silently
//   (getters then read false / 0).
// - A trigger stays set until a transition that tests it fires (which consumes it) or it is
//   reset; a trigger no transition takes stays set.
// - The state machine steps in LateUpdate on game time, after Update and the sequences, so
//   parameters set anywhere in a frame are seen in that frame; at most one transition a frame.
// - A disabled animator keeps its parameters and state and does not step.
// Parameters may be declared on the animator itself (without a controller) for objects whose
// motion needs no state machine; a controller replaces them with its own.
class Animator : public Component {
 public:
  // The controller is shared content (one per character kind), kept alive by every animator
  // that plays it. Resets the parameters to the controller's defaults and enters its default
  // state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const AnimatorController* Controller() const { return _controller.get(); }

  void AddBool(std::string name, bool defaultValue = false);
  void AddInteger(std::string name, int defaultValue = 0);
  void AddFloat(std::string name, float defaultValue = 0.0f);
  void AddTrigger(std::string name);

  [[nodiscard]] bool HasParameter(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  [[nodiscard]] int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // The trigger is set and not consumed yet.
  [[nodiscard]] bool GetTrigger(std::string_view name) const;

  // Empty without a controller.
  [[nodiscard]] const std::string& CurrentStateName() const;
  [[nodiscard]] bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Plays of the current state so far: 0.5 is halfway through the first, 1.5 halfway through the
  // second (a non-looping state holds its last pose past 1).
  [[nodiscard]] float NormalizedTime() const;
  // Seconds since the current state was entered, at the animator's speed.
  [[nodiscard]] float StateTime() const { return _stateTime; }
  // Seconds the last transition asked controllers to blend over.
  [[nodiscard]] float TransitionDuration() const { return _transitionDuration; }

  // Jumps to a state at once (no conditions); unknown names do nothing.
  void Play(std::string_view state);

  [[nodiscard]] float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  // Raised with (previous state, new state) on every state change, including the entry into the
  // default state when a controller is set (previous state empty then).
  [[nodiscard]] Signal<const std::string&, const std::string&>& StateChanged() {
    return _stateChanged;
  }

  // Advances the state machine by `deltaTime` seconds and fires at most one transition.
  // LateUpdate calls it with the frame time; tests may call it directly.
  void Step(float deltaTime);

  void LateUpdate() override;

 private:
  [[nodiscard]] AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
  [[nodiscard]] const AnimatorParameter* Find(std::string_view name,
                                              AnimatorParameterType type) const;
  void Declare(AnimatorParameter parameter);
  // What a condition tests, found once: the parameter it reads (the last of its name, as
  // declared now; -1 when missing) and its threshold rounded for the integer modes.
  struct ConditionSlot {
    int parameter = -1;
    int rounded = 0;
  };
  [[nodiscard]] bool Holds(const AnimatorCondition& condition, const ConditionSlot& slot) const;
  // `firstSlot`: where the transition's conditions begin in _slots.
  [[nodiscard]] bool CanFire(const AnimatorTransition& transition, size_t firstSlot) const;
  void Enter(int state, float duration);
  // Brings _slots in line with the controller's transitions and the parameters.
  void RefreshSlots();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<AnimatorParameter> _parameters;
  int _state = -1;
  float _stateTime = 0.0f;
  float _transitionDuration = 0.0f;
  float _speed = 1.0f;
  Signal<const std::string&, const std::string&> _stateChanged;
  // The conditions of every transition, in the controller's order, one after another;
  // _firstSlot[i] is where transition i's begin. Stale when the controller or the parameters
  // changed (or the controller gained transitions or states): names are compared only then.
  std::vector<ConditionSlot> _slots;
  std::vector<size_t> _firstSlot;
  // The transitions tried from each state, in order: [0] the "any state" ones, [s + 1] those
  // of state s.
  std::vector<std::vector<size_t>> _transitionsFrom;
  // Whether any of those lists holds a transition with an exit time (one that time can fire).
  std::vector<bool> _timedFrom;
  // A parameter, the state or the transitions changed since the last step found nothing to fire.
  bool _mayFire = true;
  bool _slotsStale = true;
};

}  // namespace qr

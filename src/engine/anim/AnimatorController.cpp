/*
 * Builds a state machine definition by appending to lists of parameters, states and transitions,
 * and each builder call returns the controller so that calls can be chained. Names are turned into
 * list indices at the moment of the call, so a state has to be added before SetDefaultState or a
 * transition names it. An unknown state name is logged and leaves the definition as it was.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace qr {

// Declaring a name again replaces the earlier entry in place, type and default included, so names
// stay unique and the other entries keep their positions.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
  const auto same = [&](const AnimatorParameter& p) { return p.name == parameter.name; };
  if (auto it = std::find_if(_parameters.begin(), _parameters.end(), same);
      it != _parameters.end()) {
    *it = std::move(parameter);
  } else {
    _parameters.push_back(std::move(parameter));
  }
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  return AddParameter(
      {.name = std::move(name), .type = AnimatorParameterType::Bool, .boolValue = defaultValue});
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
  return AddParameter(
      {.name = std::move(name), .type = AnimatorParameterType::Int, .intValue = defaultValue});
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(
      {.name = std::move(name), .type = AnimatorParameterType::Float, .floatValue = defaultValue});
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter({.name = std::move(name), .type = AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  // Normalized time counts plays of this length, so a zero or negative length becomes one second.
  if (state.length <= 0.0f) state.length = 1.0f;
  // Names are not checked for duplicates: a second state of the same name is stored, but FindState
  // returns the first.
  _states.push_back(std::move(state));
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
  if (const auto index = FindState(name)) {
    _defaultState = *index;
  } else {
    LogWarn("anim: controller \"{}\": no state \"{}\" to make the default", _name, name);
  }
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      TransitionOptions options) {
  const auto fromIndex = FindState(from);
  const auto toIndex = FindState(to);
  if (!fromIndex || !toIndex) {
    LogWarn("anim: controller \"{}\": transition {} -> {} names an unknown state", _name, from, to);
    return *this;
  }
  // The stored indices stay valid because states are only ever appended, never removed or
  // reordered.
  _transitions.push_back({*fromIndex, *toIndex, std::move(conditions), options});
  return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(
    std::string_view to, std::vector<AnimatorCondition> conditions, TransitionOptions options) {
  const auto toIndex = FindState(to);
  if (!toIndex) {
    LogWarn("anim: controller \"{}\": transition to unknown state \"{}\"", _name, to);
    return *this;
  }
  _transitions.push_back({-1, *toIndex, std::move(conditions), options});
  return *this;
}

std::optional<int> AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace qr

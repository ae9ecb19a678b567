/*
 * Runs a state machine over named parameters and a shared, constant controller. A setter raises
 * _mayFire only when it changes a value; Step adds time, looks for the first transition that can
 * fire, clears the triggers it tests and enters its target. RefreshSlots turns the parameter names
 * in conditions into indexes. Code that adds or replaces parameters must therefore set
 * _slotsStale, and code that changes what a condition can read must set _mayFire, or Step may pass
 * over a transition that is due.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace qr {

namespace {
const std::string kNoState;

bool IsBoolLike(AnimatorParameterType type) {
  return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  _parameters.clear();
  // With no current state, the Enter below reports an empty previous name instead of a state of
  // the old controller.
  _state = -1;
  _slotsStale = true;
  _mayFire = true;
  if (!_controller) return;
  _parameters = _controller->Parameters();
  if (!_controller->States().empty()) Enter(_controller->DefaultState(), 0.0f);
}

// A parameter of the same name is replaced in place whatever its type, so declaring it again can
// change its kind and resets its value.
void Animator::Declare(AnimatorParameter parameter) {
  _slotsStale = true;
  _mayFire = true;
  const auto same = [&](const AnimatorParameter& p) { return p.name == parameter.name; };
  if (auto it = std::find_if(_parameters.begin(), _parameters.end(), same);
      it != _parameters.end()) {
    *it = std::move(parameter);
  } else {
    _parameters.push_back(std::move(parameter));
  }
}

void Animator::AddBool(std::string name, bool defaultValue) {
  Declare(
      {.name = std::move(name), .type = AnimatorParameterType::Bool, .boolValue = defaultValue});
}
void Animator::AddInteger(std::string name, int defaultValue) {
  Declare({.name = std::move(name), .type = AnimatorParameterType::Int, .intValue = defaultValue});
}
void Animator::AddFloat(std::string name, float defaultValue) {
  Declare(
      {.name = std::move(name), .type = AnimatorParameterType::Float, .floatValue = defaultValue});
}
void Animator::AddTrigger(std::string name) {
  Declare({.name = std::move(name), .type = AnimatorParameterType::Trigger});
}

// The first parameter of that name decides: if its type differs the search ends with null, which
// is how a setter of the wrong kind comes to do nothing.
AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
  for (AnimatorParameter& p : _parameters) {
    if (p.name == name) return p.type == type ? &p : nullptr;
  }
  return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  for (const AnimatorParameter& p : _parameters) {
    if (p.name == name) return p.type == type ? &p : nullptr;
  }
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) const {
  return std::any_of(_parameters.begin(), _parameters.end(),
                     [&](const auto& p) { return p.name == name; });
}

void Animator::SetBool(std::string_view name, bool value) {
  AnimatorParameter* p = Find(name, AnimatorParameterType::Bool);
  if (p == nullptr || p->boolValue == value) return;
  p->boolValue = value;
  _mayFire = true;
}
bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Find(name, AnimatorParameterType::Bool);
  return p != nullptr && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
  AnimatorParameter* p = Find(name, AnimatorParameterType::Int);
  if (p == nullptr || p->intValue == value) return;
  p->intValue = value;
  _mayFire = true;
}
int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = Find(name, AnimatorParameterType::Int);
  return p != nullptr ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  AnimatorParameter* p = Find(name, AnimatorParameterType::Float);
  // Compared as written: a NaN never equals itself, so it counts as a change.
  if (p == nullptr || p->floatValue == value) return;
  p->floatValue = value;
  _mayFire = true;
}
float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Find(name, AnimatorParameterType::Float);
  return p != nullptr ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  AnimatorParameter* p = Find(name, AnimatorParameterType::Trigger);
  // A trigger keeps its set state in boolValue, so setting it twice before a transition takes it
  // counts as once.
  if (p == nullptr || p->boolValue) return;
  p->boolValue = true;
  _mayFire = true;
}
void Animator::ResetTrigger(std::string_view name) {
  AnimatorParameter* p = Find(name, AnimatorParameterType::Trigger);
  if (p == nullptr || !p->boolValue) return;
  p->boolValue = false;
  _mayFire = true;
}
bool Animator::GetTrigger(std::string_view name) const {
  const AnimatorParameter* p = Find(name, AnimatorParameterType::Trigger);
  return p != nullptr && p->boolValue;
}

const std::string& Animator::CurrentStateName() const {
  if (!_controller || _state < 0) return kNoState;
  return _controller->States()[static_cast<size_t>(_state)].name;
}

float Animator::NormalizedTime() const {
  if (!_controller || _state < 0) return 0.0f;
  const AnimatorState& state = _controller->States()[static_cast<size_t>(_state)];
  // _stateTime already includes the animator's speed, and the state's own speed is applied here: 3
  // seconds at state speed 0.5 and length 1 give 1.5.
  return _stateTime * state.speed / state.length;
}

void Animator::Play(std::string_view state) {
  if (!_controller) return;
  if (const auto index = _controller->FindState(state)) Enter(*index, 0.0f);
}

void Animator::RefreshSlots() {
  const auto& transitions = _controller->Transitions();
  if (!_slotsStale && _firstSlot.size() == transitions.size() &&
      _transitionsFrom.size() == _controller->States().size() + 1) {
    return;
  }
  // The conditions of all transitions go into one flat list. Transitions with 2, 0 and 3
  // conditions get first slots 0, 2 and 2.
  _slots.clear();
  _firstSlot.clear();
  _transitionsFrom.assign(_controller->States().size() + 1, {});
  _timedFrom.assign(_transitionsFrom.size(), false);
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    // Moves "any state" (-1) to list 0 and state 2 to list 3. A source outside the lists is never
    // tried, but its slots are still added below, so _firstSlot stays indexed by transition.
    const size_t from = static_cast<size_t>(t.from + 1);
    if (from < _transitionsFrom.size()) {
      _transitionsFrom[from].push_back(i);
      if (t.options.hasExitTime) _timedFrom[from] = true;
    }
    _firstSlot.push_back(_slots.size());
    for (const AnimatorCondition& c : t.conditions) {
      ConditionSlot slot;
      // The last parameter of that name counts, so the search runs from the back.
      for (size_t p = _parameters.size(); p-- > 0;) {
        if (_parameters[p].name == c.parameter) {
          slot.parameter = static_cast<int>(p);
          break;
        }
      }
      // Equals and NotEqual compare integers, so a threshold of 2.6 is tested as 3; Greater and
      // Less use the unrounded value.
      slot.rounded = static_cast<int>(std::lround(c.threshold));
      _slots.push_back(slot);
    }
  }
  _slotsStale = false;
  _mayFire = true;
}

bool Animator::Holds(const AnimatorCondition& condition, const ConditionSlot& slot) const {
  // A condition on a missing parameter never holds, so a broken transition never fires.
  if (slot.parameter < 0) return false;
  const AnimatorParameter* p = &_parameters[static_cast<size_t>(slot.parameter)];
  using Mode = AnimatorCondition::Mode;
  switch (condition.mode) {
    case Mode::If:
      return IsBoolLike(p->type) && p->boolValue;
    case Mode::IfNot:
      // Bool only, unlike If: a trigger that is not set does not satisfy IfNot.
      return p->type == AnimatorParameterType::Bool && !p->boolValue;
    case Mode::Greater:
      if (p->type == AnimatorParameterType::Int) {
        return static_cast<float>(p->intValue) > condition.threshold;
      }
      return p->type == AnimatorParameterType::Float && p->floatValue > condition.threshold;
    case Mode::Less:
      if (p->type == AnimatorParameterType::Int) {
        return static_cast<float>(p->intValue) < condition.threshold;
      }
      return p->type == AnimatorParameterType::Float && p->floatValue < condition.threshold;
    case Mode::Equals:
      return p->type == AnimatorParameterType::Int && p->intValue == slot.rounded;
    case Mode::NotEqual:
      return p->type == AnimatorParameterType::Int && p->intValue != slot.rounded;
  }
  return false;
}

bool Animator::CanFire(const AnimatorTransition& transition, size_t firstSlot) const {
  // Without conditions only an exit time can fire a transition; otherwise it would fire at once.
  if (transition.conditions.empty() && !transition.options.hasExitTime) return false;
  // Otherwise an "any state" transition whose conditions stay true would restart its own target on
  // each step.
  if (transition.from < 0 && transition.to == _state && !transition.options.canTransitionToSelf) {
    return false;
  }
  // The exit time is a lower bound, not a moment to hit: with 0.9, a transition whose conditions
  // become true at 1.3 can still fire.
  if (transition.options.hasExitTime && NormalizedTime() < transition.options.exitTime) {
    return false;
  }
  for (size_t i = 0; i < transition.conditions.size(); ++i) {
    if (!Holds(transition.conditions[i], _slots[firstSlot + i])) return false;
  }
  return true;
}

// The fields are all set before the signal is raised, so a listener that asks for the state or the
// blend duration gets the new ones. Entering the current state again restarts its time and raises
// the signal too.
void Animator::Enter(int state, float duration) {
  const std::string previous = CurrentStateName();
  _state = state;
  _stateTime = 0.0f;
  _transitionDuration = duration;
  _mayFire = true;
  _stateChanged.Raise(previous, CurrentStateName());
}

void Animator::Step(float deltaTime) {
  if (!_controller || _state < 0) return;
  // Time is added before any early return, so it keeps running in steps that test no transition,
  // and an exit time reached in this step counts at once.
  _stateTime += deltaTime * _speed;
  const auto& transitions = _controller->Transitions();
  // Must come before the _mayFire test: a rebuild sets that flag and sizes the _timedFrom list it
  // reads.
  RefreshSlots();
  // Conditions read only the parameters and the state: unchanged since a step that found no
  // transition, they find none again, unless one of the transitions waits for an exit time.
  if (!_mayFire && !_timedFrom[0] && !_timedFrom[static_cast<size_t>(_state + 1)]) return;
  const AnimatorTransition* chosen = nullptr;
  // "Any state" transitions go first, then those of the current state; within a list the
  // controller's order decides. In state 2 the passes read lists 0 and 3.
  for (const int pass : {-1, _state}) {
    for (const size_t i : _transitionsFrom[static_cast<size_t>(pass + 1)]) {
      if (CanFire(transitions[i], _firstSlot[i])) {
        chosen = &transitions[i];
        break;
      }
    }
    if (chosen != nullptr) break;
  }
  if (chosen == nullptr) {
    // Later steps can now return early until a parameter, the state or the slots change.
    _mayFire = false;
    return;
  }
  // Triggers are cleared before Enter, so one that a state listener sets again survives for the
  // next step. Find returns null for conditions on other kinds, which keep their values.
  for (const AnimatorCondition& c : chosen->conditions) {
    if (AnimatorParameter* p = Find(c.parameter, AnimatorParameterType::Trigger)) {
      p->boolValue = false;
    }
  }
  // Time past the exit point is not carried over: leaving at 1.2 with an exit time of 1 still
  // starts the next state at 0.
  Enter(chosen->to, chosen->options.duration);
}

void Animator::LateUpdate() {
  Step(GetTime().DeltaTime());
}

}  // namespace qr

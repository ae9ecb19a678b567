/*
 * Listens to the Animator on the same object and, on each state entered, stops the tweens still
 * running and starts one sequence per tween registered for that state. Start subscribes and
 * applies the current state with zero times; OnDestroy unsubscribes. Each sequence waits out its
 * delay, looks up its channel or transform by name and hands over to a Tween function, so the
 * starting value is read after the delay. A name that is not found ends that tween without effect.
 */
#include "engine/anim/StateTweenController.h"

#include <glm/common.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"

namespace qr {

void StateTweenController::OnState(std::string state, std::vector<StateTween> tweens) {
  _states[std::move(state)] = std::move(tweens);
}

void StateTweenController::AddChannel(std::string name, std::function<glm::vec4()> get,
                                      std::function<void(const glm::vec4&)> set) {
  _channels[std::move(name)] = Channel{std::move(get), std::move(set)};
}

void StateTweenController::AddFloatChannel(std::string name, std::function<float()> get,
                                           std::function<void(float)> set) {
  // Floats travel as vec4: 0.25 becomes (0.25, 0, 0, 0), and only x reaches the setter.
  AddChannel(
      std::move(name), [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); },
      [set = std::move(set)](const glm::vec4& value) { set(value.x); });
}

void StateTweenController::Start() {
  Animator* animator = gameObject().GetComponent<Animator>();
  if (animator == nullptr) return;
  _animator = Ref<Animator>(*animator);
  _listener = animator->StateChanged().Add(
      [this](const std::string&, const std::string& state) { Enter(state, false); });
  Enter(animator->CurrentStateName(), true);
}

void StateTweenController::OnDestroy() {
  // The listener captures this, so it must be removed before the controller goes away. The Ref
  // covers an animator destroyed first.
  if (Animator* animator = _animator.Get()) animator->StateChanged().Remove(_listener);
}

void StateTweenController::Enter(const std::string& state, bool snap) {
  for (SequenceHandle& handle : _running)
    StopSequence(handle);
  _running.clear();
  const auto it = _states.find(state);
  // Checked after the stop, so a state without tweens still halts the earlier ones.
  if (it == _states.end()) return;
  // A copy, since snap zeroes its times and the stored tween must keep them for later entries.
  for (StateTween tween : it->second) {
    if (snap) {
      tween.seconds = 0.0f;
      tween.delay = 0.0f;
    }
    _running.push_back(StartSequence(Run(std::move(tween))));
  }
}

Sequence StateTweenController::Run(StateTween tween) {
  if (tween.delay > 0.0f) co_await Wait(tween.delay);
  const Time& time = GetTime();
  if (tween.property == TweenProperty::Channel) {
    const auto channel = _channels.find(tween.channel);
    if (channel == _channels.end()) co_return;
    // Named, not a temporary of the co_await: see Tween.cpp.
    Sequence inner = TweenColor(time, channel->second.get, channel->second.set, tween.to,
                                tween.seconds, tween.ease);
    co_await inner;
    co_return;
  }
  Transform* target = tween.target.empty() ? &transform() : transform().Find(tween.target);
  if (target == nullptr) co_return;
  const Ref<GameObject> object(target->gameObject());
  const glm::vec3 to(tween.to);
  Sequence inner;
  switch (tween.property) {
    case TweenProperty::LocalPosition:
      inner = TweenLocalPosition(time, object, to, tween.seconds, tween.ease);
      break;
    case TweenProperty::LocalScale:
      inner = TweenLocalScale(time, object, to, tween.seconds, tween.ease);
      break;
    case TweenProperty::LocalEulerAngles:
      // The Euler angles become one quaternion, so the turn is interpolated as a whole rather than
      // axis by axis.
      inner =
          TweenLocalRotation(time, object, Transform::EulerToQuat(to), tween.seconds, tween.ease);
      break;
    case TweenProperty::Channel:
      break;
  }
  co_await inner;
}

}  // namespace qr

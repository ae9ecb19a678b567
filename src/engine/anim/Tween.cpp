/*
 * Runs interpolation over game time as coroutines built in layers. TweenValue measures the time
 * and feeds eased progress to a callback, TweenTransform adds a check that the object still
 * exists, and the public property tweens read the start value once and blend from it to the
 * target. Each outer layer holds the inner sequence in a local until it finishes. The Time
 * reference must outlive the sequence, since it is read again after every frame wait.
 */
#include "engine/anim/Tween.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"

namespace qr {

// The inner sequences are named locals, never temporaries inside `co_await`: g++ 12 destroys
// some temporaries of a co_await expression twice.

Sequence TweenValue(const Time& time, float seconds, Ease ease, std::function<void(float)> apply) {
  if (seconds <= 0.0f) {
    apply(Evaluate(ease, 1.0f));
    co_return;
  }
  const double start = time.GameTimeExact();
  apply(Evaluate(ease, 0.0f));
  while (true) {
    co_await NextFrame();
    // The subtraction is done in double, so short steps stay precise late in a long session. With
    // 0.25 s and frames 0.1 s apart, progress is 0.4, 0.8 and 1.2; Evaluate clamps the last to 1,
    // and it is applied before the loop ends.
    const float progress = static_cast<float>((time.GameTimeExact() - start) / seconds);
    apply(Evaluate(ease, progress));
    if (progress >= 1.0f) co_return;
  }
}

namespace {

// Applies `apply(transform, k)` while the target lives; afterwards the frames pass idle.
Sequence TweenTransform(const Time& time, Ref<GameObject> target, float seconds, Ease ease,
                        std::function<void(Transform&, float)> apply) {
  Sequence tween = TweenValue(time, seconds, ease, [target, apply](float k) {
    if (GameObject* object = target.Get()) apply(object->transform(), k);
  });
  co_await tween;
}

}  // namespace

Sequence TweenLocalPosition(const Time& time, Ref<GameObject> target, glm::vec3 to, float seconds,
                            Ease ease) {
  if (!target) co_return;
  const glm::vec3 from = target->transform().LocalPosition();
  // With OutBack k can pass 1, and mix does not clamp it: from 0 to 10, k = 1.1 gives 11.
  Sequence tween = TweenTransform(time, target, seconds, ease, [from, to](Transform& t, float k) {
    t.SetLocalPosition(glm::mix(from, to, k));
  });
  co_await tween;
}

Sequence TweenLocalScale(const Time& time, Ref<GameObject> target, glm::vec3 to, float seconds,
                         Ease ease) {
  if (!target) co_return;
  const glm::vec3 from = target->transform().LocalScale();
  Sequence tween = TweenTransform(time, target, seconds, ease, [from, to](Transform& t, float k) {
    t.SetLocalScale(glm::mix(from, to, k));
  });
  co_await tween;
}

Sequence TweenLocalRotation(const Time& time, Ref<GameObject> target, glm::quat to, float seconds,
                            Ease ease) {
  if (!target) co_return;
  const glm::quat from = target->transform().LocalRotation();
  Sequence tween = TweenTransform(time, target, seconds, ease, [from, to](Transform& t, float k) {
    // slerp takes the shorter arc, so a target 350 degrees away is reached by turning 10 degrees
    // the other way.
    t.SetLocalRotation(glm::slerp(from, to, k));
  });
  co_await tween;
}

Sequence TweenFloat(const Time& time, std::function<float()> get, std::function<void(float)> set,
                    float to, float seconds, Ease ease) {
  const float from = get();
  Sequence tween =
      TweenValue(time, seconds, ease, [from, to, set](float k) { set(from + (to - from) * k); });
  co_await tween;
}

Sequence TweenColor(const Time& time, std::function<glm::vec4()> get,
                    std::function<void(const glm::vec4&)> set, glm::vec4 to, float seconds,
                    Ease ease) {
  const glm::vec4 from = get();
  Sequence tween =
      TweenValue(time, seconds, ease, [from, to, set](float k) { set(glm::mix(from, to, k)); });
  co_await tween;
}

}  // namespace qr

#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class GameObject;
class Time;

// Tweens written as sequences, for use inside a component's sequence:
//   co_await TweenValue(GetTime(), 0.3f, Ease::OutBack, [&](float k) { ... });
// `apply` gets the eased progress 0..1 (OutBack and OutElastic overshoot): 0 at once, then once
// a frame on game time, and exactly 1 in the frame the duration is reached. A duration of 0 or
// less applies 1 at once and does not wait. The caller's sequence owns the tween: stopping it
// stops the tween where it stands.
[[nodiscard]] Sequence TweenValue(const Time& time, float seconds, Ease ease,
                                  std::function<void(float)> apply);

// From the current value to `to`, on `target`'s transform; once the object is destroyed the
// tween changes nothing.
[[nodiscard]] Sequence TweenLocalPosition(const Time& time, Ref<GameObject> target, glm::vec3 to,
                                          float seconds, Ease ease = Ease::OutQuad);
[[nodiscard]] Sequence TweenLocalScale(const Time& time, Ref<GameObject> target, glm::vec3 to,
                                       float seconds, Ease ease = Ease::OutQuad);
[[nodiscard]] Sequence TweenLocalRotation(const Time& time, Ref<GameObject> target, glm::quat to,
                                          float seconds, Ease ease = Ease::OutQuad);
// For values other modules own (a canvas group's opacity, a material colour): the getter is read
// once at the start.
[[nodiscard]] Sequence TweenFloat(const Time& time, std::function<float()> get,
                                  std::function<void(float)> set, float to, float seconds,
                                  Ease ease = Ease::OutQuad);
[[nodiscard]] Sequence TweenColor(const Time& time, std::function<glm::vec4()> get,
                                  std::function<void(const glm::vec4&)> set, glm::vec4 to,
                                  float seconds, Ease ease = Ease::OutQuad);

}  // namespace qr

/*
 * Turns animator flags and triggers into eased shares and passes them to each motion's callback.
 * Add stores a motion at rest, Awake finds the animator, and Update steps the motions in the order
 * they were added, skipping those that have settled.
 */
#include "app/scenes/ParameterMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "match/PlayerAccess.h"

namespace qr {

void ParameterMotion::Add(Motion motion) {
  Running running;
  // A trigger starts as a pulse that has ended and a flag starts off, so neither moves before its
  // parameter is set.
  running.progress = motion.isTrigger ? 1.0f : 0.0f;
  running.motion = std::move(motion);
  _motions.push_back(std::move(running));
}

void ParameterMotion::Awake() {
  if (!animator) animator = gameObject().GetComponent<Animator>();
}

float ParameterMotion::ShareOf(size_t motion) const {
  return motion < _motions.size() ? _motions[motion].share : 0.0f;
}

void ParameterMotion::Update() {
  Animator* anim = animator.Get();
  if (!anim) return;
  const float dt = GetTime().DeltaTime();
  const bool calm = IsCalmMotion(GetEngine());
  for (Running& running : _motions) {
    const Motion& motion = running.motion;
    const float step = motion.seconds > 0.0f ? dt / motion.seconds : 1.0f;
    float share = running.share;
    if (motion.isTrigger) {
      if (anim->GetTrigger(motion.parameter)) {
        anim->ResetTrigger(motion.parameter);
        // Calm motion: a pulse is consumed but not played (the bounces of a tapped platform,
        // the revealed picture, the multiplier).
        running.progress = calm ? 1.0f : 0.0f;
      }
      // The share is tested too, because a pulse cut off by calm motion still needs one call with
      // 0 to return to rest.
      if (running.progress >= 1.0f && running.share == 0.0f) continue;
      // With a step of 0.25 the first update gives 1 - |0.5 - 1| = 0.5, eased to 0.75, and the
      // second reaches the peak of 1.
      running.progress = std::min(running.progress + step, 1.0f);
      // Out in the first half, back in the second.
      share = Evaluate(Ease::OutQuad, 1.0f - std::abs(2.0f * running.progress - 1.0f));
      if (running.progress >= 1.0f) share = 0.0f;
    } else {
      const float target = anim->GetBool(motion.parameter) ? 1.0f : 0.0f;
      if (running.progress == target && running.share == target) continue;
      running.progress += std::clamp(target - running.progress, -step, step);
      share = Evaluate(Ease::InOutQuad, running.progress);
      if (running.progress == target) share = target;
    }
    running.share = share;
    if (motion.apply) motion.apply(share);
  }
}

}  // namespace qr

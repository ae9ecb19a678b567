/*
 * Moves the menu's objects by code from the animator's parameters, advancing four independent
 * motions in each LateUpdate. The two triggers are consumed on sight and restart a clock, the
 * store's bool is a target that a value from 0 to 1 chases, and the trophy swap begins when its
 * bool falls. A negative clock means not running. Start must come first, because it records the
 * store sheet's laid-out place, from which later offsets are measured.
 */
#include "menu/MainUIMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerAccess.h"
#include "menu/MainUIAnimations.h"

namespace qr {

namespace {

constexpr float kPi = 3.14159265f;

void SetScale(const Ref<GameObject>& at, float scale) {
  if (at) at->transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace

void MainUIMotion::Start() {
  if (storeSheet) {
    _storeLaidOut = storeSheet->AnchoredPosition();
    storeSheet->SetAnchoredPosition(_storeLaidOut - glm::vec2(0.0f, kStoreHiddenDrop));
  }
  if (oldTrophy) oldTrophy->SetActive(false);
}

void MainUIMotion::LateUpdate() {
  const float dt = GetTime().DeltaTime();
  UpdateFade(dt);
  UpdateRibbon(dt);
  UpdateStore(dt);
  UpdateTrophy(dt);
}

void MainUIMotion::UpdateFade(float dt) {
  if (animator && animator->GetTrigger(MainUIAnimations::kFadeIn)) {
    // Without the reset the trigger would restart the fade in every frame.
    animator->ResetTrigger(MainUIAnimations::kFadeIn);
    _fadeTime = 0.0f;
  } else if (_fadeTime >= 0.0f) {
    _fadeTime += dt;
  }
  if (!fadeVeil) return;
  // The veil is clear before the first trigger, then goes from opaque to clear: at 0.3 s of 0.6 s
  // the eased value is 0.25 and alpha is 0.75.
  const float alpha = _fadeTime < 0.0f
                          ? 0.0f
                          : 1.0f - Evaluate(Ease::InQuad, std::min(_fadeTime / kFadeSeconds, 1.0f));
  fadeVeil->SetAlpha(alpha);
  fadeVeil->SetBlocksRaycasts(false);
  fadeVeil->SetInteractable(false);
}

void MainUIMotion::UpdateRibbon(float dt) {
  if (animator && animator->GetTrigger(MainUIAnimations::kTrophyRibbonEffect)) {
    animator->ResetTrigger(MainUIAnimations::kTrophyRibbonEffect);
    _ribbonTime = 0.0f;
  } else if (_ribbonTime >= 0.0f) {
    _ribbonTime += dt;
  }
  if (_ribbonTime < 0.0f) return;
  const float total = kRibbonPulseSeconds * static_cast<float>(kRibbonPulses);
  if (_ribbonTime >= total) {
    SetScale(ribbon, 1.0f);
    _ribbonTime = -1.0f;
    return;
  }
  // The phase restarts with each pulse: at 0.75 s it is 0.5, the sine peaks and the scale is 1.25.
  const float phase = std::fmod(_ribbonTime, kRibbonPulseSeconds) / kRibbonPulseSeconds;
  // Calm motion: the ribbon stays still for the effect's time.
  const float swell = IsCalmMotion(GetEngine()) ? 0.0f : 0.25f;
  SetScale(ribbon, 1.0f + swell * std::sin(phase * kPi));
}

void MainUIMotion::UpdateStore(float dt) {
  if (!storeSheet || !animator) return;
  const float target = animator->GetBool(MainUIAnimations::kStorePanelVisible) ? 1.0f : 0.0f;
  const float step = dt / kStoreSlideSeconds;
  // Steps from the current value, so a reversal halfway turns back without a jump; min and max
  // stop it at the target.
  _storeShown = target > _storeShown ? std::min(target, _storeShown + step)
                                     : std::max(target, _storeShown - step);
  const float drop = (1.0f - Evaluate(Ease::OutCubic, _storeShown)) * kStoreHiddenDrop;
  storeSheet->SetAnchoredPosition(_storeLaidOut - glm::vec2(0.0f, drop));
}

void MainUIMotion::UpdateTrophy(float dt) {
  const bool changing = animator && animator->GetBool(MainUIAnimations::kTrophyChanging);
  if (changing) {
    if (oldTrophy) {
      oldTrophy->SetActive(true);
      oldTrophy->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    SetScale(newTrophy, 0.0f);
    // Cancels a swap still under way if the flag is raised again.
    _trophyTime = -1.0f;
  } else if (_wasTrophyChanging) {
    _trophyTime = 0.0f;
  }
  _wasTrophyChanging = changing;
  if (changing || _trophyTime < 0.0f) return;
  _trophyTime += dt;
  // Calm motion: the same times, but the trophies swap whole instead of shrinking and popping.
  const bool calm = IsCalmMotion(GetEngine());
  // The old trophy is gone at 0.25 s; only then does the new one grow, until 0.7 s. OutBack passes
  // 1 on its way, so the end scale is set to exactly 1.
  const float out = std::min(_trophyTime / kTrophyOutSeconds, 1.0f);
  if (oldTrophy) {
    const float scale = calm ? 1.0f : 1.0f - Evaluate(Ease::InQuad, out);
    oldTrophy->transform().SetLocalScale({scale, scale, 1.0f});
    if (out >= 1.0f) oldTrophy->SetActive(false);
  }
  const float in = std::clamp((_trophyTime - kTrophyOutSeconds) / kTrophyInSeconds, 0.0f, 1.0f);
  const float popped = calm ? (out >= 1.0f ? 1.0f : 0.0f) : Evaluate(Ease::OutBack, in);
  SetScale(newTrophy, in >= 1.0f ? 1.0f : popped);
  if (in >= 1.0f) _trophyTime = -1.0f;
}

}  // namespace qr

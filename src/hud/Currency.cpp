/*
 * Controls the visibility and the one-shot scale pulse of a currency icon. Awake finds or creates
 * the components it needs, and from then on the shown flag is mirrored in the canvas group's
 * alpha. Choosing an animation ends any running pulse before a new one may start.
 */
#include "hud/Currency.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerAccess.h"

namespace qr {

void Currency::Awake() {
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) animator = &gameObject().AddComponent<Animator>();
  if (!animator->HasParameter("AnimationID")) animator->AddInteger("AnimationID");
  anim = Ref<Animator>(*animator);
  RectTransform* ownRect = gameObject().GetComponent<RectTransform>();
  rect = Ref<RectTransform>(ownRect ? *ownRect : gameObject().AddComponent<RectTransform>());
  CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
  cg = Ref<CanvasGroup>(group ? *group : gameObject().AddComponent<CanvasGroup>());
  // The flag can be set before cg exists, so its value is applied again here.
  cg->SetAlpha(_isCurrencyShown ? 1.0f : 0.0f);
  // The icon takes no input and must not block what lies beneath it.
  cg->SetInteractable(false);
  cg->SetBlocksRaycasts(false);
}

void Currency::SetIsCurrencyShown(bool value) {
  _isCurrencyShown = value;
  if (cg) cg->SetAlpha(value ? 1.0f : 0.0f);
}

void Currency::SetCurrencyAnimation(Enums::CurrencyPreAnimationType animationID) {
  if (anim) anim->SetInteger("AnimationID", static_cast<int>(animationID));
  StopSequence(_pulseHandle);
  // A pulse stopped midway would otherwise leave the icon enlarged.
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (animationID == Enums::CurrencyPreAnimationType::ExpandAndShrink)
    _pulseHandle = StartSequence(Pulse());
}

Sequence Currency::Pulse() {
  Transform& own = transform();
  // Up and back down in one curve: sin over half a turn, peaking halfway. Calm motion keeps the
  // icon still for the same time.
  const float peak = IsCalmMotion(GetEngine()) ? 1.0f : kPulseScale;
  Sequence pulse = TweenValue(GetTime(), kPulseSeconds, Ease::Linear, [&own, peak](float k) {
    // At k = 0.5 the sine is 1 and the scale 1.6; at both ends it is about 0 and the scale 1. A
    // peak of 1 cancels the sine term altogether.
    const float grow = 1.0f + (peak - 1.0f) * std::sin(k * 3.14159265f);
    own.SetLocalScale({grow, grow, 1.0f});
  });
  co_await pulse;
}

}  // namespace qr

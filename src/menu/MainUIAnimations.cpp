/*
 * Forwards menu events to the Animator on the same object, with triggers for one-shot effects and
 * bools for lasting states that MainUIMotion reads by the same names, and does nothing when no
 * Animator was found.
 */
#include "menu/MainUIAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace qr {

void MainUIAnimations::Awake() {
  if (Animator* found = gameObject().GetComponent<Animator>()) anim = Ref<Animator>(*found);
}

void MainUIAnimations::ActivateFadeIn() {
  if (anim) anim->SetTrigger(kFadeIn);
}

void MainUIAnimations::ActivateTrophyRibbonEffect() {
  if (anim) anim->SetTrigger(kTrophyRibbonEffect);
}

void MainUIAnimations::SetIsStorePanelVisible(bool isVisible) {
  if (anim) anim->SetBool(kStorePanelVisible, isVisible);
}

void MainUIAnimations::SetIsTrophyChanging(bool isChanging) {
  if (anim) anim->SetBool(kTrophyChanging, isChanging);
}

}  // namespace qr

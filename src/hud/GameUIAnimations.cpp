/*
 * Turns named requests from the match display into writes of animator parameters, so callers never
 * handle the parameter names. Apart from the integer setter, the setters go through SetBool or
 * SetTrigger, and a write made while gameUIAnim is empty is dropped without a sign. Awake fills
 * that reference. A name used by a setter must also stand in the table of its type, or an animator
 * set up by DeclareParameters will lack it.
 */
#include "hud/GameUIAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace qr {

namespace {

// The table a name stands in decides its type. Moving one means changing its setter too, and the
// last argument of the Halo or FollowFlag call that watches it: the stage-won layout passes false
// for names from this list and true for names from kTriggers.
constexpr const char* kBools[] = {
    "IsClueRevealed",
    "IsRemoveAnswerRevealed",
    "IsMoreTimeRevealed",
    "IsBonusAnimatedScreen",
    "IsBonusPanel",
    "IsTimerMultiplierText",
    "IsLostLastRoundButtons",
    "IsWaitingForPlayers",
    "IsLostPrematureSkipButton",
    "IsModelButtonsPanel",
    "IsModelButtonsPanelWithSkipDelay",
    "IsSurvivalReward",
};
constexpr const char* kTriggers[] = {
    "IsEndTrophy",   "IsBonusButtonsPanel", "IsTutorialPanel", "IsLoseLastRoundSkipRoundButton",
    "IsAurasActive", "IsFadeInActive",
};

}  // namespace

// Names already present are skipped, so a second call adds nothing and an animator that came with
// its own parameters keeps them.
void GameUIAnimations::DeclareParameters(Animator& animator) {
  for (const char* name : kBools)
    if (!animator.HasParameter(name)) animator.AddBool(name);
  for (const char* name : kTriggers)
    if (!animator.HasParameter(name)) animator.AddTrigger(name);
  if (!animator.HasParameter("GiftIndex")) animator.AddInteger("GiftIndex");
}

void GameUIAnimations::Awake() {
  Animator* animator = gameObject().GetComponent<Animator>();
  // Only an animator added here gets the parameters. One that is found is taken as it is, which is
  // why GameUIBuilder::Build declares them before it adds this component.
  if (!animator) {
    animator = &gameObject().AddComponent<Animator>();
    DeclareParameters(*animator);
  }
  gameUIAnim = Ref<Animator>(*animator);
}

void GameUIAnimations::SetBool(const char* name, bool value) {
  if (gameUIAnim) gameUIAnim->SetBool(name, value);
}

void GameUIAnimations::SetTrigger(const char* name) {
  if (gameUIAnim) gameUIAnim->SetTrigger(name);
}

void GameUIAnimations::SetIsClueRevealed(bool isVisible) {
  SetBool("IsClueRevealed", isVisible);
}
void GameUIAnimations::SetIsRemoveAnswerRevealed(bool isVisible) {
  SetBool("IsRemoveAnswerRevealed", isVisible);
}
void GameUIAnimations::SetIsMoreTimeRevealed(bool isVisible) {
  SetBool("IsMoreTimeRevealed", isVisible);
}
void GameUIAnimations::ActivateBonusPanelVisibility(bool isVisible, bool isBonusScreen) {
  // The layout flag is written first, so the choice of screen is already made when the panel's own
  // flag changes.
  SetBool("IsBonusAnimatedScreen", isBonusScreen);
  SetBool("IsBonusPanel", isVisible);
}
void GameUIAnimations::SetIsTimerMultiplierTextAnimation(bool isActive) {
  SetBool("IsTimerMultiplierText", isActive);
}
void GameUIAnimations::ActivateLoseLastRoundButtonsVisibility(bool isTrue) {
  SetBool("IsLostLastRoundButtons", isTrue);
}
void GameUIAnimations::SetGiftIndexState(int index) {
  if (gameUIAnim) gameUIAnim->SetInteger("GiftIndex", index);
}
void GameUIAnimations::SetIsWaitingPlayersVisibility(bool isVisible) {
  SetBool("IsWaitingForPlayers", isVisible);
}
void GameUIAnimations::SetProgressTrophyVisibility() {
  SetTrigger("IsEndTrophy");
}
void GameUIAnimations::SetIsBonusCoinsCountStarted() {
  SetTrigger("IsBonusButtonsPanel");
}
void GameUIAnimations::SetIsTutorialPanelStarted() {
  SetTrigger("IsTutorialPanel");
}
void GameUIAnimations::ActivateLoseLastRoundSkipRoundButtonTrigger() {
  SetTrigger("IsLoseLastRoundSkipRoundButton");
}
void GameUIAnimations::ActivateLosePrematurePanelSkipVisibility() {
  SetBool("IsLostPrematureSkipButton", true);
}
void GameUIAnimations::DeactivateLosePrematurePanelSkipVisibility() {
  SetBool("IsLostPrematureSkipButton", false);
}
// This bool and the two set below are only ever raised by this class; only the premature skip
// button has a matching call that lowers its flag.
void GameUIAnimations::ActivateModelButtonsPanelVisibility() {
  SetBool("IsModelButtonsPanel", true);
}
void GameUIAnimations::ActivateModelButtonsPanelWithSkipDelayVisibility() {
  SetBool("IsModelButtonsPanelWithSkipDelay", true);
}
void GameUIAnimations::ActivateSurvivalRewardAnimation() {
  SetBool("IsSurvivalReward", true);
}
void GameUIAnimations::ActivateAurasAnimation() {
  SetTrigger("IsAurasActive");
}
void GameUIAnimations::ActiveFadeInAnimation() {
  SetTrigger("IsFadeInActive");
}

}  // namespace qr

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// The match display's animator parameters, one operation each (names exact). The animator's
// states are the interface's content; the display relies only on these names.
class GameUIAnimations : public Component {
 public:
  Ref<Animator> gameUIAnim;

  // Takes the animator of its own object (adding one, with every parameter declared, when the
  // object has none).
  void Awake() override;

  void SetIsClueRevealed(bool isVisible);
  void SetIsRemoveAnswerRevealed(bool isVisible);
  void SetIsMoreTimeRevealed(bool isVisible);
  void ActivateBonusPanelVisibility(bool isVisible, bool isBonusScreen);
  void SetIsTimerMultiplierTextAnimation(bool isActive);
  void ActivateLoseLastRoundButtonsVisibility(bool isTrue);
  void SetGiftIndexState(int index);
  void SetIsWaitingPlayersVisibility(bool isVisible);
  void SetProgressTrophyVisibility();
  void SetIsBonusCoinsCountStarted();
  void SetIsTutorialPanelStarted();
  void ActivateLoseLastRoundSkipRoundButtonTrigger();
  void ActivateLosePrematurePanelSkipVisibility();
  // Clears "IsLostPrematureSkipButton", so the next premature lose panel waits for its delay.
  void DeactivateLosePrematurePanelSkipVisibility();
  void ActivateModelButtonsPanelVisibility();
  void ActivateModelButtonsPanelWithSkipDelayVisibility();
  void ActivateSurvivalRewardAnimation();
  void ActivateAurasAnimation();
  void ActiveFadeInAnimation();

  // Declares every parameter above on `animator`.
  static void DeclareParameters(Animator& animator);

 private:
  void SetBool(const char* name, bool value);
  void SetTrigger(const char* name);
};

}  // namespace qr

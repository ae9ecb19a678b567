#pragma once

#include "engine/core/Ref.h"
#include "match/MatchDisplay.h"

namespace qr {

class Engine;
class GameUI;

// The match display the round cycle talks to, played by the scene's GameUI: every request goes
// to the display while it lives and is skipped once it is gone (the scene changed).
class GameUIMatchDisplay : public MatchDisplay {
 public:
  explicit GameUIMatchDisplay(GameUI& display);
  // Installs (or re-targets) the engine's match display on `display`; behind an installed relay
  // when there is one; a display of another kind already installed is left in place.
  static void Install(Engine& engine, GameUI& display);

  void UpdateCoinsText(int coins) override;
  void RoundChangeSequence(int currentRound, int maxRound) override;
  void TutorialRoundChangeSequence(int currentRound, int maxRound) override;
  void ActivateRoundAnimations(int round, int maxRound) override;
  void TryShowCompetitorsContinueButton() override;
  void UpdateBonusModeStarsAmount(const std::vector<bool>& roundsCompleted) override;
  void FlyingStarsAnimationCombinedWithStarsTextUpdate(
      Enums::CurrencyFlyingAnimationType flyingType, Enums::CurrencyPreAnimationType preType,
      const glm::vec3& from, int startValue, int amount, int endValue) override;
  void OnRoundAnswerRevealed(const Levels& level, int correctAnswer, bool isPlayerCorrect) override;
  void OnQuestionShown() override;
  void RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes animType,
                                           int round) override;
  void ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime) override;
  void HidePowerUpOffers() override;
  void SetBonusStage(const Levels& level, int round) override;
  void TrySetButtonAsPressed(int answerIndex) override;
  void SetBonusRevealTimer(float seconds) override;
  void FromQuestionToAnswerPanel(int roundIndex, int correctAnswer, bool isPlayerCorrect) override;
  void UpdateWinGameStatistics() override;
  void HideLeagueProgressAndStarsPanels() override;
  void HideSurvivalButtonsGroup() override;
  void SetCanvasGroupVisible(Enums::PanelTypes panelType) override;
  void ActivateSurvivalRewardAnimation() override;
  void UpdateUIGiftRewardByListIndex(int index) override;
  void RefreshRouletteGifts(const std::vector<RewardStruct>& gifts) override;
  void StartCompetitorsUpperPanelCount(Enums::ModesTypes modeType) override;
  void LoseCanvasVisibilityDelay() override;
  void OnRoundLost(int roundIndex) override;
  void OnRoundRevived(int roundIndex) override;

 private:
  Ref<GameUI> _display;
};

}  // namespace qr

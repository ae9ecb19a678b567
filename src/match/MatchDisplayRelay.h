#pragma once

#include <memory>

#include "match/MatchDisplay.h"

namespace qr {

// A match display that hands every request on to another one, so something can watch the match
// (the built-in player, a recorder) while the scene's own display still shows it. Without a
// display to hand on to, every request is skipped, as with no display at all. Subclasses that
// override a request call the relay's version to pass it on.
class MatchDisplayRelay : public MatchDisplay {
 public:
  // The display requests go to from now on (the one of the game scene just built); empty: none.
  void SetInner(std::unique_ptr<MatchDisplay> inner) { _inner = std::move(inner); }
  [[nodiscard]] MatchDisplay* Inner() const { return _inner.get(); }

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
  std::unique_ptr<MatchDisplay> _inner;
};

}  // namespace qr

#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "data/RewardStruct.h"
#include "engine/core/EngineService.h"

namespace qr {

struct Levels;

// What the round cycle asks of the in-match display: the HUD (counters, round change and
// continue button, flying stars), its round progress bar, the power-up offers, the bonus
// mode's question panels, and the panels, gifts and hand-overs of the stage endings. (The
// tutorial hint and the in-match achievements are the match object's own TutoriaManager and
// AchievementManager.) The HUD installs its implementation, keyed by this type:
//   engine.AddService<MatchDisplay>(std::make_unique<...>(...));
// Without one every request is skipped, so a match runs headless without a display; the
// headless autoplay installs one that stands in for the player at the continue steps.
class MatchDisplay : public EngineService {
 public:
  // ---- HUD counters and round change.
  virtual void UpdateCoinsText(int coins) { (void)coins; }
  // The won-round panels; the display continues the match when they are done (in the stage
  // modes: resets the doors' looks, TryContinueToNextRound(2) and TryRecreatingMissingAIs; in
  // the bonus mode TryContinueToNextRound(0.5)).
  virtual void RoundChangeSequence(int currentRound, int maxRound) {
    (void)currentRound;
    (void)maxRound;
  }
  virtual void TutorialRoundChangeSequence(int currentRound, int maxRound) {
    (void)currentRound;
    (void)maxRound;
  }
  // The progress bar's animations toward `round`.
  virtual void ActivateRoundAnimations(int round, int maxRound) {
    (void)round;
    (void)maxRound;
  }
  virtual void TryShowCompetitorsContinueButton() {}
  // Bonus mode: one star per round answered right.
  virtual void UpdateBonusModeStarsAmount(const std::vector<bool>& roundsCompleted) {
    (void)roundsCompleted;
  }
  virtual void FlyingStarsAnimationCombinedWithStarsTextUpdate(
      Enums::CurrencyFlyingAnimationType flyingType, Enums::CurrencyPreAnimationType preType,
      const glm::vec3& from, int startValue, int amount, int endValue) {
    (void)flyingType;
    (void)preType;
    (void)from;
    (void)startValue;
    (void)amount;
    (void)endValue;
  }

  // ---- Learning from the round (stage modes). The right answer was revealed on its door:
  // `correctAnswer` indexes `level.answers`; `isPlayerCorrect` is false also when the player
  // chose nothing. OnQuestionShown: the next question is shown, or the choice opens again (the
  // next round, or the lost one after a revive or a skip); the lose panels showing the lost
  // question again behind them do not count.
  virtual void OnRoundAnswerRevealed(const Levels& level, int correctAnswer, bool isPlayerCorrect) {
    (void)level;
    (void)correctAnswer;
    (void)isPlayerCorrect;
  }
  virtual void OnQuestionShown() {}

  // ---- Round progress bar.
  virtual void RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes animType,
                                                   int round) {
    (void)animType;
    (void)round;
  }

  // ---- Power-up offers: shown when the choice opens (each one whose rule holds), withdrawn all
  // together when it closes.
  virtual void ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime) {
    (void)isClue;
    (void)isRemoveAnswer;
    (void)isMoreTime;
  }
  virtual void HidePowerUpOffers() {}

  // ---- Bonus mode panels.
  virtual void SetBonusStage(const Levels& level, int round) {
    (void)level;
    (void)round;
  }
  virtual void TrySetButtonAsPressed(int answerIndex) { (void)answerIndex; }
  virtual void SetBonusRevealTimer(float seconds) { (void)seconds; }
  virtual void FromQuestionToAnswerPanel(int roundIndex, int correctAnswer, bool isPlayerCorrect) {
    (void)roundIndex;
    (void)correctAnswer;
    (void)isPlayerCorrect;
  }

  // ---- Stage endings. The controller runs both endings itself (coins, league advance, gifts,
  // the winner's lift, the "levelFail" interstitial); the display shows what they ask for and
  // takes over at the last step: the round-change sequence after a won stage (the player is then
  // in the Win end state), the stage-won panel of a survival stage that goes on, or the lose
  // sequence after a lost one.
  // The league stage-won statistics line.
  virtual void UpdateWinGameStatistics() {}
  // The league progress panel and the in-game stars panel go (opacity 0).
  virtual void HideLeagueProgressAndStarsPanels() {}
  // The survival buttons group goes: opacity 0, not interactable, not blocking touches.
  virtual void HideSurvivalButtonsGroup() {}
  // One of the end-of-round, end-of-stage and lose panels.
  virtual void SetCanvasGroupVisible(Enums::PanelTypes panelType) { (void)panelType; }
  virtual void ActivateSurvivalRewardAnimation() {}
  // The stage's gift list was (re)made: show gift `index` and hand the list to the roulette.
  virtual void UpdateUIGiftRewardByListIndex(int index) { (void)index; }
  virtual void RefreshRouletteGifts(const std::vector<RewardStruct>& gifts) { (void)gifts; }
  // The upper competitors counter of a lost stage.
  virtual void StartCompetitorsUpperPanelCount(Enums::ModesTypes modeType) { (void)modeType; }
  // The lose panels (after the "levelFail" interstitial outside the tutorial).
  virtual void LoseCanvasVisibilityDelay() {}
  // The progress bar's slot of round `roundIndex` (from 0) was lost, or revived.
  virtual void OnRoundLost(int roundIndex) { (void)roundIndex; }
  virtual void OnRoundRevived(int roundIndex) { (void)roundIndex; }

  // The former hand-over of the stage endings, before the controller ran them itself. No
  // longer called (the operations above take its place); kept only so displays written against
  // it still build while they move over.
  virtual void OnStageWon(int doorWonIndex) { (void)doorWonIndex; }
  virtual void OnStageLost(int rightAnswerIndex) { (void)rightAnswerIndex; }
};

}  // namespace qr

#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/core/EngineService.h"

namespace qr {

struct Levels;

// What the round cycle asks of the in-match display: the HUD (counters, round change and
// continue button, flying stars), its round progress bar, the power-up offers, the bonus
// mode's question panels, the tutorial hint and the in-match achievements, and the hand-over to
// the stage endings. The HUD installs its implementation, keyed by this type:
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

  // ---- Tutorial hint and achievements.
  virtual void SetTutorialAnimationState(int state) { (void)state; }
  virtual void TutorialModeAddOpponentsByCurrentRoundID(int round) { (void)round; }
  virtual void UpdateAchievement(Enums::AchievementsProgressTypes progressType, int value) {
    (void)progressType;
    (void)value;
  }

  // ---- Stage endings: the stage was won after its last round (`doorWonIndex`: the player's
  // answer), or lost in the answer phase (`rightAnswerIndex`: the round's correct door). The
  // win and lose sequences take over from here.
  virtual void OnStageWon(int doorWonIndex) { (void)doorWonIndex; }
  virtual void OnStageLost(int rightAnswerIndex) { (void)rightAnswerIndex; }
};

}  // namespace qr

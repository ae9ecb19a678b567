#pragma once

#include <ostream>

#include "data/Enums.h"
#include "match/MatchDisplay.h"

namespace qr {

class LogicManager;

// Stands in for the match display in autoplay runs: takes the continue steps the display takes
// between rounds, notes where the controller's stage endings hand over to the display (the
// round change after a won stage, the stage-won panel of a survival stage that goes on, the lose
// screens), and prints one JSON line per resolved round and per stage. The controller pays the
// coins and moves the mode on; the stage line reports what the profile gained.
class AutoplayDisplay : public MatchDisplay {
 public:
  struct StageContext {
    Enums::ModesTypes mode = Enums::ModesTypes::LeaguesMode;
    Enums::LeagueTypes league = Enums::LeagueTypes::NewbieLeague;
    int stage = 1;
  };

  explicit AutoplayDisplay(std::ostream& out) : _out(out) {}

  // A new stage begins (the profile's coins now are the base of the stage's credit).
  void BeginStage(const StageContext& context);
  [[nodiscard]] bool StageEnded() const { return _stageEnded; }
  [[nodiscard]] bool StageWon() const { return _stageWon; }
  // The stage was a won survival stage and the survival run goes on with the next one.
  [[nodiscard]] bool SurvivalRunGoesOn() const { return _survivalRunGoesOn; }

  void RoundChangeSequence(int currentRound, int maxRound) override;
  void TutorialRoundChangeSequence(int currentRound, int maxRound) override;
  void TryShowCompetitorsContinueButton() override;
  void SetCanvasGroupVisible(Enums::PanelTypes panelType) override;
  void LoseCanvasVisibilityDelay() override;
  // The offers go when the answer phase starts: the player's answer is noted there, since the
  // lose sequence clears it before the lost round's line is printed.
  void HidePowerUpOffers() override;

 protected:
  // After the stage line of a stage that ended.
  virtual void OnStageFinished(bool won) { (void)won; }

 private:
  void PrintRound(const LogicManager& logic, int round);
  void FinishStage(const LogicManager& logic, bool won);

  std::ostream& _out;
  StageContext _context;
  int _coinsAtStart = 0;
  // The stage's coin pool when the last round line was printed (its start value before).
  int _poolAfterLastRound = 0;
  // The player's answer of the round being played; -1 before it answers.
  int _roundAnswer = -1;
  bool _stageEnded = false;
  bool _stageWon = false;
  bool _survivalRunGoesOn = false;
};

}  // namespace qr

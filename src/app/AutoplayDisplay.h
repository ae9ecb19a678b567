#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "data/Enums.h"
#include "match/MatchDisplay.h"

namespace qr {

class LogicManager;

// Stands in for the match display in autoplay runs: takes the continue steps the display takes
// between rounds, finishes a stage the way its endings will (crediting a won stage's pool and
// moving the league on), and prints one JSON line per resolved round and per stage.
class AutoplayDisplay : public MatchDisplay {
 public:
  struct StageContext {
    Enums::ModesTypes mode = Enums::ModesTypes::LeaguesMode;
    Enums::LeagueTypes league = Enums::LeagueTypes::NewbieLeague;
    int stage = 1;
  };

  explicit AutoplayDisplay(std::ostream& out) : _out(out) {}

  // A new stage begins.
  void BeginStage(const StageContext& context);
  [[nodiscard]] bool StageEnded() const { return _stageEnded; }
  [[nodiscard]] bool StageWon() const { return _stageWon; }

  void RoundChangeSequence(int currentRound, int maxRound) override;
  void TutorialRoundChangeSequence(int currentRound, int maxRound) override;
  void TryShowCompetitorsContinueButton() override;
  void OnStageWon(int doorWonIndex) override;
  void OnStageLost(int rightAnswerIndex) override;

 private:
  void PrintRound(const LogicManager& logic, int round);
  void FinishStage(LogicManager& logic, bool won);

  std::ostream& _out;
  StageContext _context;
  bool _stageEnded = false;
  bool _stageWon = false;
};

}  // namespace qr

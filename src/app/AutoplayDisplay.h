#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "data/Enums.h"
#include "match/MatchDisplayRelay.h"

namespace qr {

class LogicManager;

// The match display of autoplay runs. It notes where the controller's stage endings hand over to
// the display (the round change after a won stage, the stage-won panel of a survival stage that
// goes on, the lose screens) and prints one JSON line per resolved round and per stage; the
// stage line reports what the profile gained.
//
// In a game scene with its interface, every request is handed on to the scene's display and the
// built-in player presses the panels' buttons: the stage is over only when its scene is left
// (CloseStage), since a revive or a skipped round takes a lost stage back into play and the end
// panels still pay. Without an interface (the plain game scene) it stands in for the display:
// it takes the continue steps between rounds itself and a stage is over at its hand-over.
class AutoplayDisplay : public MatchDisplayRelay {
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
  // The stage reached an ending (won, or lost and not yet taken back by a revive).
  [[nodiscard]] bool EndingReached() const { return _ending.reached; }
  // A game scene's interface shows the match (the built-in player presses its buttons).
  [[nodiscard]] bool ThroughInterface() const { return Inner() != nullptr; }
  // The scene of the stage was left: prints the stage line of an interface-shown stage, with the
  // ending it last reached. Nothing when the stage already ended or none is open.
  void CloseStage();
  [[nodiscard]] bool StageWon() const { return _stageWon; }
  // The stage was a won survival stage and the survival run goes on with the next one.
  [[nodiscard]] bool SurvivalRunGoesOn() const { return _survivalRunGoesOn; }
  // The panel the match last asked to show in this stage (nullopt before any): what a stall of
  // the end panels waits on.
  [[nodiscard]] std::optional<Enums::PanelTypes> LastPanel() const { return _lastPanel; }
  // How the player answered the round being played: "ball" (a tap on the stage) or "button"
  // (the default, also for the call the buttons make).
  void NoteAnsweredBy(std::string_view by) { _roundAnsweredBy = std::string(by); }

  void RoundChangeSequence(int currentRound, int maxRound) override;
  void TutorialRoundChangeSequence(int currentRound, int maxRound) override;
  void TryShowCompetitorsContinueButton() override;
  void SetCanvasGroupVisible(Enums::PanelTypes panelType) override;
  void LoseCanvasVisibilityDelay() override;
  // A round starting while the lose panels show: a revive or a skipped round took the stage
  // back into play.
  void RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes animType,
                                           int round) override;
  // The offers go when the answer phase starts: the player's answer is noted there, since the
  // lose sequence clears it before the lost round's line is printed.
  void HidePowerUpOffers() override;

 protected:
  // After the stage line of a stage that ended.
  virtual void OnStageFinished(bool won) { (void)won; }

 private:
  // The ending a stage reached, until its scene is left.
  struct Ending {
    bool reached = false;
    bool won = false;
    int rounds = 0;
  };

  void ObserveRoundChange(int currentRound);
  void PrintRound(const LogicManager& logic, int round);
  // The stage reached an ending: printed now without an interface, noted until the scene is
  // left with one.
  void ReachEnding(const LogicManager& logic, bool won);
  void FinishStage(bool won, int rounds);

  std::ostream& _out;
  StageContext _context;
  int _coinsAtStart = 0;
  // The stage's coin pool when the last round line was printed (its start value before).
  int _poolAfterLastRound = 0;
  // The player's answer of the round being played; -1 before it answers.
  int _roundAnswer = -1;
  std::string _roundAnsweredBy = "button";
  Ending _ending;
  bool _stageOpen = false;
  bool _stageEnded = false;
  bool _stageWon = false;
  bool _survivalRunGoesOn = false;
  std::optional<Enums::PanelTypes> _lastPanel;
};

}  // namespace qr

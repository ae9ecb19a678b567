#include "app/AutoplayDisplay.h"

#include <nlohmann/json.hpp>

#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/sequence/Wait.h"
#include "match/LogicManager.h"
#include "match/Stage.h"

namespace qr {

namespace {

// Seconds the stand-in player takes to press the continue button once it shows.
constexpr float kContinuePressDelay = 0.5f;
// Seconds of the bonus mode's answer panel before the next question.
constexpr float kBonusNextQuestionDelay = 0.5f;
// The stage modes' continue: the doors' looks reset, the next question after 2 seconds and the
// crowd refilled.
constexpr float kStageNextQuestionDelay = 2.0f;

Sequence ContinueAfter(LogicManager& logic, float seconds) {
  co_await Wait(seconds);
  if (logic.currentStage) {
    logic.currentStage->UpdateDoorsAndAnswersCosmetics(-1, Enums::AnswerStateType::None);
  }
  if (logic.currentModeType == Enums::ModesTypes::LeaguesMode && !logic.GetIsLastRoundInStage()) {
    logic.StartSequence(logic.PlayerAnswerDurationTimeCountSequence());
  }
  logic.StartSequence(logic.TryContinueToNextRound(kStageNextQuestionDelay));
  logic.TryRecreatingMissingAIs();
}

// The controller's win sequence puts the player in the Win end state before its round change;
// the round changes between rounds leave it as it was.
bool IsWonStageHandOver(const LogicManager& logic) {
  return logic.player && logic.player->GameEndState() == Enums::GameEndStateTypes::Win;
}

int ProfileCoins() {
  const GameManager* profile = GameManager::Instance();
  return profile ? profile->GetCoins() : 0;
}

}  // namespace

void AutoplayDisplay::BeginStage(const StageContext& context) {
  _context = context;
  _coinsAtStart = ProfileCoins();
  const GameDatabase* database = GameDatabase::Instance();
  _poolAfterLastRound = context.mode == Enums::ModesTypes::SurvivalMode && database
                            ? database->survivalModeCoinsPool
                            : 0;
  _roundAnswer = -1;
  _ending = {};
  _stageOpen = true;
  _stageEnded = false;
  _stageWon = false;
  _survivalRunGoesOn = false;
  _lastPanel.reset();
}

void AutoplayDisplay::CloseStage() {
  if (!_stageOpen || _stageEnded) return;
  // A scene left without an ending (the player went back to the menu mid-stage) counts as lost.
  FinishStage(_ending.reached && _ending.won, _ending.rounds);
}

void AutoplayDisplay::RoundChangeSequence(int currentRound, int maxRound) {
  MatchDisplayRelay::RoundChangeSequence(currentRound, maxRound);
  ObserveRoundChange(currentRound);
}

void AutoplayDisplay::TutorialRoundChangeSequence(int currentRound, int maxRound) {
  MatchDisplayRelay::TutorialRoundChangeSequence(currentRound, maxRound);
  ObserveRoundChange(currentRound);
}

void AutoplayDisplay::ObserveRoundChange(int currentRound) {
  LogicManager* logic = LogicManager::Instance();
  if (!logic || _stageEnded || _ending.reached) return;
  PrintRound(*logic, currentRound);
  if (IsWonStageHandOver(*logic)) {
    ReachEnding(*logic, true);
    return;
  }
  if (!ThroughInterface() && logic->currentModeType == Enums::ModesTypes::BonusMode) {
    logic->StartSequence(logic->TryContinueToNextRound(kBonusNextQuestionDelay));
  }
}

void AutoplayDisplay::TryShowCompetitorsContinueButton() {
  MatchDisplayRelay::TryShowCompetitorsContinueButton();
  LogicManager* logic = LogicManager::Instance();
  if (ThroughInterface() || !logic || logic->currentModeType == Enums::ModesTypes::BonusMode) {
    return;
  }
  logic->StartSequence(ContinueAfter(*logic, kContinuePressDelay));
}

void AutoplayDisplay::SetCanvasGroupVisible(Enums::PanelTypes panelType) {
  MatchDisplayRelay::SetCanvasGroupVisible(panelType);
  _lastPanel = panelType;
  LogicManager* logic = LogicManager::Instance();
  if (!logic || _stageEnded || _ending.reached || panelType != Enums::PanelTypes::WinStagePanel) {
    return;
  }
  // A survival stage won with competitors still standing: the run goes on.
  PrintRound(*logic, logic->CurrentRoundID());
  _survivalRunGoesOn = true;
  ReachEnding(*logic, true);
}

void AutoplayDisplay::LoseCanvasVisibilityDelay() {
  MatchDisplayRelay::LoseCanvasVisibilityDelay();
  LogicManager* logic = LogicManager::Instance();
  if (!logic || _stageEnded || _ending.reached) return;
  PrintRound(*logic, logic->CurrentRoundID());
  ReachEnding(*logic, false);
}

void AutoplayDisplay::RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes animType,
                                                          int round) {
  MatchDisplayRelay::RequestLeagueProgressRoundAnimation(animType, round);
  if (animType == Enums::UIProgressRoundAnimTypes::CurrentRound && _ending.reached &&
      !_ending.won && !_stageEnded) {
    _ending = {};
  }
}

void AutoplayDisplay::HidePowerUpOffers() {
  MatchDisplayRelay::HidePowerUpOffers();
  const LogicManager* logic = LogicManager::Instance();
  if (logic && logic->player && logic->player->ChosenAnswer() >= 0) {
    _roundAnswer = logic->player->ChosenAnswer();
  }
}

void AutoplayDisplay::PrintRound(const LogicManager& logic, int round) {
  nlohmann::ordered_json line;
  line["event"] = "round";
  line["mode"] = EnumName(_context.mode);
  line["league"] = EnumName(_context.league);
  line["stage"] = _context.stage;
  line["round"] = round;
  const int answer = logic.player ? logic.player->ChosenAnswer() : -1;
  line["answer"] = answer >= 0 ? answer : _roundAnswer;
  _roundAnswer = -1;
  line["by"] = _roundAnsweredBy;
  _roundAnsweredBy = "button";
  line["correct"] = logic.GetCorrectAnswerByPhaseIndex(round - 1);
  // Each fallen competitor counts 10 coins in the round's count, whatever the multiplier. The
  // count is written only for a round where some fell, so an unchanged pool means none did.
  const bool someFell = logic.currentModeType != Enums::ModesTypes::BonusMode &&
                        logic.CurrentCoinsPool() != _poolAfterLastRound;
  line["fell"] = someFell ? logic.LastRoundCoinsCount() / 10 : 0;
  line["pool"] = logic.CurrentCoinsPool();
  _poolAfterLastRound = logic.CurrentCoinsPool();
  _out << line.dump() << "\n" << std::flush;
}

void AutoplayDisplay::ReachEnding(const LogicManager& logic, bool won) {
  _ending = {.reached = true, .won = won, .rounds = logic.CurrentRoundID()};
  if (!ThroughInterface()) FinishStage(won, _ending.rounds);
}

void AutoplayDisplay::FinishStage(bool won, int rounds) {
  _stageEnded = true;
  _stageOpen = false;
  _stageWon = won;
  const GameManager* profile = GameManager::Instance();
  nlohmann::ordered_json line;
  line["event"] = "stage";
  line["mode"] = EnumName(_context.mode);
  line["league"] = EnumName(_context.league);
  line["stage"] = _context.stage;
  line["result"] = won ? "won" : "lost";
  line["rounds"] = rounds;
  // What the stage paid in all: the controller's ending (the stage's pool in the leagues, the
  // bonus coins, a finished survival run's pool; nothing for a survival stage the run goes on
  // from) and, through the interface, what its end panels added.
  line["credited"] = ProfileCoins() - _coinsAtStart;
  line["coins"] = profile ? profile->GetCoins() : 0;
  line["stars"] = profile ? profile->GetStars() : 0;
  _out << line.dump() << "\n" << std::flush;
  OnStageFinished(won);
}

}  // namespace qr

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

}  // namespace

void AutoplayDisplay::BeginStage(const StageContext& context) {
  _context = context;
  _stageEnded = false;
  _stageWon = false;
}

void AutoplayDisplay::RoundChangeSequence(int currentRound, int maxRound) {
  (void)maxRound;
  LogicManager* logic = LogicManager::Instance();
  if (!logic) return;
  PrintRound(*logic, currentRound);
  if (logic->currentModeType == Enums::ModesTypes::BonusMode) {
    logic->StartSequence(logic->TryContinueToNextRound(kBonusNextQuestionDelay));
  }
}

void AutoplayDisplay::TutorialRoundChangeSequence(int currentRound, int maxRound) {
  RoundChangeSequence(currentRound, maxRound);
}

void AutoplayDisplay::TryShowCompetitorsContinueButton() {
  LogicManager* logic = LogicManager::Instance();
  if (!logic || logic->currentModeType == Enums::ModesTypes::BonusMode) return;
  logic->StartSequence(ContinueAfter(*logic, kContinuePressDelay));
}

void AutoplayDisplay::OnStageWon(int doorWonIndex) {
  (void)doorWonIndex;
  LogicManager* logic = LogicManager::Instance();
  if (!logic) return;
  PrintRound(*logic, logic->CurrentRoundID());
  FinishStage(*logic, true);
}

void AutoplayDisplay::OnStageLost(int rightAnswerIndex) {
  (void)rightAnswerIndex;
  LogicManager* logic = LogicManager::Instance();
  if (!logic) return;
  PrintRound(*logic, logic->CurrentRoundID());
  FinishStage(*logic, false);
}

void AutoplayDisplay::PrintRound(const LogicManager& logic, int round) {
  nlohmann::ordered_json line;
  line["event"] = "round";
  line["mode"] = EnumName(_context.mode);
  line["league"] = EnumName(_context.league);
  line["stage"] = _context.stage;
  line["round"] = round;
  line["answer"] = logic.player ? logic.player->ChosenAnswer() : -1;
  line["correct"] = logic.GetCorrectAnswerByPhaseIndex(round - 1);
  // Each fallen competitor counts 10 coins in the round's count, whatever the multiplier.
  line["fell"] =
      logic.currentModeType == Enums::ModesTypes::BonusMode ? 0 : logic.LastRoundCoinsCount() / 10;
  line["pool"] = logic.CurrentCoinsPool();
  _out << line.dump() << "\n" << std::flush;
}

void AutoplayDisplay::FinishStage(LogicManager& logic, bool won) {
  if (_stageEnded) return;
  _stageEnded = true;
  _stageWon = won;
  GameManager* profile = GameManager::Instance();
  GameDatabase* database = GameDatabase::Instance();
  int credited = 0;
  if (won && profile && _context.mode != Enums::ModesTypes::TutorialMode) {
    credited = logic.CurrentCoinsPool();
    profile->AddPlayerCoins(credited);
  }
  if (won && database) {
    if (_context.mode == Enums::ModesTypes::LeaguesMode) {
      database->MoveToLeagueNextStage(credited);
    } else if (_context.mode == Enums::ModesTypes::SurvivalMode) {
      database->survivalModeCoinsPool = logic.CurrentCoinsPool();
    }
  }
  nlohmann::ordered_json line;
  line["event"] = "stage";
  line["mode"] = EnumName(_context.mode);
  line["league"] = EnumName(_context.league);
  line["stage"] = _context.stage;
  line["result"] = won ? "won" : "lost";
  line["rounds"] = logic.CurrentRoundID();
  line["credited"] = credited;
  line["coins"] = profile ? profile->GetCoins() : 0;
  line["stars"] = profile ? profile->GetStars() : 0;
  _out << line.dump() << "\n" << std::flush;
}

}  // namespace qr

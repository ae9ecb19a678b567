// The round cycle of LogicManager, second half: the round change, the preparation of the next
// round (question, contestants back at the start) and the player's answer time.
#include "access/RoundReader.h"
#include "contestants/AIManager.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/Player.h"
#include "engine/core/Engine.h"
#include "engine/sequence/Wait.h"
#include "match/AchievementManager.h"
#include "match/Changer.h"
#include "match/GameAnimations.h"
#include "match/LogicManager.h"
#include "match/MatchDisplay.h"
#include "match/Stage.h"

namespace qr {

using ModesTypes = Enums::ModesTypes;

// ---- The round change.

void LogicManager::Restart(int correctAnswerIndex, int playerAnswer) {
  StopSequence(_roundChangeHandle);
  _roundChangeHandle =
      StartSequence(ChangeToNextPhaseAfterWinRound(correctAnswerIndex, playerAnswer));
}

Sequence LogicManager::ChangeToNextPhaseAfterWinRound(int correctAnswerIndex, int playerAnswer) {
  // The quick-answer badge rewards a right answer only; a fast wrong one in the modes that go
  // on after a failure earns nothing.
  AchievementManager* achievements = achievementManager.Get();
  if (achievements && playerAnswer >= 0 && playerAnswer == correctAnswerIndex) {
    achievements->UpdateAchievement(Enums::AchievementsProgressTypes::OnTimePassFromPictureStart,
                                    playerAnswerDurationTime);
  }
  MatchDisplay* display = Display();
  const int round = CurrentRoundID();
  if (round < static_cast<int>(levels.size()) && round < roundsAmount) {
    if (currentModeType == ModesTypes::TutorialMode) {
      TutorialModeAddOpponentsByCurrentRoundID(round + 1);
      if (display) display->TutorialRoundChangeSequence(round, roundsAmount);
    } else if (display) {
      display->RoundChangeSequence(round, roundsAmount);
    }
    SetCurrentRoundID(round + 1);
    co_await Wait(kRoundChangeDelay);
    if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(correctAnswerIndex, false);
    if (isContinueOnFailed && player && player->IsFell()) player->OnRevivePawn();
    if (roundsAmount >= CurrentRoundID() && display) display->TryShowCompetitorsContinueButton();
    co_return;
  }
  if (isContinueOnFailed) {
    if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(correctAnswerIndex, false);
    if (player && player->animations) {
      player->animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Fall, false);
    }
    co_await Wait(kWinAfterContinueOnFailedDelay);
  }
  OnWin(playerAnswer);
}

Sequence LogicManager::TryContinueToNextRound(float delayBeforeGameCanStart) {
  if (CurrentRoundID() > roundsAmount) co_return;
  OnChangeRequestByIndex(CurrentRoundID() - 1);
  if (Stage* stage = BuiltStage()) stage->SetAnswerButtonsVisible(IsStageMode(currentModeType));
  if (player) player->PlayerContinueToNextRound();
  co_await Wait(delayBeforeGameCanStart);
  isGameStarted = false;
  StartAnswerTimeWhenAnswersAreTaken();
}

void LogicManager::StartAnswerTimeWhenAnswersAreTaken() {
  // Every mode times each round's answer from the moment a tap is taken: the choice may open
  // while the round's preparation wait still runs.
  if (!player || player->ChosenAnswer() >= 0 || !IsPlayerCanChooseState() || isGameStarted ||
      !isLoadingPlayersFinished) {
    return;
  }
  StartSequence(PlayerAnswerDurationTimeCountSequence());
}

void LogicManager::TryRecreatingMissingAIs() {
  if (!aiManager) return;
  aiManager->ActiveAIsToStartLocation();
  aiManager->StartSequence(aiManager->RecreateMissingAIsByCompetitorsLeft());
}

void LogicManager::RestartContestantsTarget() {
  if (player) player->ResetTargetLocation();
  if (aiManager) aiManager->ActiveAIsToResetTargetLocation();
}

void LogicManager::OnChangeRequestByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(levels.size())) return;
  const Levels& level = levels[static_cast<size_t>(index)];
  if (IsStageMode(currentModeType)) {
    if (changer) changer->ChangeByLevelStruct(level, currentModeType);
    if (MatchDisplay* display = Display()) display->OnQuestionShown();
  } else if (MatchDisplay* display = Display()) {
    display->SetBonusStage(level, CurrentRoundID());
    // A bonus question is asked on its panel, and read aloud like any other round.
    RoundReader::Of(GetEngine()).RoundOpened(level);
  }
}

void LogicManager::OnChangeRequestToLastIndex() {
  const int index = CurrentRoundID() - 1;
  if (index < 0 || index >= static_cast<int>(levels.size()) || !changer) return;
  changer->ChangeByLevelStruct(levels[static_cast<size_t>(index)], currentModeType);
}

void LogicManager::RemoveAdditionalDelayWhenAISearchForTarget() {
  if (aiManager) aiManager->isRemoveAdditionalDelayWhenAISearchForTarget = true;
}

Sequence LogicManager::PlayerAnswerDurationTimeCountSequence() {
  // Only the count started last runs on: an older one, still waiting, ends at its next tick
  // instead of adding its seconds to the new round's time.
  const int count = ++_answerTimeCount;
  playerAnswerDurationTime = 0;
  isPlayerAnswerDurationTimeCount = true;
  while (true) {
    co_await Wait(1.0f);
    if (count != _answerTimeCount || !isPlayerAnswerDurationTimeCount) break;
    ++playerAnswerDurationTime;
  }
}

}  // namespace qr

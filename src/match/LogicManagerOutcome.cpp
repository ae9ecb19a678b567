// The stage endings of LogicManager: the win and the loss per mode, the stage's gifts and the
// league's model reward, and the queries the HUD's end sequences ask. The round cycle is in
// LogicManagerAnswerPhase.cpp and LogicManagerRoundChange.cpp.
#include <algorithm>

#include "contestants/AIManager.h"
#include "contestants/DummyCharacter.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/sequence/Wait.h"
#include "match/AchievementManager.h"
#include "match/CameraManager.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/MatchDisplay.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"
#include "match/StageWinningManager.h"
#include "match/TutoriaManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

using ModesTypes = Enums::ModesTypes;

// ---- The win.

void LogicManager::OnWin(int doorWonIndex) {
  // The round cycle ends a stage once; a second call must not pay the coins again.
  if (_isStageWon) return;
  _isStageWon = true;
  PlayOneShot(Enums::SoundType::EndLevel);
  GameManager* profile = GameManager::Instance();
  GameDatabase* database = GameDatabase::Instance();
  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  MatchDisplay* display = Display();
  if (profile) profile->losePrematureHighestRound = 0;
  SetIsPlayerCanChooseState(false);

  switch (currentModeType) {
    case ModesTypes::BonusMode:
      // The event goes out before the payout, so its coin figure is the balance without this
      // stage's bonus coins.
      if (events && profile) {
        events->SpecialLevelCompleted(profile->GetLastMissionID(), "bonus", profile->GetCoins());
      }
      if (profile) profile->AddPlayerCoins(GetBonusCoinsAmountByCorrectAnswersCount());
      StartSequence(PlayerWinPlatformLiftDelay(doorWonIndex));
      break;
    case ModesTypes::LeaguesMode:
      // The same coins pool is used twice: paid to the profile here, and handed to
      // MoveToLeagueNextStage below as the stage's result.
      if (profile) profile->AddPlayerCoins(CurrentCoinsPool());
      UpdateAchievement(Enums::AchievementsProgressTypes::OnWin);
      if (display) display->UpdateWinGameStatistics();
      if (database) database->MoveToLeagueNextStage(CurrentCoinsPool());
      StartSequence(PlayerWinPlatformLiftDelay(doorWonIndex));
      if (aiManager) aiManager->LoopListForAIsWinGame();
      break;
    case ModesTypes::SurvivalMode: {
      if (events && profile) {
        events->SpecialLevelCompleted(profile->GetLastMissionID(), "survival", profile->GetCoins());
      }
      // The player counts as one of those still standing: 4 competitors left give 5, and none
      // left, or no AI manager, gives 1.
      const int standing = (aiManager ? aiManager->GetAIsLeftInGameCount() : 0) + 1;
      bool isRunWon = false;
      if (database) {
        // Survival pays no coins in this branch. The pool is kept in the database, and the advance
        // check then decides between a won run, with the lift, and a run that goes on, with
        // cheering.
        database->survivalModeCoinsPool = CurrentCoinsPool();
        isRunWon = database->AdvanceInSurvivalModeWithWinningCheck(standing);
      }
      if (isRunWon) {
        if (display) display->HideSurvivalButtonsGroup();
        StartSequence(PlayerWinPlatformLiftDelay(doorWonIndex));
        if (aiManager) aiManager->LoopListForAIsWinGame();
      } else {
        StartSequence(PlayerSurvivalAdvancedDelay(doorWonIndex));
        if (aiManager) aiManager->LoopListForAIsCheeringGame();
      }
      break;
    }
    case ModesTypes::TutorialMode:
      // The tutorial pays no coins and advances no league; it changes only the tutorial animation
      // state before the common win sequence.
      SetTutorialAnimationState(TutoriaManager::kStageWonState);
      StartSequence(PlayerWinPlatformLiftDelay(doorWonIndex));
      break;
  }
}

// Runs the win ending as a timed sequence: gifts first, then the camera, confetti and lift, then
// the hand-over to the display. Bonus mode has no lift, so it goes straight to the hand-over.
// OnWin starts it for each mode, except for a survival run that is not won yet.
Sequence LogicManager::PlayerWinPlatformLiftDelay(int doorWonIndex) {
  // The round change passes the player's answer as the door, and that is negative when nothing was
  // chosen. An answer of -1 becomes door 0, so the camera, stage and lift calls get a usable
  // index.
  const int door = std::max(doorWonIndex, 0);
  // Must be set before the display takes over: GetIsLastRoundInStageWon tests for this state, and
  // GetCurrentGiftIndex picks the final gift by it.
  if (player) player->SetGameEndState(Enums::GameEndStateTypes::Win);
  CreateGiftReward(false);
  MatchDisplay* display = Display();
  if (currentModeType == ModesTypes::BonusMode) {
    if (display) display->HideLeagueProgressAndStarsPanels();
  } else {
    co_await Wait(kWinLiftDelay);
    // Fetched again after the wait, because the display may have been removed or replaced while
    // the sequence was suspended. The same is done after the lift.
    display = Display();
    if (display) display->HideLeagueProgressAndStarsPanels();
    if (CameraManager* camera = WinCamera()) camera->SetIsPlayerWon(door);
    if (stageWinningManager) stageWinningManager->ActivateWinningSequence(door);
    if (player) player->StartSequence(player->ActivateConfettis());
    if (gameAnimations) gameAnimations->SetIsLift(door, true);
    co_await Wait(kWinLiftDuration);
    display = Display();
  }

  // The round number was not advanced for the last round, so the display gets the final round
  // together with the stage's total.
  if (display) {
    if (currentModeType == ModesTypes::TutorialMode) {
      display->TutorialRoundChangeSequence(CurrentRoundID(), roundsAmount);
    } else {
      display->RoundChangeSequence(CurrentRoundID(), roundsAmount);
    }
  }
  co_await Wait(kWinNameClearDelay);
  if (player) player->SetNewNameCosmetically("");
  // The other modes are finished here, as the display's round change carries on from this point.
  // Only a won survival run still has its own panel and reward animation to show.
  if (currentModeType != ModesTypes::SurvivalMode) co_return;
  if (MatchDisplay* panels = Display())
    panels->SetCanvasGroupVisible(Enums::PanelTypes::WinStagePanel);
  co_await Wait(kSurvivalRewardDelay);
  if (MatchDisplay* panels = Display()) panels->ActivateSurvivalRewardAnimation();
}

// The ending of a survival stage when the run goes on. The player gets the Cheer state instead of
// Win, so GetIsLastRoundInStageWon stays false, and no gifts are made and no lift moves.
Sequence LogicManager::PlayerSurvivalAdvancedDelay(int doorWonIndex) {
  co_await Wait(kSurvivalDoorsCloseDelay);
  if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(doorWonIndex, false);
  if (player) player->SetGameEndState(Enums::GameEndStateTypes::Cheer);
  co_await Wait(kSurvivalPanelDelay);
  if (MatchDisplay* display = Display()) {
    display->SetCanvasGroupVisible(Enums::PanelTypes::WinStagePanel);
  }
}

// Replaces the whole gift list, then has the display show the first gift and refill the roulette.
// Without a profile the previous list stays as it was.
void LogicManager::CreateGiftReward(bool withDoubleCoins) {
  GameManager* profile = GameManager::Instance();
  if (!profile) return;
  giftRewardsStructs = profile->GetGiftRewards(withDoubleCoins);
  if (MatchDisplay* display = Display()) {
    display->UpdateUIGiftRewardByListIndex(0);
    display->RefreshRouletteGifts(giftRewardsStructs);
  }
}

// Tells whether the league ends with a model as its reward, and dresses the dummy in it when
// possible. The result depends on the reward type alone: true is returned even if the dummy or the
// model list is not there. The stored reward is overwritten in either case.
bool LogicManager::SetModelRewardAtEndOfLeague() {
  GameManager* profile = GameManager::Instance();
  if (!profile) return false;
  modelRewardStruct = profile->GetModelReward(-1);
  if (modelRewardStruct.specificRewardType != Enums::GiftMoreSpecificRewardTypes::Model) {
    return false;
  }
  // The reward carries an item id, while modelsList is addressed by position, so the id is
  // translated first and checked against both ends of the list.
  const int index =
      profile->GetActualItemIDByEnum(modelRewardStruct.id, Enums::StoreItemTypes::Model);
  if (index >= 0 && leagueModelDummy && aiManager &&
      index < static_cast<int>(aiManager->modelsList.size())) {
    leagueModelDummy->OnInitializeDummy(aiManager->modelsList[static_cast<size_t>(index)], index);
  }
  return true;
}

void LogicManager::TutorialModeAddOpponentsByCurrentRoundID(int round) {
  // From round 3 the tutorial has the player and one competitor.
  constexpr int kOpponentRound = 3;
  constexpr int kContestantsWithOpponent = 2;
  // The round change passes the number of the round about to start, so this fires as round 2 ends.
  // Later rounds leave the counts alone, so competitors lost since then are not put back.
  if (round != kOpponentRound) return;
  if (GameDatabase* database = GameDatabase::Instance()) {
    database->tutorialCurrentCompetitorsLeft = kContestantsWithOpponent;
    database->tutorialMaxCompetitorsLeft = kContestantsWithOpponent;
  }
}

// ---- The loss.

Sequence LogicManager::OnLose(int rightAnswerIndex) {
  SetIsPlayerCanChooseState(false);
  // The lose panels show over the stage; a revive or a skipped round brings the buttons back.
  if (Stage* stage = BuiltStage()) stage->SetAnswerButtonsVisible(false);
  GameDatabase* database = GameDatabase::Instance();
  GameManager* profile = GameManager::Instance();
  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  const int round = CurrentRoundID();
  if (currentModeType == ModesTypes::LeaguesMode && database && profile && events) {
    const int missionID = database->GetMissionID(round);
    // A negative ID means there is no mission to report.
    if (missionID >= 0) {
      events->MissionFailed(missionID, PictureIdOfRound(round), profile->GetCoins(),
                            database->GetCurrentLeagueTypeStringByMode(),
                            PlayerAccess(GetEngine()).relaxedRace);
    }
  }

  // Clears the choice. The power-ups and the answer clock both require a chosen answer below zero,
  // so a revived round could not use them with the old answer still set.
  if (player) player->SetChosenAnswer(-1);
  if (profile) profile->TryRaiseLosePrematureHighestRound(round);
  if (MatchDisplay* display = Display()) display->StartCompetitorsUpperPanelCount(currentModeType);

  if (currentModeType == ModesTypes::TutorialMode) {
    SetTutorialAnimationState(TutoriaManager::kStageLostState);
  } else if (currentModeType == ModesTypes::LeaguesMode) {
    UpdateAchievement(Enums::AchievementsProgressTypes::OnLose);
    // A premature loss plays the stage again later: its rounds go to the end of the league.
    if (!GetCanRevive() && database) {
      // OnRevive and OnSkipRound undo this through ResumeLostStage, so the two database operations
      // must stay a matching pair.
      database->LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes::LostStageToEndOfList);
    }
    // Rounds count from 1 but the progress bar's slots from 0: losing round 3 marks slot 2.
    if (MatchDisplay* display = Display()) display->OnRoundLost(round - 1);
  }

  co_await Wait(kLoseScreensDelay);
  // The interstitial may finish after this match object is gone. The callback holds a checked
  // reference instead of a bare this, and looks the display up only when it runs.
  const Ref<LogicManager> self(*this);
  const auto showLoseScreens = [self] {
    if (!self) return;
    if (MatchDisplay* display = self->Display()) display->LoseCanvasVisibilityDelay();
  };
  PublisherServices* services = GetEngine().GetService<PublisherServices>();
  // The lose panels must appear on either path: directly in the tutorial or without publisher
  // services, otherwise from the interstitial's callback.
  if (currentModeType == ModesTypes::TutorialMode || !services) {
    showLoseScreens();
  } else {
    services->ShowInterstitial(kLevelFailPlacement, showLoseScreens);
  }

  // Nothing here awaits that callback, so the door closes on its own timer, whether or not the
  // panels are up yet.
  co_await Wait(kLoseDoorsCloseDelay);
  if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(rightAnswerIndex, false);
}

// ---- Queries of the end sequences.

bool LogicManager::GetIsLastRoundInStageWon() const {
  return player && player->GameEndState() == Enums::GameEndStateTypes::Win &&
         CurrentRoundID() >= roundsAmount;
}

bool LogicManager::GetCanRevive() const {
  // The last round can always be revived, even in a stage short enough to end within the premature
  // rounds. OnLose uses the opposite answer to decide whether the stage is moved to the end of the
  // league.
  return CurrentRoundID() >= roundsAmount || CurrentRoundID() > kLastPrematureRound;
}

int LogicManager::GetCurrentGiftIndex() const {
  // Gives a gift position counted from 1. In a stage of 5 rounds, round 3 gives 2, the completed
  // round before it; round 5 gives 4 until the stage is won, then 5. Round 1 gives 0, which wraps
  // to 5.
  int position = GetIsLastRoundInStageWon() ? CurrentRoundID() : CurrentRoundID() - 1;
  if (position == 0) position = roundsAmount;
  // A stage of no rounds still has its gift at the first slot.
  return std::max(1, std::min(position, roundsAmount));
}

int LogicManager::GetBonusCoinsAmountByCorrectAnswersCount() const {
  // Extra coins for three rounds right, and for four or more.
  constexpr int kThreeRightBonus = 30;
  constexpr int kFourRightBonus = 60;
  constexpr int kNoneRightCoins = 5;
  int sum = 0;
  int count = 0;
  for (size_t j = 0; j < bonusRoundsCompleted.size(); ++j) {
    // Positions here count from 0, and only rounds answered right add their reward.
    if (!bonusRoundsCompleted[j]) continue;
    sum += GetBonusCoinsRewardByRound(static_cast<int>(j));
    ++count;
  }
  if (count == 0) return kNoneRightCoins;
  // The extras do not add up. If the rounds sum to 40 coins, three right give 70 and four give
  // 100, while one or two right give the plain sum.
  if (count == 3) return sum + kThreeRightBonus;
  if (count >= 4) return sum + kFourRightBonus;
  return sum;
}

// ---- Scene references.

Stage* LogicManager::BuiltStage() const {
  // The stage manager's current stage takes precedence over this object's own reference. The
  // result can be null, so callers check it.
  if (gameStageManager && gameStageManager->currentStage)
    return gameStageManager->currentStage.Get();
  return currentStage.Get();
}

CameraManager* LogicManager::WinCamera() const {
  if (cameraManager) return cameraManager.Get();
  return gameStageManager ? gameStageManager->cameraManager.Get() : nullptr;
}

}  // namespace qr

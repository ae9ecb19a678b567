// The power-ups and second chances of LogicManager: the clue, the removed answer and more time,
// each paid by a rewarded video, and the revive and skip-round that follow a watched video on
// the lose panels. The offer rules are the GetIsCanShow... queries in LogicManagerQueries.cpp.
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "match/Changer.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/MatchDisplay.h"
#include "match/Stage.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

bool LogicManager::CanUsePowerUp() const {
  return player && !player->IsFell() && isLoadingPlayersFinished && player->ChosenAnswer() < 0;
}

void LogicManager::OnClue() {
  if (CanUsePowerUp()) RequestPowerUpVideo(kUseCluePlacement, &LogicManager::ApplyClue);
}

void LogicManager::OnRemoveAnswer() {
  if (CanUsePowerUp()) {
    RequestPowerUpVideo(kRemoveAnswerPlacement, &LogicManager::RemoveOneWrongAnswer);
  }
}

void LogicManager::OnMoreTime() {
  if (CanUsePowerUp()) RequestPowerUpVideo(kMoreTimePlacement, &LogicManager::ApplyMoreTime);
}

void LogicManager::RequestPowerUpVideo(const char* placement, void (LogicManager::*effect)()) {
  const auto lastMissionID = [] {
    const GameManager* profile = GameManager::Instance();
    return profile ? profile->GetLastMissionID() : 0;
  };
  PublisherServices* services = GetEngine().GetService<PublisherServices>();
  // Without the publisher's services no video can be watched, so nothing is granted.
  if (!services) return;
  FirebaseEventsManager::RvClicked(*services, additionalEventParam, placement,
                                   services->IsRewardedVideoReady(), lastMissionID());
  const Ref<LogicManager> self(*this);
  services->ShowRewardedVideo(placement, [self, placement, effect, lastMissionID](bool watched) {
    // Granted only for a video watched to the end, and only to the match that asked.
    if (!watched || !self) return;
    LogicManager& logic = *self;
    if (PublisherServices* publisher = logic.GetEngine().GetService<PublisherServices>()) {
      FirebaseEventsManager::RvWatched(*publisher, logic.additionalEventParam, placement,
                                       lastMissionID());
    }
    (logic.*effect)();
  });
}

void LogicManager::ApplyClue() {
  const int index = CurrentRoundID() - 1;
  if (index < 0 || index >= static_cast<int>(levels.size())) return;
  switch (levels[static_cast<size_t>(index)].questionType) {
    case Enums::QuestionTypes::Trivia:
      // The hint line was written with the question; the clue shows it.
      if (gameStageManager && gameStageManager->gameAnimations) {
        gameStageManager->gameAnimations->SetIsTriviaHint(true);
      }
      break;
    case Enums::QuestionTypes::ZoomOut:
      if (changer) changer->OnClueZoomOut();
      break;
    case Enums::QuestionTypes::SpecialReveal:
      break;
  }
}

void LogicManager::RemoveOneWrongAnswer() {
  const int round = CurrentRoundID() - 1;
  if (round < 0 || round >= static_cast<int>(wrongAnswers.size())) return;
  const std::vector<int>& wrong = wrongAnswers[static_cast<size_t>(round)];
  if (wrong.empty()) return;
  const int door = wrong[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(wrong.size())))];
  Stage* stage = BuiltStage();
  if (!stage || door < 0 || door >= static_cast<int>(stage->ballsAnswers.size())) return;
  // The door keeps its answer and can still be chosen; it only looks wrong.
  stage->UpdateDoorsAndAnswersCosmetics(door, Enums::AnswerStateType::Wrong);
}

void LogicManager::ApplyMoreTime() {
  // The timer bar, and with it the coin multiplier, start again from full; the picture's reveal
  // goes on as it was.
  if (gameStageManager) gameStageManager->OnRevealTimer(gameStageManager->lastUsedMaxTimerTime);
}

void LogicManager::ResumeLostStage() {
  // The loss may already have sent the stage's shown rounds to the end of the league; the stage
  // goes on, so they are its rounds again (else winning it would drop rounds never seen).
  if (GameDatabase* database = GameDatabase::Instance()) database->ReturnLostStageToHead();
}

void LogicManager::OnRevive() {
  ResumeLostStage();
  if (MatchDisplay* display = Display()) display->OnRoundRevived(CurrentRoundID() - 1);
  // Written again with its own value: the round's progress animation and the mission start
  // (now a retry) repeat.
  SetCurrentRoundID(CurrentRoundID());
  StartSequence(TryContinueToNextRound(kSecondChanceDelay));
  TryRecreatingMissingAIs();
}

void LogicManager::OnSkipRound() {
  ResumeLostStage();
  if (CurrentRoundID() >= roundsAmount) {
    // The last round cannot be skipped past the stage's end; it is played again.
    OnRevive();
    return;
  }
  if (MatchDisplay* display = Display()) {
    display->RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes::CompletedRound,
                                                 CurrentRoundID());
  }
  SetCurrentRoundID(CurrentRoundID() + 1);
  StartSequence(TryContinueToNextRound(kSecondChanceDelay));
  TryRecreatingMissingAIs();
}

}  // namespace qr

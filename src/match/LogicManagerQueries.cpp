// The queries of LogicManager: answers of a round, the competitors' rules, the power-up offer
// rules, the analytics identifiers, and the answer balls and effect pools of the stage.
#include "contestants/AIManager.h"
#include "contestants/Ball.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"
#include "services/FirebaseEventsManager.h"

namespace qr {

using ModesTypes = Enums::ModesTypes;

// ---- Queries.

int LogicManager::CurrentAnswerCount() const {
  // Bonus questions are asked on a panel, so the count comes from the question itself rather than
  // from a stage's doors.
  if (currentModeType == ModesTypes::BonusMode) {
    const Levels* level = At(levels, static_cast<size_t>(CurrentRoundID() - 1));
    return level ? level->answers.Count() : 0;
  }
  const Stage* stage = currentStage.Get();
  // Before a stage exists, the configured amount stands in for its count.
  return stage ? stage->AnswerCount() : answersAmount;
}

// Phases count from 0, one less than the round number. An index outside the list gives -1, which
// matches no door.
int LogicManager::GetCorrectAnswerByPhaseIndex(int phaseIndex) const {
  if (phaseIndex < 0 || phaseIndex >= static_cast<int>(correctAnswers.size())) return -1;
  return correctAnswers[static_cast<size_t>(phaseIndex)];
}

// Returns a copy, so a caller may shuffle or shorten it without changing the round's stored wrong
// answers.
std::vector<int> LogicManager::GetWrongAnswersByPhaseIndex(int phaseIndex) const {
  if (phaseIndex < 0 || phaseIndex >= static_cast<int>(wrongAnswers.size())) return {};
  return wrongAnswers[static_cast<size_t>(phaseIndex)];
}

bool LogicManager::GetIsAIsShouldWaitForPlayerAnswerOnLastRound() const {
  if (!aiManager || aiManager->GetAIsLeftInGameCount() <= 0) return false;
  // Competitors that take the opposite answer must know the player's choice in every round; those
  // set to lose at the end need it only from the last round on.
  return isAIGoesToOppositeAnswer || (isAILoseAtLastRound && CurrentRoundID() >= roundsAmount);
}

bool LogicManager::GetIsAIsWaitForPlayerInRelaxedRace() const {
  if (!aiManager || aiManager->GetAIsLeftInGameCount() <= 0) return false;
  return PlayerAccess(GetEngine()).relaxedRace;
}

bool LogicManager::GetIsSpecialRevealOrSideReveal(int roundIndex) const {
  if (roundIndex < 0 || roundIndex >= static_cast<int>(levels.size())) return false;
  // Both must hold: the round's own level has a reveal type, and one of the two reveal flags of
  // the match is on.
  return levels[static_cast<size_t>(roundIndex)].revealType != Enums::RevealTypes::None &&
         (isSpecialReveal || isSidesReveal);
}

bool LogicManager::GetIsCanShowClueButton() const {
  const bool mode =
      currentModeType == ModesTypes::LeaguesMode || currentModeType == ModesTypes::SurvivalMode;
  // This is the exact opposite of the condition in GetIsCanShowMoreTimeButton, so in league and
  // survival modes one of the two buttons is offered, never both. Change them together.
  return mode && (!GetIsSpecialRevealOrSideReveal() || !isMoreTimeRVOnSpecialAndSidesReveal);
}

bool LogicManager::GetIsCanShowRemoveAnswerButton() const {
  // With only two answers, marking the wrong one would give away the right one.
  return currentModeType == ModesTypes::LeaguesMode && answersAmount > 2;
}

bool LogicManager::GetIsCanShowMoreTimeButton() const {
  const bool mode =
      currentModeType == ModesTypes::LeaguesMode || currentModeType == ModesTypes::SurvivalMode;
  return mode && isMoreTimeRVOnSpecialAndSidesReveal && GetIsSpecialRevealOrSideReveal();
}

void LogicManager::UpdateLeagueCompetitors() {
  GameDatabase* database = GameDatabase::Instance();
  if (!database || !aiManager) return;
  if (currentModeType == ModesTypes::SurvivalMode) {
    // Survival counts the player among those left, while the league call below passes the
    // competitors alone. With 3 competitors left, survival stores 4 and the league is given 3.
    database->UpdateSurvivalCompetitorsCount(aiManager->GetAIsLeftInGameCount() + 1,
                                             aiManager->GetAIsRemovedFromGameCount());
  } else if (currentModeType == ModesTypes::LeaguesMode) {
    database->UpdateLeagueCompetitorsCount(CurrentRoundID(), aiManager->GetAIsLeftInGameCount());
  }
}

// Reports a mission start for tutorial and league rounds only; a negative ID, as for a round
// without a mission, is dropped.
void LogicManager::UpdateMissionStartedToFirebaseEventsManager(int missionID) {
  if (missionID < 0) return;
  if (currentModeType != ModesTypes::TutorialMode && currentModeType != ModesTypes::LeaguesMode) {
    return;
  }
  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  const GameManager* profile = GameManager::Instance();
  if (!events || !profile) return;
  events->MissionStarted(missionID, TryUpdatedMissionType() ? "retry" : "New",
                         PictureIdOfRound(CurrentRoundID()), profile->GetCoins(),
                         MissionLeagueType(), PlayerAccess(GetEngine()).relaxedRace);
}

bool LogicManager::TryUpdatedMissionType() const {
  const GameDatabase* database = GameDatabase::Instance();
  const GameManager* profile = GameManager::Instance();
  // Without the data to compare, the mission counts as new.
  if (!database || !profile) return false;
  const int missionID = database->GetMissionID(CurrentRoundID());
  return missionID == profile->GetLastMissionID() ||
         profile->losePrematureHighestRound >= missionID;
}

int LogicManager::PictureIdOfRound(int round) const {
  const GameDatabase* database = GameDatabase::Instance();
  if (!database) return -1;
  // Rounds count from 1. The test comes before the subtraction because round 0 would otherwise
  // wrap to a huge unsigned index. With no level found, an empty picture is looked up instead.
  const Levels* level = round >= 1 ? At(levels, static_cast<size_t>(round - 1)) : nullptr;
  return database->GetPictureID(level ? level->zoomOutPicture : PictureMaterial{});
}

std::string LogicManager::MissionLeagueType() const {
  if (currentModeType == ModesTypes::TutorialMode) return "tutorial";
  const GameDatabase* database = GameDatabase::Instance();
  return database ? database->GetCurrentLeagueTypeStringByMode() : std::string();
}

// Maps an answer index to the object of its ball; GetAnswerIDByBall goes the other way. Null
// covers a missing stage, an index out of range and an empty slot.
GameObject* LogicManager::BallObject(int answer) const {
  const Stage* stage = currentStage.Get();
  if (!stage || answer < 0 || answer >= static_cast<int>(stage->ballsAnswers.size())) {
    return nullptr;
  }
  const Ball* ball = stage->ballsAnswers[static_cast<size_t>(answer)].Get();
  return ball ? &ball->gameObject() : nullptr;
}

int LogicManager::GetAnswerIDByBall(const Ball* ball) const {
  const Stage* stage = currentStage.Get();
  // A null ball must be refused here, or it would match the first empty slot and return that
  // slot's index.
  if (!stage || !ball) return -1;
  for (size_t i = 0; i < stage->ballsAnswers.size(); ++i) {
    // Balls are compared by identity, and the position in the list is the answer index.
    if (stage->ballsAnswers[i].Get() == ball) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Returns the first effect that is not active, or null when all are in use. It reserves nothing:
// until the caller activates the effect, the next call returns the same one.
GameObject* FirstFree(const std::vector<Ref<GameObject>>& pool) {
  for (const Ref<GameObject>& effect : pool) {
    if (effect && !effect->ActiveSelf()) return effect.Get();
  }
  return nullptr;
}

}  // namespace

GameObject* LogicManager::GetFromSplashParticlesPool() const {
  return FirstFree(splashParticlesPool);
}

GameObject* LogicManager::GetFromPoofParticlesPool() const {
  return FirstFree(poofParticlesPool);
}

}  // namespace qr

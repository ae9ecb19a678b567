// GameDatabase: the round queue, its persistence in the profile, league and survival progress
// and the competitor counters.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"

namespace qr {

// ---- Mode and league setup.

int GameDatabase::DrawCompetitors(const LeagueStruct& table) {
  return GetEngine().GetRandom().RangeInclusive(
      table.minCompetitors, std::max(table.minCompetitors, table.maxCompetitors));
}

void GameDatabase::SetCurrentModeType(Enums::ModesTypes mode) {
  _currentModeType = mode;
  ForgetLostStageMove();
  switch (mode) {
    case Enums::ModesTypes::BonusMode: {
      answersAmount = bonusModeStruct.answersAmount;
      roundsAmount = GetCurrentStageRoundsAmount();
      ResetBonusDatabase();
      // The bonus level starts at the profile's bonus index, not at the head of the queue.
      const GameManager* profile = GameManager::Instance();
      FitStageToQueue(profile != nullptr ? std::max(profile->GetCurrentBonusIndex(), 0) : 0);
      break;
    }
    case Enums::ModesTypes::LeaguesMode:
      answersAmount = currentActiveTriviaStruct.answersAmount;
      roundsAmount = GetCurrentStageRoundsAmount();
      currentLeaguePicturesToReplace = 0;
      SetRandomLeagueCompetitorsAmount();
      UpdateDatabaseFromSave();
      if (QueueLength() == 0 && currentActiveTriviaStruct.PictureCount() > 0) {
        LogError(
            "data: the saved round order of {} holds none of its {} rounds; playing the "
            "league's rounds in table order",
            EnumName(_currentLeagueType), currentActiveTriviaStruct.PictureCount());
        ResetLeague();
      }
      FitStageToQueue(0);
      break;
    case Enums::ModesTypes::SurvivalMode:
      answersAmount = currentSurvival.answersAmount;
      roundsAmount = GetCurrentStageRoundsAmount();
      currentSurvivalStage = 1;
      // A new run banks nothing yet: a lost run leaves its pool behind (only a won run or an
      // emptied race clears it), and it must not be shown or paid again.
      survivalModeCoinsPool = 0;
      SetRandomSurvivalCompetitorsAmount();
      ResetAndRandomizeSurvivalDatabase();
      break;
    case Enums::ModesTypes::TutorialMode:
      answersAmount = currentActiveTutorialStruct.answersAmount;
      roundsAmount = GetCurrentStageRoundsAmount();
      ResetTutorialCompetitors();
      ResetTutorialDatabase();
      FitStageToQueue(0);
      break;
    default:
      answersAmount = currentActiveTriviaStruct.answersAmount;
      break;
  }
}

void GameDatabase::FitStageToQueue(int firstRound) {
  const int available = std::max(QueueLength() - firstRound, 0);
  if (available >= roundsAmount) return;
  LogError("data: {} stage {} has {} rounds but only {} are queued; the stage ends after them",
           EnumName(_currentModeType),
           _currentModeType == Enums::ModesTypes::LeaguesMode ? _currentLeagueStage : 1,
           roundsAmount, available);
  roundsAmount = available;
}

void GameDatabase::SetCurrentLeagueType(Enums::LeagueTypes league) {
  ForgetLostStageMove();
  _currentLeagueType = league;
  SetCurrentActiveTriviaStruct();
  roundsAmount = GetCurrentStageRoundsAmount();
  answersAmount = currentActiveTriviaStruct.answersAmount;
  currentLeaguePicturesToReplace = 0;
  if (GameManager* profile = GameManager::Instance())
    profile->UpdatePlayerLeagueType(ToInt(league));
  maxStagesInCurrentLeague = GetLeagueStruct().StageCount();
}

void GameDatabase::SetCurrentLeagueStage(int stage) {
  ForgetLostStageMove();
  _currentLeagueStage = stage;
  roundsAmount = GetCurrentStageRoundsAmount();
  currentLeaguePicturesToReplace = 0;
}

void GameDatabase::InitializeLeagueFromSave(int finishedStage, int league) {
  // The profile load keeps the completed stage within the league; this only keeps the sum sound.
  _currentLeagueStage = std::clamp(finishedStage, 0, std::numeric_limits<int>::max() - 1) + 1;
  roundsAmount = GetCurrentStageRoundsAmount();
  currentLeaguePicturesToReplace = 0;
  SetCurrentLeagueType(league == 0 ? Enums::LeagueTypes::NewbieLeague
                                   : static_cast<Enums::LeagueTypes>(league));
  UpdateDatabaseFromSave();
}

void GameDatabase::SetRandomLeagueCompetitorsAmount() {
  const int n = DrawCompetitors(currentActiveTriviaStruct);
  leagueMaxCompetitorsLeft = n;
  leaguePreviouslyCompetitorsLeft = n;
  leagueCurrentCompetitorsLeft = n;
}

void GameDatabase::SetRandomSurvivalCompetitorsAmount() {
  const int n = DrawCompetitors(currentSurvival);
  survivalMaxCompetitorsLeft = n;
  survivalPreviouslyCompetitorsLeft = n;
  survivalCurrentCompetitorsLeft = n;
}

void GameDatabase::ResetTutorialCompetitors() {
  // The player alone: the opponent joins at round 3 (the match raises the counters to 2).
  tutorialMaxCompetitorsLeft = 1;
  tutorialPreviouslyCompetitorsLeft = 1;
  tutorialCurrentCompetitorsLeft = 1;
}

void GameDatabase::ResetModesVariables() {
  SetRandomLeagueCompetitorsAmount();
  SetRandomSurvivalCompetitorsAmount();
  // A restarted tutorial starts over as a new one does.
  ResetTutorialCompetitors();
}

// ---- Queue builds.

Enums::RevealTypes GameDatabase::QueuedRevealType(Enums::RevealTypes authored) {
  if (!isSidesReveal || authored == Enums::RevealTypes::None) return authored;
  return static_cast<Enums::RevealTypes>(GetEngine().GetRandom().RangeInclusive(
      ToInt(Enums::RevealTypes::LeftToRight), ToInt(Enums::RevealTypes::DownToUp)));
}

RoundQueue::RevealRule GameDatabase::RevealRuleForQueue() {
  return [this](Enums::RevealTypes authored) { return QueuedRevealType(authored); };
}

void GameDatabase::BuildInTableOrder(const LeagueStruct& table) {
  ForgetLostStageMove();
  ClearQueue();
  const RevealRule rule = RevealRuleForQueue();
  for (int i = 0; i < table.PictureCount(); ++i)
    AppendEntry(table, i, table.answersAmount, rule);
}

void GameDatabase::BuildInRandomOrder(const LeagueStruct& table) {
  ForgetLostStageMove();
  ClearQueue();
  const RevealRule rule = RevealRuleForQueue();
  Random& random = GetEngine().GetRandom();
  for (int i = 0; i < table.PictureCount(); ++i) {
    const int position = QueueLength() == 0 ? 0 : random.RangeInclusive(0, QueueLength());
    InsertEntry(position, table, i, table.answersAmount, rule);
  }
}

void GameDatabase::ResetLeague() {
  BuildInTableOrder(currentActiveTriviaStruct);
  SaveDatabaseToSave();
}

void GameDatabase::ResetBonusDatabase() {
  BuildInTableOrder(bonusModeStruct);
}

void GameDatabase::ResetTutorialDatabase() {
  BuildInTableOrder(currentActiveTutorialStruct);
}

void GameDatabase::ResetAndRandomizeLeagueDatabase() {
  BuildInRandomOrder(currentActiveTriviaStruct);
  SaveDatabaseToSave();
}

void GameDatabase::ResetAndRandomizeSurvivalDatabase() {
  BuildInRandomOrder(currentSurvival);
}

void GameDatabase::ResetAndRandomizeBonusDatabase() {
  BuildInRandomOrder(bonusModeStruct);
}

void GameDatabase::UpdateDatabaseFromSave() {
  GameManager* profile = GameManager::Instance();
  if (profile == nullptr || profile->GetCurrentLeagueIndexes().empty()) {
    ResetLeague();
    return;
  }
  ForgetLostStageMove();
  ClearQueue();
  const RevealRule rule = RevealRuleForQueue();
  const LeagueStruct& table = currentActiveTriviaStruct;
  for (int s : profile->GetCurrentLeagueIndexes()) {
    if (s >= 0 && s < table.PictureCount()) AppendEntry(table, s, table.answersAmount, rule);
  }
}

void GameDatabase::RandomizeAllRemainingStageRounds() {
  ForgetLostStageMove();
  ShuffleHead(QueueLength(), GetEngine().GetRandom());
  SaveDatabaseToSave();
}

void GameDatabase::RandomizeCurrentStageRounds() {
  ForgetLostStageMove();
  ShuffleHead(std::min(QueueLength(), roundsAmount), GetEngine().GetRandom());
  SaveDatabaseToSave();
}

void GameDatabase::MoveCurrentStageToLast() {
  const int moved = std::clamp(currentLeaguePicturesToReplace, 0, QueueLength());
  MoveHeadToEnd(moved);
  // A second request for the same loss (the panel's skip after its countdown ran out) moves
  // nothing and leaves the first move undoable.
  if (moved > 0) _lostStageMovedRounds = moved;
  currentLeaguePicturesToReplace = 0;
  SaveDatabaseToSave();
}

void GameDatabase::ReturnLostStageToHead() {
  const int moved = _lostStageMovedRounds;
  ForgetLostStageMove();
  if (moved <= 0 || moved > QueueLength() || currentLeaguePicturesToReplace != 0) return;
  // Moving the other QueueLength() - moved rounds to the end puts the last `moved` first.
  MoveHeadToEnd(QueueLength() - moved);
  currentLeaguePicturesToReplace = moved;
  SaveDatabaseToSave();
}

void GameDatabase::CountStartedRound() {
  ForgetLostStageMove();
  ++currentLeaguePicturesToReplace;
}

void GameDatabase::SaveDatabaseToSave() {
  const auto& table = currentActiveTriviaStruct.zoomInMaterials.Items();
  std::vector<int> indexes;
  indexes.reserve(updatedLeagueZoomInMaterials.size());
  for (const PictureMaterial& material : updatedLeagueZoomInMaterials) {
    const auto found = std::find(table.begin(), table.end(), material);
    if (found != table.end()) indexes.push_back(static_cast<int>(found - table.begin()));
  }
  if (GameManager* profile = GameManager::Instance()) {
    profile->UpdatePlayerCurrentLeagueIndexes(indexes);
  }
}

// ---- Requests.

void GameDatabase::LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind) {
  using K = Enums::DatabaseUpdateMethodTypes;
  switch (kind) {
    case K::ResetAndRandomizeLeague:
      ResetAndRandomizeLeagueDatabase();
      break;
    case K::RandomizeRemainingStages:
      RandomizeAllRemainingStageRounds();
      break;
    case K::RandomizeCurrentStage:
      RandomizeCurrentStageRounds();
      break;
    case K::LostStageToEndOfList:
      MoveCurrentStageToLast();
      break;
    case K::ResetLeague:
      ResetLeague();
      break;
  }
}

void GameDatabase::SurvivalDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind) {
  if (kind == Enums::DatabaseUpdateMethodTypes::ResetAndRandomizeLeague) {
    ResetAndRandomizeSurvivalDatabase();
  }
}

void GameDatabase::BonusDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind) {
  if (kind == Enums::DatabaseUpdateMethodTypes::ResetAndRandomizeLeague) {
    ResetAndRandomizeBonusDatabase();
  } else if (kind == Enums::DatabaseUpdateMethodTypes::ResetLeague) {
    ResetBonusDatabase();
  }
}

void GameDatabase::TutorialDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind) {
  if (kind == Enums::DatabaseUpdateMethodTypes::ResetLeague) ResetTutorialDatabase();
}

// ---- Progress.

void GameDatabase::MoveToLeagueNextStage(int recievedCoins) {
  (void)recievedCoins;  // the payout is the caller's; the queue only drops the won stage
  ForgetLostStageMove();
  RemoveHead(roundsAmount);
  SaveDatabaseToSave();
  if (_currentLeagueStage >= maxStagesInCurrentLeague) {
    AdvanceLeague();
    return;
  }
  if (GameManager* profile = GameManager::Instance()) {
    profile->UpdatePlayerCompletedStageIndex(_currentLeagueStage);
  }
  _currentLeagueStage += 1;
  roundsAmount = GetCurrentStageRoundsAmount();
  currentLeaguePicturesToReplace = 0;
}

void GameDatabase::AdvanceLeague() {
  GameManager* profile = GameManager::Instance();
  const int league = ToInt(_currentLeagueType);
  // The finished league's trophy, by the same rule the profile load repairs them with.
  if (profile != nullptr) profile->UpdatePlayerCollectionList(GameManager::TrophyOfLeague(league));
  if (league + 1 < EnumCount<Enums::LeagueTypes>()) {
    SetCurrentLeagueType(static_cast<Enums::LeagueTypes>(league + 1));
  } else {
    // The whole ladder is done: it starts again from the first league.
    if (profile != nullptr) profile->UpdateFinishedGameAmountByOne();
    SetCurrentLeagueType(Enums::LeagueTypes::NewbieLeague);
  }
  _currentLeagueStage = 1;
  roundsAmount = GetCurrentStageRoundsAmount();
  currentLeaguePicturesToReplace = 0;
  if (profile != nullptr) profile->UpdatePlayerCompletedStageIndex(0);
  ClearQueue();
  ResetLeague();
}

void GameDatabase::UpdateLeagueCompetitorsCount(int currentRoundID, int aiLeftInGameCount) {
  const int c = leagueCurrentCompetitorsLeft;
  leaguePreviouslyCompetitorsLeft = c;
  const int divisor = roundsAmount - 2;
  if (currentRoundID > divisor) {
    leagueCurrentCompetitorsLeft = aiLeftInGameCount + 1;
    return;
  }
  // Stages of two rounds or fewer have no room for a thinning crowd (divisor 0 or below): the
  // unseen competitors are gone at once.
  const float t = divisor <= 0
                      ? 1.0f
                      : std::clamp(static_cast<float>(currentRoundID) / static_cast<float>(divisor),
                                   0.0f, 1.0f);
  const float crowd = static_cast<float>(c) - t * static_cast<float>(c);
  // nearbyint rounds half to even under the default rounding mode.
  leagueCurrentCompetitorsLeft = aiLeftInGameCount + static_cast<int>(std::nearbyint(crowd)) + 1;
}

void GameDatabase::UpdateSurvivalCompetitorsCount(int inPlayerGameCompetitorsWon,
                                                  int inPlayerGameCompetitorsLost) {
  const int w = inPlayerGameCompetitorsWon;
  const int c = survivalCurrentCompetitorsLeft;
  survivalPreviouslyCompetitorsLeft = c;
  const int a = c - inPlayerGameCompetitorsLost;
  int next = 0;
  if (a >= 15) {
    const int x = a - w;
    const int q = x / 14;  // truncates towards zero
    Random& random = GetEngine().GetRandom();
    // The first round after the crowd was drawn thins it gently (36 to 64 % go), later rounds
    // hard; the crowd is still at its drawn size only before that first round.
    const bool firstRound = c == survivalMaxCompetitorsLeft;
    const float r = firstRound ? random.Range(5.0f, 9.0f) : random.Range(10.0f, 12.0f);
    next = static_cast<int>(
        std::ceil(static_cast<float>(x) - r * static_cast<float>(q) + static_cast<float>(w)));
  } else {
    next = std::max(a, 0);
  }
  survivalCurrentCompetitorsLeft = next;
}

bool GameDatabase::AdvanceInSurvivalModeWithWinningCheck(int inPlayerGameCompetitorsWon) {
  ForgetLostStageMove();
  if (QueueLength() > 0) RemoveHead(1);
  survivalPreviouslyCompetitorsLeft = survivalCurrentCompetitorsLeft;
  bool won = QueueLength() == 0;  // every picture answered
  if (!won) {
    currentSurvivalStage += 1;
    if (inPlayerGameCompetitorsWon <= 0) {
      survivalCurrentCompetitorsLeft = 0;
      survivalModeCoinsPool = 0;
      currentSurvivalStage = 1;
      return false;
    }
    won = inPlayerGameCompetitorsWon == 1;  // only the player is left
    if (!won) return false;
  }
  if (GameManager* profile = GameManager::Instance()) {
    profile->AddPlayerCoins(survivalModeCoinsPool);
    // 7 + category - 1 lies beyond the five collection items, so this awards nothing today.
    profile->UpdatePlayerCollectionList(7 + ToInt(_currentSurvivalCategoryType) - 1);
  }
  survivalCurrentCompetitorsLeft = 1;
  survivalModeCoinsPool = 0;
  currentSurvivalStage = 1;
  return true;
}

}  // namespace qr

/*
 * Picks the content table for the current league, mode and flag variant, and turns the player's
 * position into stage counts, round counts and reported ids. The constructor copies the tables in;
 * Awake applies the remote flags and then copies the chosen tutorial and league tables into the
 * currentActive members. Later lookups read those copies, so a change of league or flag shows
 * there after the matching setter has run again. The sums over the league ladder go through
 * Variant1, which ignores the flags, while rounds per stage come from the active copy. Mission ids
 * and the win percentage are built on these sums.
 */
#include "data/GameDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "data/GameManager.h"

namespace qr {

namespace {

// Exclusive upper bound of the ladder loops, which cast each integer from NewbieLeague upwards to
// a league; the played leagues must therefore be numbered without gaps.
constexpr int kLeagueCount = EnumCount<Enums::LeagueTypes>();

// The enum may hold any integer cast from the profile, so both ends are checked.
bool IsPlayedLeague(Enums::LeagueTypes league) {
  const int value = ToInt(league);
  return value >= ToInt(Enums::LeagueTypes::NewbieLeague) && value < kLeagueCount;
}

// An empty list has no element 0 to read, so the caller's fallback stands in for it.
int FirstOr(const SharedList<int>& list, int fallback) {
  return list.empty() ? fallback : list[0];
}

// Counts made of saved and content values are summed wide and kept within the int range: a
// save file or a table made in code may hold values near it.
int Saturated(long long value) {
  // The clamp runs in long long, before the narrowing cast: 3,000,000,000 becomes 2,147,483,647
  // instead of wrapping.
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

// Each leagues array is read by position, from None at 0 to GrandMaster at 6, so reordering the
// catalogue would silently swap leagues. The active tables are still unset here: Awake fills the
// tutorial and league ones, and SetCurrentSurvivalCategoryType has to fill currentSurvival before
// survival mode is prepared.
GameDatabase::GameDatabase(const ContentCatalogue& content, std::optional<RemoteFlags> flags)
    : tutorialModeStruct(content.tutorialModeStruct),
      tutorialModeWithTriviaStruct(content.tutorialModeWithTriviaStruct),
      noneLeague(content.leagues1[0]),
      newbieLeague(content.leagues1[1]),
      compotentLeague(content.leagues1[2]),
      skilledLeague(content.leagues1[3]),
      expertLeague(content.leagues1[4]),
      masterLeague(content.leagues1[5]),
      grandMasterLeague(content.leagues1[6]),
      noneLeague2(content.leagues2[0]),
      newbieLeague2(content.leagues2[1]),
      compotentLeague2(content.leagues2[2]),
      skilledLeague2(content.leagues2[3]),
      expertLeague2(content.leagues2[4]),
      masterLeague2(content.leagues2[5]),
      grandMasterLeague2(content.leagues2[6]),
      noneLeague3(content.leagues3[0]),
      newbieLeague3(content.leagues3[1]),
      compotentLeague3(content.leagues3[2]),
      skilledLeague3(content.leagues3[3]),
      expertLeague3(content.leagues3[4]),
      masterLeague3(content.leagues3[5]),
      grandMasterLeague3(content.leagues3[6]),
      survivalWorldPlacesStruct(content.survivalWorldPlacesStruct),
      bonusModeStruct(content.bonusModeStruct),
      _remoteFlags(flags) {
  _pictures = content.pictures;
  _names = content.names;
}

void GameDatabase::Awake() {
  // An object that does not get the instance slot stops here, with its flags still false and its
  // active tables unfilled.
  if (!ClaimInstance(*this)) return;
  if (_remoteFlags) {
    isBonusLevelFree = _remoteFlags->freeBonus;
    isTriviaOnTwo = _remoteFlags->triviaOnTwo;
    isTriviaOnThree = _remoteFlags->triviaOnThree;
    isTutorialWithTrivia = _remoteFlags->tutorialWithTrivia;
    isSidesReveal = _remoteFlags->sidesReveal;
  }
  // Both selections read the flags, so they must come after the copies above; run earlier, they
  // would pick tables as if the flags were false.
  SetCurrentActiveTutorialStruct();
  SetCurrentActiveTriviaStruct();
}

// ---- Content selection.

const LeagueStruct& GameDatabase::GetLeagueStructByEnum(Enums::LeagueTypes league) const {
  using L = Enums::LeagueTypes;
  // With both trivia flags set, the test order makes variant 2 win.
  const int variant = isTriviaOnTwo ? 2 : (isTriviaOnThree ? 3 : 1);
  // A league outside the played range becomes None and so ends in the default branch of its
  // variant.
  const L which = IsPlayedLeague(league) ? league : L::None;
  switch (variant) {
    case 2:
      switch (which) {
        case L::NewbieLeague:
          return newbieLeague2;
        case L::CompetentLeague:
          return compotentLeague2;
        case L::SkilledLeague:
          return skilledLeague2;
        case L::ExpertLeague:
          return expertLeague2;
        case L::MasterLeague:
          return masterLeague2;
        case L::GrandMasterLeague:
          return grandMasterLeague2;
        default:
          return noneLeague2;
      }
    case 3:
      switch (which) {
        case L::NewbieLeague:
          return newbieLeague3;
        case L::CompetentLeague:
          return compotentLeague3;
        case L::SkilledLeague:
          return skilledLeague3;
        case L::ExpertLeague:
          return expertLeague3;
        case L::MasterLeague:
          return masterLeague3;
        case L::GrandMasterLeague:
          return grandMasterLeague3;
        default:
          return noneLeague3;
      }
    default:
      return Variant1(which);
  }
}

// Ladder sums use this lookup so that they stay the same whichever variant is active. It does no
// range check of its own: an unplayed league yields the None table, and callers that need 0 test
// IsPlayedLeague first.
const LeagueStruct& GameDatabase::Variant1(Enums::LeagueTypes league) const {
  using L = Enums::LeagueTypes;
  switch (league) {
    case L::NewbieLeague:
      return newbieLeague;
    case L::CompetentLeague:
      return compotentLeague;
    case L::SkilledLeague:
      return skilledLeague;
    case L::ExpertLeague:
      return expertLeague;
    case L::MasterLeague:
      return masterLeague;
    case L::GrandMasterLeague:
      return grandMasterLeague;
    default:
      return noneLeague;
  }
}

// The profile's league takes precedence over _currentLeagueType. SetCurrentLeagueType therefore
// stores the new league in the profile before it reads maxStagesInCurrentLeague through here.
const LeagueStruct& GameDatabase::GetLeagueStruct() const {
  GameManager* profile = GameManager::Instance();
  const auto league = profile != nullptr
                          ? static_cast<Enums::LeagueTypes>(profile->GetCurrentLeauge())
                          : _currentLeagueType;
  return GetLeagueStructByEnum(league);
}

const LeagueStruct& GameDatabase::GetTutorialStructByABTestParamter() const {
  return isTutorialWithTrivia ? tutorialModeWithTriviaStruct : tutorialModeStruct;
}

void GameDatabase::SetCurrentActiveTutorialStruct() {
  currentActiveTutorialStruct = GetTutorialStructByABTestParamter();
}

// Copies the table, so it has to run again after _currentLeagueType or a trivia flag changes.
void GameDatabase::SetCurrentActiveTriviaStruct() {
  currentActiveTriviaStruct = GetLeagueStructByEnum(_currentLeagueType);
}

void GameDatabase::SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes category) {
  _currentSurvivalCategoryType = category;
  // Another category leaves the previous survival table in place.
  if (category == Enums::SurvivalModeCategoryTypes::WorldPlaces) {
    currentSurvival = survivalWorldPlacesStruct;
  }
}

// The result refers to a member, so its contents change when a setter puts another table there.
// Modes without their own case get the league table.
const LeagueStruct& GameDatabase::GetCurrentActiveGameStruct() const {
  switch (_currentModeType) {
    case Enums::ModesTypes::BonusMode:
      return bonusModeStruct;
    case Enums::ModesTypes::SurvivalMode:
      return currentSurvival;
    case Enums::ModesTypes::TutorialMode:
      return currentActiveTutorialStruct;
    default:
      return currentActiveTriviaStruct;
  }
}

Enums::SceneThemeTypes GameDatabase::GetCurrentStageThemeType() const {
  const LeagueStruct& table = GetCurrentActiveGameStruct();
  const auto& themes = table.themeTypesByStagesCount;
  if (themes.empty()) return Enums::SceneThemeTypes::Beach;
  int index = 0;
  // Stages count from 1 and themes from 0: stage 3 reads themes[2], or themes[0] if the list has
  // two entries. Other modes stay on the first theme.
  if (_currentModeType == Enums::ModesTypes::LeaguesMode) index = _currentLeagueStage - 1;
  // A stage past the theme list plays on the first theme, as the scene flow loads it.
  if (index < 0 || index >= themes.Count()) index = 0;
  return themes[static_cast<size_t>(index)];
}

// ---- Stage and round counting.

int GameDatabase::GetCurrentLeagueMaxStagesCount() const {
  return GetLeagueMaxStagesCount(_currentLeagueType);
}

int GameDatabase::GetLeagueMaxStagesCount(Enums::LeagueTypes league) const {
  if (!IsPlayedLeague(league)) return 0;
  return Variant1(league).StageCount();
}

// Gives the position in the whole ladder, current stage included: stage 2 of the third league,
// after leagues of 5 and 8 stages, is 15.
int GameDatabase::GetUntilCurrentLeagueStageCount() const {
  if (!IsPlayedLeague(_currentLeagueType)) return 0;
  long long stages = _currentLeagueStage;
  for (int l = ToInt(Enums::LeagueTypes::NewbieLeague); l < ToInt(_currentLeagueType); ++l) {
    stages += Variant1(static_cast<Enums::LeagueTypes>(l)).StageCount();
  }
  return Saturated(stages);
}

// In league mode this is the length of the whole ladder, not of the current league; it is the
// divisor of the win percentage.
int GameDatabase::GetModeMaxStagesCount() const {
  switch (_currentModeType) {
    case Enums::ModesTypes::BonusMode:
      return bonusModeStruct.StageCount();
    case Enums::ModesTypes::SurvivalMode:
      return currentSurvival.StageCount();
    case Enums::ModesTypes::LeaguesMode: {
      long long stages = 0;
      for (int l = ToInt(Enums::LeagueTypes::NewbieLeague); l < kLeagueCount; ++l) {
        stages += Variant1(static_cast<Enums::LeagueTypes>(l)).StageCount();
      }
      return Saturated(stages);
    }
    default:
      return 1;
  }
}

int GameDatabase::GetCurrentStageRoundsAmount() const {
  switch (_currentModeType) {
    case Enums::ModesTypes::LeaguesMode: {
      const auto& stages = currentActiveTriviaStruct.stagesAmountWithRounds;
      if (stages.empty()) return 0;
      // The clamp is needed because callers can ask while stage and table disagree:
      // InitializeLeagueFromSave sets the saved stage before the league's table is chosen, and
      // AdvanceLeague switches the league before the stage returns to 1.
      return stages[static_cast<size_t>(
          std::clamp(_currentLeagueStage - 1, 0, stages.Count() - 1))];
    }
    case Enums::ModesTypes::BonusMode:
    case Enums::ModesTypes::SurvivalMode:
    case Enums::ModesTypes::TutorialMode:
      return FirstOr(GetCurrentActiveGameStruct().stagesAmountWithRounds, 0);
    default:
      return 1;
  }
}

int GameDatabase::GetStageRoundsAmount(int stage) const {
  switch (_currentModeType) {
    case Enums::ModesTypes::LeaguesMode:
    case Enums::ModesTypes::BonusMode:
    case Enums::ModesTypes::SurvivalMode:
    case Enums::ModesTypes::TutorialMode: {
      const auto& stages = GetCurrentActiveGameStruct().stagesAmountWithRounds;
      // A stage past the table has 0 rounds here, whereas GetCurrentStageRoundsAmount gives the
      // last stage's count.
      if (stages.empty() || stage > stages.Count()) return 0;
      if (_currentModeType != Enums::ModesTypes::LeaguesMode) return stages[0];
      return stages[static_cast<size_t>(std::clamp(stage - 1, 0, stages.Count() - 1))];
    }
    default:
      return 1;
  }
}

// Adds the full rounds of earlier leagues to the progress in this one. With 20 rounds in the first
// league, round 3 of the second league's stage 2, after a stage of 4, gives 20 + 4 + 3 = 27.
int GameDatabase::GetCurrentLeagueRoundsCount(int currentRound) const {
  if (!IsPlayedLeague(_currentLeagueType)) return 0;
  long long rounds = GetCurrentRoundsCountByCurrentLeague(currentRound);
  for (int l = ToInt(Enums::LeagueTypes::NewbieLeague); l < ToInt(_currentLeagueType); ++l) {
    rounds += Variant1(static_cast<Enums::LeagueTypes>(l)).TotalRounds();
  }
  return Saturated(rounds);
}

int GameDatabase::GetCurrentRoundsCountByCurrentLeague(int currentRound) const {
  if (!IsPlayedLeague(_currentLeagueType)) return 0;
  const auto& stages = Variant1(_currentLeagueType).stagesAmountWithRounds;
  // Number of finished stages, held within the list so that begin() + before cannot pass its end.
  const int before = std::clamp(_currentLeagueStage - 1, 0, stages.Count());
  // The 0LL start value makes accumulate add in long long; a plain 0 would sum in int and could
  // overflow before Saturated sees the total.
  return Saturated(std::accumulate(stages.begin(), stages.begin() + before, 0LL) + currentRound);
}

// Length of one full playthrough, tutorial included; GetMissionID shifts its ids by this amount
// for each finished game.
int GameDatabase::GetMaxRoundCount() const {
  long long rounds = currentActiveTutorialStruct.TotalRounds();
  for (int l = ToInt(Enums::LeagueTypes::NewbieLeague); l < kLeagueCount; ++l) {
    rounds += Variant1(static_cast<Enums::LeagueTypes>(l)).TotalRounds();
  }
  return Saturated(rounds);
}

int GameDatabase::GetMaxRoundCountByLeague() const {
  return Variant1(_currentLeagueType).TotalRounds();
}

// The limit is set by SetCurrentLeagueType, so it must have run for the current league.
bool GameDatabase::GetIsCurrentlyLastStage() const {
  return _currentLeagueStage >= maxStagesInCurrentLeague;
}

bool GameDatabase::GetIsGiftTurn() const {
  return _currentLeagueStage % 2 != 0;
}

bool GameDatabase::GetIsShouldSpawnDefaultAIs() const {
  return _currentModeType == Enums::ModesTypes::LeaguesMode &&
         _currentLeagueType == Enums::LeagueTypes::NewbieLeague && _currentLeagueStage == 1;
}

// Share of the ladder still ahead: position 6 of 20 gives 100 - 25 = 75. A half goes to the even
// number, so position 2 of 8 gives 12.5, rounded to 12, and the result is 88.
int GameDatabase::GetPlayersStatisticsByLeagueStage() const {
  const int s = GetUntilCurrentLeagueStageCount();
  const int max = GetModeMaxStagesCount();
  // Position 0 means an unplayed league; the test on max also prevents a division by zero.
  if (s <= 0 || max <= 0) return 100;
  // Single precision as the design computes it; nearbyint rounds half to even.
  const float share = static_cast<float>(s - 1) / static_cast<float>(max) * 100.0f;
  // The position counts league stages while max follows the mode, so the share can exceed 100; the
  // clamp then gives 0.
  return std::clamp(100 - static_cast<int>(std::nearbyint(share)), 0, 100);
}

// ---- Identifiers.

int GameDatabase::GetMissionID(int currentRoundID) const {
  const GameManager* profile = GameManager::Instance();
  // Wide operands keep f * m from overflowing int before Saturated clamps the sum.
  const long long f = profile != nullptr ? profile->GetFinishedGameAmount() : 0;
  const long long m = GetMaxRoundCount();
  switch (_currentModeType) {
    case Enums::ModesTypes::LeaguesMode:
      // Example: with 3 tutorial rounds, m = 103, f = 2 and league round 27, the id is 3 + 27 +
      // 206 = 236. Bonus and survival then get 310 and 311, just past the rounds of that
      // playthrough.
      return Saturated(FirstOr(currentActiveTutorialStruct.stagesAmountWithRounds, 0) +
                       static_cast<long long>(GetCurrentLeagueRoundsCount(currentRoundID)) + f * m);
    case Enums::ModesTypes::BonusMode:
      return Saturated(m + f * m + 1);
    case Enums::ModesTypes::SurvivalMode:
      return Saturated(m + f * m + 2);
    case Enums::ModesTypes::TutorialMode:
      return currentRoundID;
    default:
      return 0;
  }
}

// Unlike GetCurrentActiveGameStruct, an unlisted mode gives null instead of the league table,
// which GetPictureID reports as -1.
const LeagueStruct* GameDatabase::PictureTableOfMode() const {
  switch (_currentModeType) {
    case Enums::ModesTypes::BonusMode:
      return &bonusModeStruct;
    case Enums::ModesTypes::LeaguesMode:
      return &currentActiveTriviaStruct;
    case Enums::ModesTypes::SurvivalMode:
      return &currentSurvival;
    case Enums::ModesTypes::TutorialMode:
      return &currentActiveTutorialStruct;
    default:
      return nullptr;
  }
}

int GameDatabase::GetPictureID(const PictureMaterial& zoomOutMaterial) const {
  const LeagueStruct* table = PictureTableOfMode();
  // A null material is refused before the search, so it cannot match an empty entry in the table.
  if (table == nullptr || zoomOutMaterial == nullptr) return -1;
  const auto& list = table->zoomOutMaterials.Items();
  const auto found = std::find(list.begin(), list.end(), zoomOutMaterial);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::string GameDatabase::GetCurrentLeagueTypeStringByMode() const {
  if (_currentModeType != Enums::ModesTypes::LeaguesMode) return "None";
  return std::string(EnumName(_currentLeagueType));
}

}  // namespace qr

/*
 * Holds the player's progress and cosmetics in memory and keeps two save files in step with them.
 * At Awake an existing file is read, repaired and copied into the fields, while an absent or
 * unreadable one is replaced by first-start values. Update methods change the fields first and
 * then pass a complete record to Write, so a save covers a whole file and not a single value.
 * Progress must be in place before cosmetics, because trophies restored with the cosmetics are
 * worked out from the league and the finished-game count. The league position is also handed to
 * GameDatabase, which in turn supplies picture and stage counts.
 */
#include "data/GameManager.h"

#include <algorithm>

#include "data/GameDatabase.h"
#include "data/ProfileResets.h"
#include "data/SaveDataRepair.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

// Coins and stars are held to these caps when loaded, when added to and when put in a record.
constexpr int kMaxCoins = 99999;
constexpr int kMaxStars = 999;
// The ownership lists in memory have these lengths whatever a file holds, because ApplyCosmetics
// passes each stored list through Resized.
constexpr int kColorCount = 9;
constexpr int kWalkAnimCount = 12;
constexpr int kModelCount = 14;
constexpr int kCollectionCount = 5;

// Owned walk animations of a new player: every other one, and the first two.
std::vector<bool> FirstStartWalkAnims() {
  return {true, true, false, true, false, true, false, true, false, true, false, true};
}

// Marks the lowest indexes as owned: count 14 with ownedCount 2 gives true at 0 and 1 and false at
// 2 to 13. An ownedCount above count fills the list and stops there.
std::vector<bool> OwnedFirst(int count, int ownedCount) {
  std::vector<bool> owned(static_cast<size_t>(count), false);
  for (int i = 0; i < ownedCount && i < count; ++i)
    owned[static_cast<size_t>(i)] = true;
  return owned;
}

// A new array of the profile's length filled from the stored one up to the shorter length.
std::vector<bool> Resized(const std::optional<std::vector<bool>>& stored, int length) {
  // Starting from all false means items the file does not know are unowned: 8 stored colours
  // loaded at length 9 leave index 8 false. A longer stored list is cut, and an absent one leaves
  // nothing owned.
  std::vector<bool> result(static_cast<size_t>(length), false);
  if (stored) {
    const size_t n = std::min(result.size(), stored->size());
    for (size_t i = 0; i < n; ++i)
      result[i] = (*stored)[i];
  }
  return result;
}

}  // namespace

// The ownership lists get their full first-start lengths here, so they can be indexed before a
// profile is loaded. No file is read until Awake.
GameManager::GameManager(Setup setup)
    : coinSprite(setup.store.coinSprite),
      coinsSprite(setup.store.coinsSprite),
      bonusLevelSprite(setup.store.bonusLevelSprite),
      colorsSprite(setup.store.colorsSprite),
      animationsSprite(setup.store.animationsSprite),
      storeIndexesNotToBeIncludedInRewards(setup.store.storeIndexesNotToBeIncludedInRewards),
      _files(setup.dataDir),
      _dataDirOverride(setup.dataDir),
      _characterOwnedColors(OwnedFirst(kColorCount, 1)),
      _characterOwnedWalkAnims(FirstStartWalkAnims()),
      _characterOwnedModels(OwnedFirst(kModelCount, 2)),
      _characterOwnedCollections(static_cast<size_t>(kCollectionCount), false) {
  for (const auto& item : setup.store.colors)
    storeItemColorSprites.push_back(item.picture);
  for (const auto& item : setup.store.animations)
    storeItemAnimSprites.push_back(item.picture);
  for (const auto& item : setup.store.models)
    storeItemModelsSprites.push_back(item.picture);
  _files.SetReadOnly(setup.readOnlyFiles);
}

void GameManager::Awake() {
  // An object that fails to claim the instance stops here with _persistHook still 0, so its
  // OnDestroy does no saving either.
  if (!ClaimInstance(*this)) return;
  if (_dataDirOverride.empty()) {
    // Assigning a new store replaces the flag the constructor set, so it is carried across by
    // hand. Without this a read-only profile could be written to.
    const bool readOnly = _files.ReadOnly();
    _files = SaveFileStore(GetEngine().Settings().dataDir);
    _files.SetReadOnly(readOnly);
  }
  // The callback captures this object, so OnDestroy has to remove it before the object goes away.
  _persistHook = GetEngine().AddFrameHook(FramePhase::Persist, [this](Engine&) { FlushSaves(); });
  GetSavedDataAtStart();
}

void GameManager::OnDestroy() {
  // Zero stands for no hook registered. Setting it back to zero below makes a second call do
  // nothing.
  if (_persistHook == 0) return;
  GetEngine().RemoveFrameHook(_persistHook);
  _persistHook = 0;
  // Saves still waiting for the end of the frame are written now, as the hook that would have
  // written them is gone.
  FlushSaves();
}

// ---- Loading and creating.

void GameManager::GetSavedDataAtStart() {
  if (const int removed = _files.RemoveStaleTemporaries({ShownAchievements::kFileName})) {
    LogInfo("data: removed {} temporary file(s) an interrupted save left in {}", removed,
            _files.DataDir().string());
  }
  if (_files.Exists(SaveFileStore::File::Progress)) {
    LoadPlayer();
  } else {
    CreatePlayerSave();
  }
  if (_files.Exists(SaveFileStore::File::Cosmetics)) {
    LoadPlayerCosmetics();
  } else {
    CreatePlayerCosmeticsSave();
  }
}

void GameManager::SetAsideUnreadable(SaveFileStore::File file, const std::string& why) {
  // Slot 0 is progress and slot 1 is cosmetics, the same order as in _saveErrors.
  _startedAfresh[file == SaveFileStore::File::Progress ? 0 : 1] = true;
  LogWarn("data: save file unreadable, starting it afresh: {}", why);
  // A failed move is only logged; the callers go on to create first-start values either way.
  Result<std::filesystem::path> moved = _files.MoveAside(file);
  if (!moved) {
    LogError("data: {}", moved.GetError().message);
  } else if (!_files.ReadOnly()) {
    LogWarn("data: the unreadable file is kept as {}", moved.Value().string());
  }
}

void GameManager::LoadPlayer() {
  // Pending updates must reach the disk before the read, or older values from the file would
  // replace newer ones in memory.
  FlushSaves();
  if (_files.Exists(SaveFileStore::File::Progress)) {
    SaveFileStore::ReadFault fault = SaveFileStore::ReadFault::None;
    Result<SaveData> data = _files.Read(SaveFileStore::File::Progress, &fault);
    // A file that cannot be opened may still hold a good profile, so it stays where it is and
    // saving is held. The player goes on with first-start values in memory.
    if (!data && fault == SaveFileStore::ReadFault::CannotOpen) {
      HoldSaving(SaveFileStore::File::Progress, data.GetError().message);
      CreatePlayerSave();
      return;
    }
    if (!data) {
      // The file has to be moved before CreatePlayerSave, whose write goes to the same path.
      SetAsideUnreadable(SaveFileStore::File::Progress, data.GetError().message);
      CreatePlayerSave();
      return;
    }
    SaveData progress = data.Value();
    // The repair changes the local copy and returns a description of what it altered, empty when
    // nothing was. The file is not rewritten here; the repaired values reach it with a later
    // progress save.
    if (const std::string repaired = SaveDataRepair::Progress(progress, GameDatabase::Instance());
        !repaired.empty()) {
      LogWarn("data: {}: values out of range, repaired: {}",
              _files.PathOf(SaveFileStore::File::Progress).string(), repaired);
    }
    ApplyProgress(progress);
  }
  // Also runs when there was no file, using the values already in memory. The early returns above
  // skip it because CreatePlayerSave does the same handover.
  HandLeaguePositionToCatalogue();
}

void GameManager::ApplyProgress(const SaveData& data) {
  _coins = std::clamp(data.coins, 0, kMaxCoins);
  _stars = std::clamp(data.stars, 0, kMaxStars);
  _completedStageIndex = data.stageIndexCompleted;
  // League numbers start at 1, so a stored 0 is taken as the first league.
  _leagueIndex = data.leagueIndex == 0 ? 1 : data.leagueIndex;
  const GameDatabase* catalogue = GameDatabase::Instance();
  const int bonusCount = catalogue != nullptr ? catalogue->bonusModeStruct.PictureCount() : 0;
  // With 5 pictures, 0 to 4 are kept and 5 or -1 becomes 0. Without a catalogue the count is 0, so
  // the result is 0 for any stored index.
  _bonusIndex = data.bonusIndex >= 0 && data.bonusIndex < bonusCount ? data.bonusIndex : 0;
  _currentLeagueSavedIndexes =
      data.currentLeagueSavedIndexes ? *data.currentLeagueSavedIndexes : std::vector<int>{};
  _isFirstLoad = data.isFirstLoad;
  _isNameAlreadyChanged = data.isNameAlreadyChanged;
  _freeModelPercentage = data.freeModelPercentage;
  _lastMissionID = data.lastMissionID;
  _finishedGameAmount = data.finishedGameAmount;
}

void GameManager::HandLeaguePositionToCatalogue() {
  if (GameDatabase* catalogue = GameDatabase::Instance()) {
    // Reading through GetCurrentLeauge first turns a league past the end into 1, so the catalogue
    // is not given one. The progress fields must be applied before this call.
    catalogue->InitializeLeagueFromSave(_completedStageIndex, GetCurrentLeauge());
  }
}

// Replaces all progress in memory, not only the file, so whatever the fields held before is lost.
void GameManager::CreatePlayerSave() {
  SaveData data;
  data.coins = 0;
  data.stars = 0;
  data.stageIndexCompleted = 0;
  data.leagueIndex = 1;
  data.bonusIndex = 0;
  data.currentLeagueSavedIndexes = std::vector<int32_t>{};
  data.freeModelPercentage = 0;
  data.lastMissionID = 0;
  data.finishedGameAmount = 0;
  data.isFirstLoad = true;
  data.isNameAlreadyChanged = false;
  Write(SaveFileStore::File::Progress, data);
  // What LoadPlayer would read back; applied from memory so that a write that failed still
  // leaves the first-start values in place.
  ApplyProgress(data);
  HandLeaguePositionToCatalogue();
}

void GameManager::LoadPlayerCosmetics() {
  FlushSaves();
  if (!_files.Exists(SaveFileStore::File::Cosmetics)) return;
  SaveFileStore::ReadFault fault = SaveFileStore::ReadFault::None;
  Result<SaveData> data = _files.Read(SaveFileStore::File::Cosmetics, &fault);
  if (!data && fault == SaveFileStore::ReadFault::CannotOpen) {
    HoldSaving(SaveFileStore::File::Cosmetics, data.GetError().message);
    CreatePlayerCosmeticsSave();
    return;
  }
  if (!data) {
    SetAsideUnreadable(SaveFileStore::File::Cosmetics, data.GetError().message);
    CreatePlayerCosmeticsSave();
    return;
  }
  SaveData cosmetics = data.Value();
  // The indexes must be brought into range before ApplyCosmetics, which copies the selected ones
  // unchecked.
  if (const std::string repaired = SaveDataRepair::Cosmetics(
          cosmetics, {.colors = kColorCount, .walkAnims = kWalkAnimCount, .models = kModelCount});
      !repaired.empty()) {
    LogWarn("data: {}: values out of range, repaired: {}",
            _files.PathOf(SaveFileStore::File::Cosmetics).string(), repaired);
  }
  ApplyCosmetics(cosmetics);
  const auto& stored = cosmetics.characterOwnedCollections;
  // Only places the file really stored are open to repair: a list of 3 gives 3, so items 0 to 2
  // can be restored, and a file without the list gives 0 and restores nothing.
  RepairCollections(stored ? std::min(static_cast<int>(stored->size()), kCollectionCount) : 0);
}

// The record carries the selected colour's index but not its value, so _characterCurrentColor is
// left as it was.
void GameManager::ApplyCosmetics(const SaveData& data) {
  _characterCurrentColorIndex = data.characterCurrentColorIndex;
  _characterCurrentWalkAnimIndex = data.characterCurrentWalkAnimIndex;
  _characterCurrentModelIndex = data.characterCurrentModelIndex;
  _characterOwnedColors = Resized(data.characterOwnedColors, kColorCount);
  _characterOwnedWalkAnims = Resized(data.characterOwnedWalkAnims, kWalkAnimCount);
  _characterOwnedModels = Resized(data.characterOwnedModels, kModelCount);
  _characterOwnedCollections = Resized(data.characterOwnedCollections, kCollectionCount);
  // A file without a name keeps the current one rather than showing an empty label.
  if (data.playerName) _playerName = *data.playerName;
  _isSound = data.isSound;
}

void GameManager::RepairCollections(int copiedCount) {
  // Collection items earned by the leagues already passed (every league below the current one,
  // or the whole ladder once it was finished); a file that lost them gets them back. Runs after
  // the name and sound setting are in place, so its saves write those as loaded.
  const int passedLeague =
      _finishedGameAmount > 0 ? EnumCount<Enums::LeagueTypes>() - 1 : _leagueIndex - 1;
  // In league 3 with no finished game, leagues 1 and 2 are passed, which gives items 0 and 1. In
  // league 1 the loop does not run.
  for (int league = 1; league <= passedLeague; ++league) {
    const int item = TrophyOfLeague(league);
    if (item < 0 || item >= copiedCount) continue;
    if (!_characterOwnedCollections[static_cast<size_t>(item)]) UpdatePlayerCollectionList(item);
  }
}

void GameManager::CreatePlayerCosmeticsSave() {
  SaveData data;
  data.characterCurrentColorIndex = 0;
  data.characterOwnedColors = OwnedFirst(8, 1);  // the 9th colour came later; loads resize
  data.characterCurrentWalkAnimIndex = 0;
  data.characterOwnedWalkAnims = FirstStartWalkAnims();
  data.characterCurrentModelIndex = 0;
  data.characterOwnedModels = OwnedFirst(kModelCount, 2);
  data.characterOwnedCollections = std::vector<bool>(static_cast<size_t>(kCollectionCount), false);
  data.playerName = "You";
  data.isSound = true;
  Write(SaveFileStore::File::Cosmetics, data);
  ApplyCosmetics(data);
  // Matters when only the cosmetics were lost: the surviving progress still shows which leagues
  // were passed, and their trophies come back. A new player is in league 1 and gets none.
  RepairCollections(kCollectionCount);
}

void GameManager::ResetSavedData() {
  // A reset is the player's choice: files held at start are written over now.
  FlushSaves();
  _savingHeld = {};
  // Progress has to come first. Creating the cosmetics restores trophies from the league and
  // finished-game fields, so the reverse order would give the old profile's trophies back to the
  // reset one.
  for (auto file : {SaveFileStore::File::Progress, SaveFileStore::File::Cosmetics}) {
    _saveErrors[file == SaveFileStore::File::Progress ? 0 : 1].clear();
    // A file that cannot be deleted is still replaced by the write that follows; when that
    // fails too, SaveError says why.
    (void)_files.Delete(file);
    if (file == SaveFileStore::File::Progress) CreatePlayerSave();
    if (file == SaveFileStore::File::Cosmetics) CreatePlayerCosmeticsSave();
  }
  if (!_shownAchievements) _shownAchievements.emplace(_files.DataDir(), _files.ReadOnly());
  _shownAchievements->Clear();
  // Raised once both parts of the profile hold first-start values, so handlers that read them see
  // the reset state.
  if (const ProfileResets* resets = GetEngine().GetService<ProfileResets>()) resets->reset.Raise();
  _isJustFinishedLeague = false;
  _isNameAlreadyChanged = false;
  // This flag and the round below are in neither save file, so creating the files anew does not
  // clear them.
  isGiftRecieved = false;
  losePrematureHighestRound = 0;
  if (GameDatabase* catalogue = GameDatabase::Instance()) {
    catalogue->SetCurrentLeagueStage(1);
    catalogue->currentSurvivalStage = 1;
  }
  // The scene change comes last so that the menu opens on the reset profile and catalogue.
  if (mainMenuLoader) {
    mainMenuLoader();
  } else if (Scenes().IsRegistered("MainMenu")) {
    Scenes().LoadScene("MainMenu");
  }
}

bool GameManager::MarkAchievementShown(std::string_view name) {
  // Takes the folder and read-only flag that _files has at this moment, so the first use must come
  // after Awake, which may replace _files.
  if (!_shownAchievements) _shownAchievements.emplace(_files.DataDir(), _files.ReadOnly());
  return _shownAchievements->MarkShown(name);
}

// ---- Saving.

SaveData GameManager::ProgressRecord() const {
  SaveData data;
  // Clamped again so that the stored number is in range whichever update set the field.
  data.coins = std::clamp(_coins, 0, kMaxCoins);
  data.stars = std::clamp(_stars, 0, kMaxStars);
  data.stageIndexCompleted = _completedStageIndex;
  data.leagueIndex = _leagueIndex;
  data.bonusIndex = _bonusIndex;
  data.currentLeagueSavedIndexes = _currentLeagueSavedIndexes;
  data.isFirstLoad = _isFirstLoad;
  data.isNameAlreadyChanged = _isNameAlreadyChanged;
  data.freeModelPercentage = _freeModelPercentage;
  data.lastMissionID = _lastMissionID;
  data.finishedGameAmount = _finishedGameAmount;
  return data;
}

SaveData GameManager::CosmeticsRecord() const {
  SaveData data;
  data.characterCurrentColorIndex = _characterCurrentColorIndex;
  data.characterOwnedColors = _characterOwnedColors;
  data.characterCurrentWalkAnimIndex = _characterCurrentWalkAnimIndex;
  data.characterOwnedWalkAnims = _characterOwnedWalkAnims;
  data.characterCurrentModelIndex = _characterCurrentModelIndex;
  data.characterOwnedModels = _characterOwnedModels;
  data.characterOwnedCollections = _characterOwnedCollections;
  data.playerName = _playerName;
  data.isSound = _isSound;
  return data;
}

// The record is copied at the time of the call, so a field changed afterwards needs another save
// call to reach the file.
void GameManager::SavePlayer() {
  Write(SaveFileStore::File::Progress, ProgressRecord());
}

void GameManager::SavePlayerCosmetics() {
  Write(SaveFileStore::File::Cosmetics, CosmeticsRecord());
}

// ---- Updates.

void GameManager::ReportLevelUp(int level) {
  if (levelUpReporter) levelUpReporter(level);
}

void GameManager::AddPlayerCoins(int addCoins) {
  // The sum is made in long long so that a large amount cannot overflow int before the clamp:
  // 99990 plus 50 gives 100040, stored as 99999.
  _coins = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(_coins) + addCoins, 0, kMaxCoins));
  SavePlayer();
}

void GameManager::RemovePlayerCoins(int removeCoins) {
  // Stops at 0 and does not report a shortfall: removing 50 from 30 leaves 0. Callers must check
  // the price against GetCoins beforehand.
  _coins = static_cast<int>(std::max<long long>(static_cast<long long>(_coins) - removeCoins, 0));
  SavePlayer();
}

void GameManager::AddPlayerStars(int addStars) {
  _stars = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(_stars) + addStars, 0, kMaxStars));
  SavePlayer();
}

void GameManager::UpdatePlayerCompletedStageIndex(int completedStage) {
  _completedStageIndex = completedStage;
  SavePlayer();
  const GameDatabase* catalogue = GameDatabase::Instance();
  const int overall = catalogue != nullptr ? catalogue->GetUntilCurrentLeagueStageCount() : 0;
  // The level is the catalogue's stage count plus one, or the bare count when the stage is 0: with
  // a count of 12, stage 3 reports 13 and stage 0 reports 12.
  ReportLevelUp(overall + (completedStage != 0 ? 1 : 0));
}

// Stores the number as given; one past the last league stays in the field until GetCurrentLeauge
// sets it to 1.
void GameManager::UpdatePlayerLeagueType(int leagueType) {
  _leagueIndex = leagueType;
  SavePlayer();
}

void GameManager::UpdatePlayerCurrentBonusIndex() {
  const GameDatabase* catalogue = GameDatabase::Instance();
  const int count = catalogue != nullptr ? catalogue->bonusModeStruct.PictureCount() : 0;
  _bonusIndex += 1;
  // Wraps after the last picture: with 5 pictures, 4 is followed by 0. A count of 0 also gives 0.
  if (_bonusIndex >= count) _bonusIndex = 0;
  SavePlayer();
}

void GameManager::UpdatePlayerCurrentLeagueIndexes(const std::vector<int>& indexesList) {
  _currentLeagueSavedIndexes.clear();
  if (!indexesList.empty()) _currentLeagueSavedIndexes = indexesList;
  SavePlayer();
}

void GameManager::UpdatePlayerIsFirstLoad(bool isFirst) {
  _isFirstLoad = isFirst;
  SavePlayer();
  // Level 1 is reported whichever value the flag is given.
  ReportLevelUp(1);
}

void GameManager::UpdateIsPlayerNameAlreadyChanged(bool isTrue) {
  _isNameAlreadyChanged = isTrue;
  SavePlayer();
}

void GameManager::UpdatePlayerFreeModelPercentage() {
  // Runs 25, 50, 75 and then 0. The value 100 is never stored, so a full meter shows only as the
  // return to 0.
  _freeModelPercentage += 25;
  if (_freeModelPercentage >= 100) _freeModelPercentage = 0;
  SavePlayer();
}

void GameManager::UpdateLastMissionID(int id) {
  _lastMissionID = id;
  SavePlayer();
}

void GameManager::UpdateFinishedGameAmountByOne() {
  // Limiting the old value to one below the maximum before adding keeps the count at the maximum
  // once reached and avoids overflow. Any count above 0 makes RepairCollections treat the whole
  // ladder as passed.
  _finishedGameAmount = std::min(_finishedGameAmount, SaveDataRepair::kMaxFinishedGames - 1) + 1;
  SavePlayer();
}

void GameManager::UpdatePlayerCurrentColorAndIndex(int index, glm::u8vec4 color) {
  _characterCurrentColorIndex = index;
  // Only the index goes into the cosmetics record; the colour value lasts for this run, so it has
  // to be set again after a restart.
  _characterCurrentColor = color;
  SavePlayerCosmetics();
}

void GameManager::UpdatePlayerCurrentColor(glm::u8vec4 color) {
  _characterCurrentColor = color;
}

// Both references must be to this object's own fields, because the save reads the fields and not
// these arguments. An item already owned leaves the selection alone, though the file is still
// saved.
void GameManager::OwnAndSelect(std::vector<bool>& owned, int& selected, int index) {
  if (index < 0 || index >= static_cast<int>(owned.size())) return;
  if (!owned[static_cast<size_t>(index)]) {
    owned[static_cast<size_t>(index)] = true;
    selected = index;
  }
  SavePlayerCosmetics();
}

void GameManager::UpdatePlayerColorList(int index) {
  OwnAndSelect(_characterOwnedColors, _characterCurrentColorIndex, index);
}

void GameManager::UpdatePlayerWalkAnimList(int index) {
  OwnAndSelect(_characterOwnedWalkAnims, _characterCurrentWalkAnimIndex, index);
}

void GameManager::UpdatePlayerModelList(int index) {
  OwnAndSelect(_characterOwnedModels, _characterCurrentModelIndex, index);
}

// Selects without touching ownership. The index is stored as given, so the caller must pass a
// valid one; the same holds for UpdatePlayerCurrentModel.
void GameManager::UpdatePlayerCurrentWalkAnim(int index) {
  _characterCurrentWalkAnimIndex = index;
  SavePlayerCosmetics();
}

void GameManager::UpdatePlayerCurrentModel(int index) {
  _characterCurrentModelIndex = index;
  SavePlayerCosmetics();
}

void GameManager::UpdatePlayerCollectionList(int index) {
  // This is where a league without a shelf place awards nothing: league 6 gives item 5, while the
  // five places are 0 to 4.
  if (index < 0 || index >= static_cast<int>(_characterOwnedCollections.size())) return;
  _characterOwnedCollections[static_cast<size_t>(index)] = true;
  SavePlayerCosmetics();
}

void GameManager::UpdatePlayerName(const std::string& name) {
  _playerName = name;
  SavePlayerCosmetics();
}

void GameManager::UpdateIsSoundActive(bool sound) {
  _isSound = sound;
  SavePlayerCosmetics();
}

void GameManager::TryRaiseLosePrematureHighestRound(int round) {
  const GameDatabase* catalogue = GameDatabase::Instance();
  if (catalogue == nullptr) return;
  // The round is turned into a mission id before comparing, and the value only rises here: after
  // 7, an id of 4 leaves 7.
  losePrematureHighestRound = std::max(losePrematureHighestRound, catalogue->GetMissionID(round));
}

// ---- Reads.

int GameManager::GetCurrentLeauge() {
  if (_leagueIndex < EnumCount<Enums::LeagueTypes>()) return _leagueIndex;
  _leagueIndex = 1;
  return 1;
}

int GameManager::GetPreviousLeague() const {
  const int previous = _leagueIndex - 1;
  // The ladder is circular: league 4 gives 3, while league 1 gives the last league.
  return previous <= 0 ? EnumCount<Enums::LeagueTypes>() - 1 : previous;
}

float GameManager::GetLeaguePercent01() const {
  const GameDatabase* catalogue = GameDatabase::Instance();
  const int max = catalogue != nullptr ? catalogue->maxStagesInCurrentLeague : 0;
  // Covers both a missing catalogue and a league without stages, and keeps the division from
  // having a zero divisor.
  if (max <= 0) return 0.0f;
  // Stage 3 of 12 gives 0.25. The result is not clamped, so a completed stage above the maximum
  // gives more than 1.
  return static_cast<float>(_completedStageIndex) / static_cast<float>(max);
}

}  // namespace qr

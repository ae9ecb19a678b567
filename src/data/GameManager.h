#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "data/RewardStruct.h"
#include "data/SaveData.h"
#include "data/SaveFileStore.h"
#include "data/ShownAchievements.h"
#include "data/StoreCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace qr {

// The player profile and its two save files, and the gift economy that draws on it. One per
// application, kept across scene loads; it loads the profile at creation (GameDatabase must
// exist by then) and is the only writer of the save files. An update made during a frame is
// written at the frame's end (several updates of one frame in one write per file); one made
// outside a frame is written at once. Either way it is on disk before the next frame's input.
class GameManager : public Component, public SingleInstance<GameManager> {
 public:
  using SaveData = qr::SaveData;

  struct Setup {
    // Gift pictures, per-item pictures and the ids never given as gifts.
    StoreCatalogue store;
    // Where the save files live; empty: the engine's data folder.
    std::filesystem::path dataDir;
    // Read and apply the files but never write, delete or move them (showing a profile).
    bool readOnlyFiles = false;
  };

  explicit GameManager(Setup setup);

  void Awake() override;
  void OnDestroy() override;

  // ---- Hooks the application sets (the data layer knows neither analytics nor scene flow).
  // Reports a level-up to analytics with its level number.
  std::function<void(int levelID)> levelUpReporter;
  // Goes to the main menu after a reset; unset: loads the scene "MainMenu" if it is registered.
  std::function<void()> mainMenuLoader;

  // ---- Scene object fields.
  PictureSprite coinSprite;
  PictureSprite coinsSprite;
  PictureSprite bonusLevelSprite;
  PictureSprite colorsSprite;
  PictureSprite animationsSprite;
  std::vector<PictureSprite> storeItemColorSprites;
  std::vector<PictureSprite> storeItemAnimSprites;
  std::vector<PictureSprite> storeItemModelsSprites;
  std::vector<int> storeIndexesNotToBeIncludedInRewards;  // flat store-item ids
  bool isGiftRecieved = false;
  int losePrematureHighestRound = 0;  // highest mission id lost at since start; never saved

  // ---- Loading and creating.
  void GetSavedDataAtStart();
  void LoadPlayer();
  void CreatePlayerSave();
  void LoadPlayerCosmetics();
  void CreatePlayerCosmeticsSave();
  // The menu's reset button: both files back to their first-start values, then the main menu.
  void ResetSavedData();
  void SavePlayer();
  void SavePlayerCosmetics();
  // Writes now what this frame's updates asked to save (the end of the frame does it too).
  void FlushSaves();

  // ---- Updates (each writes its file; see the operation for which).
  void AddPlayerCoins(int addCoins);
  void RemovePlayerCoins(int removeCoins);
  void AddPlayerStars(int addStars);
  void UpdatePlayerCompletedStageIndex(int completedStage);
  void UpdatePlayerLeagueType(int leagueType);
  void UpdatePlayerCurrentBonusIndex();
  void UpdatePlayerCurrentLeagueIndexes(const std::vector<int>& indexesList);
  void UpdatePlayerIsFirstLoad(bool isFirst);
  void UpdateIsPlayerNameAlreadyChanged(bool isTrue);
  void UpdatePlayerFreeModelPercentage();
  void UpdateLastMissionID(int id);
  void UpdateFinishedGameAmountByOne();
  void UpdatePlayerCurrentColorAndIndex(int index, glm::u8vec4 color);
  void UpdatePlayerCurrentColor(glm::u8vec4 color);  // not saved
  void UpdatePlayerColorList(int index);
  void UpdatePlayerWalkAnimList(int index);
  void UpdatePlayerModelList(int index);
  void UpdatePlayerCurrentWalkAnim(int index);
  void UpdatePlayerCurrentModel(int index);
  void UpdatePlayerCollectionList(int index);
  // The collection item that finishing league `league` awards: the shelf holds one trophy per
  // league from NewbieLeague (1, item 0) on, so league L gives item L - 1; a league without a
  // shelf place gives an index beyond it, which awards nothing. Both the live award and the
  // repair at load go through this, so they cannot disagree.
  [[nodiscard]] static constexpr int TrophyOfLeague(int league) { return league - 1; }
  void UpdatePlayerName(const std::string& name);
  void UpdateIsSoundActive(bool sound);
  void UpdateIsJustFinishedLeague(bool value) { _isJustFinishedLeague = value; }
  void UpdateIsStoreNotificationButton(bool value) { _isStoreNotificationButton = value; }
  void UpdateIsCollectionNotificationButton(bool value) { _isCollectionNotificationButton = value; }
  void UpdateIsSurvivalNotificationButton(bool value) { _isSurvivalNotificationButton = value; }
  void UpdatePlayerStoreItemByItemID(int itemID);
  void TryRaiseLosePrematureHighestRound(int round);

  // ---- Reads.
  [[nodiscard]] int GetCoins() const { return _coins; }
  [[nodiscard]] int GetStars() const { return _stars; }
  [[nodiscard]] int GetCompletedStage() const { return _completedStageIndex; }
  [[nodiscard]] const std::vector<int>& GetCurrentLeagueIndexes() const {
    return _currentLeagueSavedIndexes;
  }
  [[nodiscard]] int GetCurrentBonusIndex() const { return _bonusIndex; }
  [[nodiscard]] bool GetIsFirstLoad() const { return _isFirstLoad; }
  [[nodiscard]] bool GetIsNameAlreadyChanged() const { return _isNameAlreadyChanged; }
  [[nodiscard]] int GetFreeModelPercentage() const { return _freeModelPercentage; }
  [[nodiscard]] int GetCurrentColorIndex() const { return _characterCurrentColorIndex; }
  [[nodiscard]] glm::u8vec4 GetCurrentColor() const { return _characterCurrentColor; }
  [[nodiscard]] const std::vector<bool>& GetOwnedColors() const { return _characterOwnedColors; }
  [[nodiscard]] int GetCurrentWalkAnimIndex() const { return _characterCurrentWalkAnimIndex; }
  [[nodiscard]] const std::vector<bool>& GetOwnedWalkAnims() const {
    return _characterOwnedWalkAnims;
  }
  [[nodiscard]] int GetCurrentModelIndex() const { return _characterCurrentModelIndex; }
  [[nodiscard]] const std::vector<bool>& GetOwnedModels() const { return _characterOwnedModels; }
  [[nodiscard]] const std::vector<bool>& GetOwnedCollections() const {
    return _characterOwnedCollections;
  }
  [[nodiscard]] const std::string& GetPlayerName() const { return _playerName; }
  [[nodiscard]] bool GetisSoundActive() const { return _isSound; }
  [[nodiscard]] bool GetIsJustFinishedLeague() const { return _isJustFinishedLeague; }
  [[nodiscard]] bool GetIsStoreNotificationButton() const { return _isStoreNotificationButton; }
  [[nodiscard]] bool GetIsCollectionNotificationButton() const {
    return _isCollectionNotificationButton;
  }
  [[nodiscard]] bool GetIsSurvivalNotificationButton() const {
    return _isSurvivalNotificationButton;
  }
  [[nodiscard]] int GetLastMissionID() const { return _lastMissionID; }
  [[nodiscard]] int GetFinishedGameAmount() const { return _finishedGameAmount; }
  // The league, 1..6; a stored value of 7 or more is set to 1 here (and saved with the next
  // progress write).
  [[nodiscard]] int GetCurrentLeauge();
  [[nodiscard]] int GetPreviousLeague() const;
  [[nodiscard]] float GetLeaguePercent01() const;
  // The stored league as it is, without the repair GetCurrentLeauge makes.
  [[nodiscard]] int LeagueIndex() const { return _leagueIndex; }

  // ---- Rewards and unlocks (flat store-item ids: colours, then walk animations, then models).
  [[nodiscard]] int GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes itemType,
                                                      int excludedItemID);
  [[nodiscard]] RewardStruct GetModelReward(int excludedItemID);
  // The eight roulette slots in slot order.
  [[nodiscard]] std::vector<RewardStruct> GetGiftRewards(bool withDoubleCoins);
  [[nodiscard]] int GetActualItemIDByEnum(int itemID, Enums::StoreItemTypes itemType) const;

  [[nodiscard]] const SaveFileStore& Files() const { return _files; }
  // Why the last write (or the reset's delete) of `file` failed; empty when it went through.
  [[nodiscard]] const std::string& SaveError(SaveFileStore::File file) const;
  // True when `file` could not be opened at start: it is left alone and never written this run.
  [[nodiscard]] bool SavingHeld(SaveFileStore::File file) const;
  // True when `file` existed at start but did not read (damaged, or could not be opened), so
  // the profile took first-start values for its part.
  [[nodiscard]] bool StartedAfresh(SaveFileStore::File file) const;

  // The achievement badges shown to this profile (once each, kept beside the save files).
  // Notes `name` (an AchievementsTypes name) as shown; true when it had not been before.
  bool MarkAchievementShown(std::string_view name);

 private:
  [[nodiscard]] SaveData ProgressRecord() const;
  [[nodiscard]] SaveData CosmeticsRecord() const;
  void ApplyProgress(const SaveData& data);
  void ApplyCosmetics(const SaveData& data);
  void HandLeaguePositionToCatalogue();
  void RepairCollections(int copiedCount);
  // Writes a save file; a failure is logged once per different error, the player told once,
  // and the next save tries again.
  void Write(SaveFileStore::File file, const SaveData& data);
  void NoteWritten(SaveFileStore::File file, Status written);
  void NoteSaveFailure(SaveFileStore::File file, std::string message);
  // A save file that exists but cannot be opened: reported, left alone, never written this run.
  void HoldSaving(SaveFileStore::File file, const std::string& why);
  void TellPlayer(std::string_view text);
  // Moves an unreadable file aside and says so in the log.
  void SetAsideUnreadable(SaveFileStore::File file, const std::string& why);
  void ReportLevelUp(int level);
  // Owns and selects item `index` of `owned` when it is not yet owned; writes the cosmetics
  // file when the index is in range.
  void OwnAndSelect(std::vector<bool>& owned, int& selected, int index);
  [[nodiscard]] RewardStruct ItemReward(int flatId) const;
  [[nodiscard]] RewardStruct CoinReward(int coins) const;

  SaveFileStore _files;
  std::filesystem::path _dataDirOverride;
  // Read from the data folder on first use.
  std::optional<ShownAchievements> _shownAchievements;
  // Per file (progress, cosmetics): the last write's error, and whether saving is held.
  std::array<std::string, 2> _saveErrors;
  std::array<bool, 2> _savingHeld{};
  std::array<bool, 2> _startedAfresh{};
  bool _toldCannotOpen = false;
  // The latest record of each file asked for during this frame, written at its end.
  std::array<std::optional<SaveData>, 2> _pendingSaves;
  int _persistHook = 0;

  int _coins = 0;
  int _stars = 0;
  int _completedStageIndex = 0;
  int _leagueIndex = 1;
  int _bonusIndex = 0;
  int _characterCurrentColorIndex = 0;
  glm::u8vec4 _characterCurrentColor{255, 210, 0, 255};
  std::vector<bool> _characterOwnedColors;
  int _characterCurrentWalkAnimIndex = 0;
  std::vector<bool> _characterOwnedWalkAnims;
  int _characterCurrentModelIndex = 0;
  std::vector<bool> _characterOwnedModels;
  std::vector<int> _currentLeagueSavedIndexes;
  std::vector<bool> _characterOwnedCollections;
  bool _isFirstLoad = true;
  bool _isNameAlreadyChanged = false;
  std::string _playerName = "You";
  bool _isSound = true;
  int _freeModelPercentage = 0;
  int _lastMissionID = 0;
  int _finishedGameAmount = 0;
  bool _isJustFinishedLeague = false;
  bool _isStoreNotificationButton = false;
  bool _isCollectionNotificationButton = false;
  bool _isSurvivalNotificationButton = false;
};

}  // namespace qr

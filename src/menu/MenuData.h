#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "data/Enums.h"

namespace qr {

class UnlocksManager;

// What the menus read and change of the profile (GameManager) and the catalogue
// (GameDatabase), through their single instances. Kept apart from the data headers because
// those name their pictures with an alias the interface headers use for their own picture
// type; the menus' interface code includes this instead. Every read has a neutral answer
// when the instance is missing, and every change is skipped then (the menus' silent guards).
class MenuData {
 public:
  // ---- Profile.
  [[nodiscard]] static bool HasProfile();
  [[nodiscard]] static bool IsFirstLoad();
  [[nodiscard]] static bool IsNameAlreadyChanged();
  static void SetIsNameAlreadyChanged(bool value);
  [[nodiscard]] static std::string PlayerName();
  static void SetPlayerName(const std::string& name);
  [[nodiscard]] static bool IsStoreNotification();
  static void SetIsStoreNotification(bool value);
  [[nodiscard]] static bool IsCollectionNotification();
  static void SetIsCollectionNotification(bool value);
  [[nodiscard]] static bool IsSurvivalNotification();
  static void SetIsSurvivalNotification(bool value);
  [[nodiscard]] static bool IsJustFinishedLeague();
  static void SetIsJustFinishedLeague(bool value);
  // League number 1..6 (GameManager.GetCurrentLeauge); 1 without a profile.
  [[nodiscard]] static int CurrentLeague();
  [[nodiscard]] static int PreviousLeague();
  [[nodiscard]] static float LeaguePercent01();
  [[nodiscard]] static int Coins();
  [[nodiscard]] static int Stars();
  static void AddCoins(int coins);
  static void RemoveCoins(int coins);
  [[nodiscard]] static int CompletedStage();
  static void SetCompletedStage(int stageIndex);
  static void SetLeague(int league);
  [[nodiscard]] static int LastMissionID();
  [[nodiscard]] static bool IsSoundActive();
  static void SetIsSoundActive(bool value);
  static void ResetSavedData();
  // Whether the profile still has a model to give (GetModelReward(-1) is a model).
  [[nodiscard]] static bool IsModelRewardOffered();

  // ---- Cosmetics.
  [[nodiscard]] static int CurrentColorIndex();
  [[nodiscard]] static int CurrentWalkAnimIndex();
  [[nodiscard]] static int CurrentModelIndex();
  [[nodiscard]] static glm::vec4 CurrentColor();  // RGBA 0..1
  [[nodiscard]] static std::vector<bool> OwnedItems(Enums::StoreItemTypes type);
  [[nodiscard]] static std::vector<bool> OwnedCollections();
  static void UpdatePlayerCurrentColor(const glm::u8vec4& color);
  static void UpdatePlayerCurrentColorAndIndex(int index, const glm::u8vec4& color);
  static void UpdatePlayerCurrentWalkAnim(int index);
  static void UpdatePlayerCurrentModel(int index);
  // Marks item `index` of its kind owned (colour, walk animation or model list).
  static void BuyItem(Enums::StoreItemTypes type, int index);

  // ---- Catalogue.
  [[nodiscard]] static bool HasDatabase();
  [[nodiscard]] static int CurrentLeagueStage();
  // The theme of the current league stage in the active league table; Beach when the table's
  // theme list is empty or shorter.
  [[nodiscard]] static Enums::SceneThemeTypes MenuSceneTheme();
  [[nodiscard]] static int UntilCurrentLeagueStageCount();
  [[nodiscard]] static int LeagueStageCount(int league);
  static void UpdateDatabaseFromSave();
  // False without a catalogue.
  [[nodiscard]] static bool SetCurrentSurvivalCategoryType(
      Enums::SurvivalModeCategoryTypes category);
  // Puts the catalogue at the start of `league` (the debug inputs).
  static void InitializeLeagueFromSave(int finishedStage, int league);

  // UnlocksManager.GetIsObjectUnlocked; false without a manager.
  [[nodiscard]] static bool IsObjectUnlocked(const UnlocksManager* manager, int leagueRequired);
};

}  // namespace qr

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qr {

// The record each save file holds, member for member as the files store it (class
// "GameManager+SaveData"). Each file holds a whole record; the members that belong to the other
// file keep the initial values below. Arrays and the list may be absent (null) in files written
// elsewhere; the profile load treats a missing array as all false.
struct SaveData {
  int32_t coins = 0;
  int32_t stars = 0;
  int32_t stageIndexCompleted = 0;
  int32_t leagueIndex = 1;
  int32_t bonusIndex = 0;
  int32_t characterCurrentColorIndex = 0;
  std::optional<std::vector<bool>> characterOwnedColors = std::vector<bool>(8, false);
  int32_t characterCurrentWalkAnimIndex = 0;
  std::optional<std::vector<bool>> characterOwnedWalkAnims = std::vector<bool>(12, false);
  int32_t characterCurrentModelIndex = 0;
  std::optional<std::vector<bool>> characterOwnedModels = std::vector<bool>(14, false);
  std::optional<std::vector<int32_t>> currentLeagueSavedIndexes = std::vector<int32_t>{};
  std::optional<std::vector<bool>> characterOwnedCollections = std::vector<bool>(5, false);
  bool isFirstLoad = false;
  bool isNameAlreadyChanged = false;
  std::optional<std::string> playerName;  // absent until filled
  bool isSound = false;
  int32_t freeModelPercentage = 0;
  int32_t lastMissionID = 0;
  int32_t finishedGameAmount = 0;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace qr

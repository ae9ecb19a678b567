/*
 * Turns match results and answer times into achievements, each registered at most once per
 * component. Both UpdateAchievement overloads decide what is due and hand it to
 * TryRegisterAchievement, which sets the flag IsUnlocked reads and shows a badge if the profile
 * reports it as new. Badge sprites are loaded when the first badge is due and are then looked up
 * by enum value.
 */
#include "match/AchievementManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/PictureLibrary.h"

namespace qr {

using Achievements = Enums::AchievementsTypes;
using Progress = Enums::AchievementsProgressTypes;

namespace {

// Checked before an enum value is used as an index, since one outside the range would read past
// unlockedAchievements.
[[nodiscard]] bool InRange(Achievements type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < AchievementManager::kAchievementsCount;
}

}  // namespace

void AchievementManager::EnsureBadges() {
  if (!gameBadgesAchievementsSprites.empty()) return;
  GameDatabase* database = GameDatabase::Instance();
  PictureLibrary* pictures = database ? database->Pictures().get() : nullptr;
  if (!pictures) return;
  for (int i = 0; i < kAchievementsCount; ++i) {
    std::string name(EnumName(static_cast<Achievements>(i)));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto picture = pictures->Get("badges/achievement-" + name + ".png");
    if (picture && picture.Value() && pictures->EnsureLoaded(*picture.Value())) {
      gameBadgesAchievementsSprites.push_back(Sprite::FromTexture(picture.Value()));
    } else {
      // An empty sprite holds the place of a missing picture, so each later badge keeps the index
      // of its enum value.
      gameBadgesAchievementsSprites.emplace_back();
    }
  }
}

void AchievementManager::TryRegisterAchievement(Achievements achievementType) {
  if (!InRange(achievementType)) return;
  const auto index = static_cast<size_t>(achievementType);
  if (unlockedAchievements[index]) return;
  unlockedAchievements[index] = true;
  GameManager* profile = GameManager::Instance();
  // The flag is already set here, so without a profile the achievement still counts for this
  // match, only without a badge.
  if (!profile || !profile->MarkAchievementShown(EnumName(achievementType))) return;
  EnsureBadges();
  if (showBadge && index < gameBadgesAchievementsSprites.size() &&
      gameBadgesAchievementsSprites[index]) {
    showBadge(gameBadgesAchievementsSprites[index]);
  }
}

void AchievementManager::UpdateAchievement(Progress achievementProgressType) {
  switch (achievementProgressType) {
    case Progress::OnWin:
      ++winCount;
      loseCount = 0;
      TryRegisterAchievement(Achievements::FirstWin);
      // Win, win, loss, win leaves winCount at 1; three wins running bring it to 3. Further wins
      // ask again and stop at the flag.
      if (winCount >= kWinsInARow) TryRegisterAchievement(Achievements::ThreeInARow);
      break;
    case Progress::OnLose:
      winCount = 0;
      ++loseCount;
      TryRegisterAchievement(Achievements::FirstLose);
      break;
    case Progress::OnTimePassFromPictureStart:
      break;
  }
}

void AchievementManager::UpdateAchievement(Progress achievementProgressType, int value) {
  if (achievementProgressType != Progress::OnTimePassFromPictureStart) return;
  if (value <= kQuickAnswerSeconds) TryRegisterAchievement(Achievements::CorrectPictureUnderTwoSec);
}

bool AchievementManager::IsUnlocked(Achievements achievementType) const {
  return InRange(achievementType) && unlockedAchievements[static_cast<size_t>(achievementType)];
}

}  // namespace qr

#include "match/AchievementManager.h"

namespace qr {

using Achievements = Enums::AchievementsTypes;
using Progress = Enums::AchievementsProgressTypes;

namespace {

[[nodiscard]] bool InRange(Achievements type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < AchievementManager::kAchievementsCount;
}

}  // namespace

void AchievementManager::TryRegisterAchievement(Achievements achievementType) {
  if (!InRange(achievementType)) return;
  unlockedAchievements[static_cast<size_t>(achievementType)] = true;
}

void AchievementManager::UpdateAchievement(Progress achievementProgressType) {
  switch (achievementProgressType) {
    case Progress::OnWin:
      ++winCount;
      loseCount = 0;
      TryRegisterAchievement(Achievements::FirstWin);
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

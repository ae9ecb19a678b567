#pragma once

#include <array>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace qr {

class AchievementsUI;

// Keeps which in-game achievements the current match has reached. Sits on the match
// controller's object and starts afresh with every game scene, so its counters cover one stage;
// nothing is written to the profile (the save files' layout has no place for them).
//
// The match counts won and lost league stages with UpdateAchievement(OnWin / OnLose) and the
// player's answer time with UpdateAchievement(OnTimePassFromPictureStart, seconds).
class AchievementManager : public Component {
 public:
  static constexpr int kAchievementsCount = EnumCount<Enums::AchievementsTypes>();
  // Wins in a row that make ThreeInARow.
  static constexpr int kWinsInARow = 3;
  // Whole seconds of the answer counter: 0 or 1 is an answer before its second tick, under two
  // seconds from the picture's start.
  static constexpr int kQuickAnswerSeconds = 1;

  // The badge banner; the match never shows it.
  Ref<AchievementsUI> achievementsUI;
  // Badge pictures (editor content), unread by the match.
  std::vector<Sprite> leagueBadgesAchievementsSprites;
  std::vector<Sprite> themeBadgesAchievementsSprites;
  std::vector<Sprite> survivalBadgesAchievementsSprites;
  std::vector<Sprite> gameBadgesAchievementsSprites;
  // One entry per AchievementsTypes value, by value; all false at creation.
  std::array<bool, kAchievementsCount> unlockedAchievements{};
  // Won and lost league stages in a row.
  int winCount = 0;
  int loseCount = 0;

  // Marks the achievement reached if it is not yet; a value outside the type does nothing.
  void TryRegisterAchievement(Enums::AchievementsTypes achievementType);
  // OnWin and OnLose count a won or lost league stage; other values do nothing.
  void UpdateAchievement(Enums::AchievementsProgressTypes achievementProgressType);
  // OnTimePassFromPictureStart with `value` (whole seconds) of at most 1 reaches
  // CorrectPictureUnderTwoSec; other values do nothing.
  void UpdateAchievement(Enums::AchievementsProgressTypes achievementProgressType, int value);

  [[nodiscard]] bool IsUnlocked(Enums::AchievementsTypes achievementType) const;
};

}  // namespace qr

#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace qr {

class AchievementsUI;

// Keeps which in-game achievements the current match has reached. Sits on the match
// controller's object and starts afresh with every game scene, so its counters cover one stage.
// The first time a profile reaches an achievement its badge pops up on the banner
// (achievementsUI); the profile keeps which badges it was shown, so each shows once.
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

  // The badge banner, and how a badge is put on it (the banner lives in the interface, which is
  // built on the match: set together by the display's builder).
  Ref<AchievementsUI> achievementsUI;

  QR_SCENE_REFERENCES(achievementsUI)
  std::function<void(const Sprite& badge)> showBadge;
  // Badge pictures. The game badges are one per AchievementsTypes value, by value (read from the
  // content's "badges/achievement-<name>.png" when the first badge is due, if none were given);
  // the others are unread.
  std::vector<Sprite> leagueBadgesAchievementsSprites;
  std::vector<Sprite> themeBadgesAchievementsSprites;
  std::vector<Sprite> survivalBadgesAchievementsSprites;
  std::vector<Sprite> gameBadgesAchievementsSprites;
  // One entry per AchievementsTypes value, by value; all false at creation.
  std::array<bool, kAchievementsCount> unlockedAchievements{};
  // Won and lost league stages in a row.
  int winCount = 0;
  int loseCount = 0;

  // Marks the achievement reached if it is not yet; a value outside the type does nothing. A
  // badge the profile was never shown pops up.
  void TryRegisterAchievement(Enums::AchievementsTypes achievementType);
  // OnWin and OnLose count a won or lost league stage; other values do nothing.
  void UpdateAchievement(Enums::AchievementsProgressTypes achievementProgressType);
  // OnTimePassFromPictureStart with `value` (whole seconds) of at most 1 reaches
  // CorrectPictureUnderTwoSec; other values do nothing.
  void UpdateAchievement(Enums::AchievementsProgressTypes achievementProgressType, int value);

  [[nodiscard]] bool IsUnlocked(Enums::AchievementsTypes achievementType) const;

 private:
  void EnsureBadges();
};

}  // namespace qr

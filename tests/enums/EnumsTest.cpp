/*
 * Pins the names, member counts and numbers of the game's enums through the helpers EnumName,
 * EnumCount, ToInt, EnumFromName and IsEnumValue. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "data/Enums.h"

namespace qr {
namespace {

TEST(EnumsTest, MemberNamesAreTheDeclaredSpelling) {
  EXPECT_EQ(EnumName(Enums::LeagueTypes::GrandMasterLeague), "GrandMasterLeague");
  EXPECT_EQ(EnumName(Enums::LeagueTypes::None), "None");
  EXPECT_EQ(EnumName(Enums::SceneThemeTypes::Desert), "Desert");
  EXPECT_EQ(EnumName(Enums::QuestionTypes::SpecialReveal), "SpecialReveal");
  // LeagueTypes has 7 members, and neither 7 nor -1 is among them: a number without a member gives
  // an empty name instead of failing.
  EXPECT_EQ(EnumName(static_cast<Enums::LeagueTypes>(7)), "");
  EXPECT_EQ(EnumName(static_cast<Enums::LeagueTypes>(-1)), "");
}

TEST(EnumsTest, CountsThatEnterArithmeticComeFromTheTables) {
  EXPECT_EQ(EnumCount<Enums::LeagueTypes>(), 7);
  EXPECT_EQ(EnumCount<Enums::AchievementsTypes>(), 4);
  EXPECT_EQ(EnumCount<Enums::CharacterEndWalkAnimationTypes>(), 10);
  EXPECT_EQ(EnumCount<Enums::SceneThemeTypes>(), 9);
  EXPECT_EQ(EnumCount<Enums::RVButtonsTypes>(), 12);
}

TEST(EnumsTest, ValuesThatArePersistedOrSentKeepTheirNumbers) {
  struct Case {
    int32_t actual;
    int32_t expected;
  };
  // Each row pairs a member with its number written out, so a renumbering, say from a member
  // inserted ahead of one of these, shows up here.
  const Case cases[] = {
      {ToInt(Enums::PanelTypes::BonusPanel), 8},
      {ToInt(Enums::SoundType::EndLevel), 15},
      {ToInt(Enums::ModesTypes::TutorialMode), 3},
      {ToInt(Enums::RevealTypes::DownToUp), 6},
      {ToInt(Enums::CoinButtonType::BonusDoubleCoins), 6},
      {ToInt(Enums::GameCameraPositionTypes::DefaultBonus), 6},
      {ToInt(Enums::SurpriseDoorObjectType::Tumbleweed), 5},
      {ToInt(Enums::DatabaseUpdateMethodTypes::ResetLeague), 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.actual, c.expected);
}

TEST(EnumsTest, NamesReadBackToTheirMembers) {
  EXPECT_EQ(EnumFromName<Enums::SceneThemeTypes>("Lava"), Enums::SceneThemeTypes::Lava);
  // The lookup is case-sensitive, and an unknown name gives nullopt, not a default member.
  EXPECT_EQ(EnumFromName<Enums::SceneThemeTypes>("lava"), std::nullopt);
  EXPECT_TRUE(IsEnumValue<Enums::RevealTypes>(6));
  // 6 is DownToUp, checked above, and 7 names no member.
  EXPECT_FALSE(IsEnumValue<Enums::RevealTypes>(7));
}

}  // namespace
}  // namespace qr

/*
 * Checks the display's small pure rules, static functions called without a world or a stage. Each
 * maps a number or a name to what the HUD shows, and the tables hold the borders of each rule.
 */
#include <gtest/gtest.h>

#include "hud/GameUI.h"

namespace qr::test {
namespace {

// The closing "League" is dropped, and the blank before the first word stays.
TEST(GameUIRules, TheTrophyTextIsTheLeaguesWordsEachAfterABlank) {
  EXPECT_EQ(GameUI::TrophyTextOf("GrandMasterLeague"), " Grand Master");
  EXPECT_EQ(GameUI::TrophyTextOf("NewbieLeague"), " Newbie");
  EXPECT_EQ(GameUI::TrophyTextOf("MasterLeague"), " Master");
}

TEST(GameUIRules, PlacesTakeStNdRdAndThForEveryOtherPlace) {
  // The suffix goes by the whole number and not its last digit, so 21 takes "th" like 11.
  const std::pair<int, const char*> table[] = {{1, "st"}, {2, "nd"},  {3, "rd"},
                                               {4, "th"}, {11, "th"}, {21, "th"}};
  for (const auto& [place, suffix] : table)
    EXPECT_EQ(GameUI::PlaceSuffix(place), suffix) << place;
}

TEST(GameUIRules, ACoinStreamHasOneIconPerTwentyCoinsBegunAndAtMostTen) {
  // 20 coins still fit one icon and 21 begin a second; nothing or less gives none.
  const std::pair<int, int> table[] = {{150, 8}, {1, 1},  {500, 10}, {0, 0},
                                       {-5, 0},  {20, 1}, {21, 2}};
  for (const auto& [coins, icons] : table)
    EXPECT_EQ(GameUI::CoinIconCount(coins), icons) << coins;
}

TEST(GameUIRules, TheTimerMultiplierIsThreeTwoOrOne) {
  EXPECT_EQ(GameUI::TimerMultiplierOf(1), 3);
  EXPECT_EQ(GameUI::TimerMultiplierOf(2), 2);
  // Values other than 1 and 2, on either side, leave the reward single.
  EXPECT_EQ(GameUI::TimerMultiplierOf(0), 1);
  EXPECT_EQ(GameUI::TimerMultiplierOf(3), 1);
}

TEST(GameUIRules, FillWritesThePlainDecimalInPlaceOfTheMarker) {
  EXPECT_EQ(GameUI::Fill("ROUND {0}", 3), "ROUND 3");
  EXPECT_EQ(GameUI::Fill("NEW SKIN {0}%", 28), "NEW SKIN 28%");
  EXPECT_EQ(GameUI::Fill("{0}", -12), "-12");
}

}  // namespace
}  // namespace qr::test

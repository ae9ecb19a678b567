/*
 * Checks how a bubble steps through three dot objects, how calm motion replaces that cycle, and
 * how its on switch and its visibility call act on the panel. The fixture wires panel and dots by
 * hand, and the tests run frames and then read the dots, mostly through ActiveDot.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "MatchStageFixture.h"
#include "access/AccessSettings.h"
#include "match/ThinkingBubble.h"

namespace qr {
namespace {

struct ThinkingBubbleTest : MatchStageFixture, ::testing::Test {
  ThinkingBubbleTest() {
    GameObject& object = scene().CreateGameObject("Bubble");
    bubble = &object.AddComponent<ThinkingBubble>();
    panel = &scene().CreateGameObject("Panel");
    bubble->thinkingBubblePanel = Ref<GameObject>(*panel);
    for (int i = 0; i < 3; ++i) {
      dots[i] = &scene().CreateGameObject("Dot");
      // With all dots dark at the start, ActiveDot gives -1 until the bubble itself lights one.
      dots[i]->SetActive(false);
      bubble->thinkingDots.emplace_back(*dots[i]);
    }
  }
  // Gives the index of the single lit dot, -1 when none is lit and -2 when several are. Once at -2
  // it stays there: three lit dots take it through 0, -2, -2.
  int ActiveDot() const {
    int active = -1;
    for (int i = 0; i < 3; ++i) {
      if (dots[i]->ActiveSelf()) active = (active == -1) ? i : -2;
    }
    return active;
  }

  ThinkingBubble* bubble = nullptr;
  GameObject* panel = nullptr;
  GameObject* dots[3] = {};
};

TEST_F(ThinkingBubbleTest, TheDotsRunOneAfterTheStoredOneEveryFourTenthsOfASecond) {
  bubble->SetIsWithThinkingBubble(true);
  std::vector<int> seen{ActiveDot()};
  for (int i = 0; i < 4; ++i) {
    RunFrames(20);
    seen.push_back(ActiveDot());
  }
  // The first entry is read before any frame, so switching on lights dot 1 at once. After dot 2
  // the cycle wraps to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(ThinkingBubbleTest, WithCalmMotionEveryDotIsLitAndStill) {
  const auto dir = std::filesystem::temp_directory_path() / "qr-calm-bubble";
  // The settings are kept in this folder, so leftovers of an interrupted run would change the
  // starting values.
  std::filesystem::remove_all(dir);
  AccessSettings& access = AccessSettings::Install(engine, dir);
  access.SetCalmMotion(true);
  bubble->SetIsWithThinkingBubble(true);
  for (int i = 0; i < 3; ++i) {
    RunFrames(20);
    EXPECT_TRUE(dots[0]->ActiveSelf() && dots[1]->ActiveSelf() && dots[2]->ActiveSelf());
  }
  access.SetCalmMotion(false);
  RunFrames(20);
  // Rules out both -1, no dot, and -2, several dots. Which dot comes first is left open.
  EXPECT_GE(ActiveDot(), 0) << "one dot at a time again";
  std::filesystem::remove_all(dir);
}

TEST_F(ThinkingBubbleTest, VisibilityIsOnlyChangedWhileTheBubbleIsOn) {
  bubble->SetIsWithThinkingBubble(false);
  EXPECT_FALSE(panel->ActiveSelf());
  bubble->SetThinkingBubbleVisibility(true);
  EXPECT_FALSE(panel->ActiveSelf());
  RunFrames(30);
  EXPECT_EQ(ActiveDot(), -1) << "the dots stand still while off";
  bubble->SetIsWithThinkingBubble(true);
  bubble->SetThinkingBubbleVisibility(false);
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace qr

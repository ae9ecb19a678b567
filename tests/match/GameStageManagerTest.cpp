/*
 * Checks the timer bar of the question area: the multiplier each third gives, when the coin bag
 * trigger fires, and how the bar runs, stops, restarts and fades. Each test builds its own
 * headless TimerWorld and either sets the bar's value directly or starts a run with OnRevealTimer
 * and steps frames of 1/60 s. Multiplier states exist only after OnSpecialRevealCheck(true), so
 * the tests that need them call it before touching the bar. The last test covers the question and
 * hint lines.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "access/AccessSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"

namespace qr::test {
namespace {

constexpr const char* kTrigger = GameAnimations::kIsTimerCoinsBagExpendText;

// The engine owns the scene and its components; animator and timer merely point into it, so they
// are valid only as long as this object lives.
class TimerWorld {
 public:
  TimerWorld() {
    engine.Scenes().Register("Timer", [](Scene&) {});
    (void)engine.Scenes().LoadSceneNow("Timer");
    GameObject& object = engine.Scenes().ActiveScene().CreateGameObject("QuestionArea");
    animator = &object.AddComponent<Animator>();
    animator->AddTrigger(kTrigger);
    (void)object.AddComponent<GameAnimations>();
    timer = &object.AddComponent<GameStageManager>();
  }
  // Whether the trigger fired since the last look.
  bool Fired() {
    const bool fired = animator->GetTrigger(kTrigger);
    // Without the reset, a trigger set by an earlier change would still read as fired at the next
    // look.
    animator->ResetTrigger(kTrigger);
    return fired;
  }
  Engine engine{EngineSettings{.seed = 1, .headless = true}};
  Animator* animator = nullptr;
  GameStageManager* timer = nullptr;
};

// State 1 pays 3, state 2 pays 2 and state 3 pays 1. 0.67 is still in state 1 while 0.66 is in
// state 2, and 0.34 and 0.33 part states 2 and 3 likewise. A value below zero counts as an empty
// bar.
TEST(GameStageManagerTimerTest, TheThirdsOfTheBarSetTheMultiplierWithExactThresholdsBelow) {
  struct Case {
    float value;
    int state;
    int multiplier;
  };
  const Case cases[] = {{1.0f, 1, 3},  {0.67f, 1, 3}, {0.66f, 2, 2}, {0.34f, 2, 2},
                        {0.33f, 3, 1}, {0.0f, 3, 1},  {-0.5f, 3, 1}};
  for (const Case& c : cases) {
    // A new world per case keeps the state reached by one value from influencing the next.
    TimerWorld world;
    world.timer->OnSpecialRevealCheck(true);
    world.timer->SetTimerSliderValue(c.value);
    EXPECT_EQ(world.timer->CurrentTimerStateIndex(), c.state) << c.value;
    EXPECT_EQ(world.timer->GetTimerMultiplier(), c.multiplier) << c.value;
  }
}

// The first value fires too, because entering state 1 is itself a change. After that 0.9 stays in
// state 1, 0.5 enters state 2, 0.2 enters state 3 and 0.1 stays there.
TEST(GameStageManagerTimerTest, TheCoinBagTriggerFiresOnlyWhenTheStateChanges) {
  TimerWorld world;
  world.timer->OnSpecialRevealCheck(true);
  world.timer->SetTimerSliderValue(1.0f);
  EXPECT_TRUE(world.Fired());
  world.timer->SetTimerSliderValue(0.9f);
  EXPECT_FALSE(world.Fired());
  world.timer->SetTimerSliderValue(0.5f);
  EXPECT_TRUE(world.Fired());
  world.timer->SetTimerSliderValue(0.5f);
  EXPECT_FALSE(world.Fired());
  world.timer->SetTimerSliderValue(0.2f);
  EXPECT_TRUE(world.Fired());
  world.timer->SetTimerSliderValue(0.1f);
  EXPECT_FALSE(world.Fired());
}

TEST(GameStageManagerTimerTest, ThePlainTimerKeepsNoMultiplierState) {
  TimerWorld world;
  world.timer->OnSpecialRevealCheck(false);
  // On the special timer 0.2 would mean state 3. Here the state stays 0, and the multiplier of 1
  // is the neutral one.
  world.timer->SetTimerSliderValue(0.2f);
  EXPECT_EQ(world.timer->CurrentTimerStateIndex(), 0);
  EXPECT_EQ(world.timer->GetTimerMultiplier(), 1);
  EXPECT_FALSE(world.Fired());
}

TEST(GameStageManagerTimerTest, AnOrdinaryRunEmptiesTheBarAndFadesItOutInOneSecond) {
  TimerWorld world;
  world.timer->OnRevealTimer(3.0f);
  // 90 frames are 1.5 s of the 3 s run, hence half a bar.
  for (int frame = 0; frame < 90; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  EXPECT_NEAR(world.timer->TimerSliderValue(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(world.timer->TimerAlpha(), 1.0f);
  // 185 frames in all, about 3.08 s: the bar has just run out and the fade has begun but not
  // finished. The next 70 frames carry it past the fade's one second.
  for (int frame = 0; frame < 95; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(world.timer->TimerSliderValue(), 0.0f);
  EXPECT_GT(world.timer->TimerAlpha(), 0.0f);
  for (int frame = 0; frame < 70; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(world.timer->TimerAlpha(), 0.0f);
}

TEST(GameStageManagerTimerTest, StoppingMidRunLeavesTheBarWhereItIsAndVisible) {
  TimerWorld world;
  world.timer->OnSpecialRevealCheck(true);
  world.timer->OnRevealTimer(8.0f);
  // 120 frames are 2 s of 8, so 0.75 of the bar is left. That is still the first third, which
  // keeps the multiplier at 3.
  for (int frame = 0; frame < 120; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  world.timer->OnStopRevealTimer();
  const float stopped = world.timer->TimerSliderValue();
  for (int frame = 0; frame < 120; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(world.timer->TimerSliderValue(), stopped);
  EXPECT_NEAR(stopped, 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(world.timer->TimerAlpha(), 1.0f);
  EXPECT_EQ(world.timer->GetTimerMultiplier(), 3);
  // More time restarts the bar from full.
  world.timer->MoreTimeToTimer();
  world.engine.RunFrame(1.0 / 60.0);
  EXPECT_GT(world.timer->TimerSliderValue(), 0.99f);
}

// A relaxed race stretches the bar's run by half, so the same share of it (and the same
// multiplier) is reached later; switching the race mid-run keeps the share reached and paces
// the rest anew.
TEST(GameStageManagerTimerTest, ARelaxedRaceRunsTheBarHalfAsLongAgainFromWhereItStands) {
  TimerWorld world;
  const auto dir = std::filesystem::temp_directory_path() / "qr-relaxed-timer";
  // Cleared before and after the test, so settings left in the folder by an earlier run cannot
  // change the pace.
  std::filesystem::remove_all(dir);
  AccessSettings& access = AccessSettings::Install(world.engine, dir);
  access.SetRelaxedRace(true);
  world.timer->OnSpecialRevealCheck(true);
  world.timer->OnRevealTimer(8.0f);
  // 240 frames are 4 s. The 8 s run is stretched to 8 * 1.5 = 12 s, so 1 - 4/12 = 2/3 of the bar
  // is left.
  for (int frame = 0; frame < 240; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  // 4 s of 12: still in the first third (at the game's own pace the bar would be at half).
  EXPECT_NEAR(world.timer->TimerSliderValue(), 2.0f / 3.0f, 0.01f);
  EXPECT_EQ(world.timer->GetTimerMultiplier(), 3);
  access.SetRelaxedRace(false);
  for (int frame = 0; frame < 120; ++frame)
    world.engine.RunFrame(1.0 / 60.0);
  // Back at the game's own pace, 2 s take a quarter of the bar.
  EXPECT_NEAR(world.timer->TimerSliderValue(), 2.0f / 3.0f - 2.0f / 8.0f, 0.01f);
  // The stored time is the one passed to OnRevealTimer, without the stretch of the relaxed race.
  EXPECT_FLOAT_EQ(world.timer->lastUsedMaxTimerTime, 8.0f);
  std::filesystem::remove_all(dir);
}

// The prefix ends in two spaces, and the comparison is exact.
TEST(GameStageManagerTextTest, AnEmptyQuestionAsksWhatIsInThePictureAndTheHintIsPrefixed) {
  TimerWorld world;
  world.timer->UpdateQuestionAndTriviaHintText("", "a fruit");
  EXPECT_EQ(world.timer->QuestionLine(), "What is in the picture?");
  EXPECT_EQ(world.timer->HintLine(), "HINT:  a fruit");
  world.timer->UpdateQuestionAndTriviaHintText("Which planet is red?", "");
  EXPECT_EQ(world.timer->QuestionLine(), "Which planet is red?");
}

}  // namespace
}  // namespace qr::test

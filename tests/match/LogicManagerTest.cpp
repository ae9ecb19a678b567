/*
 * Checks the course of a stage: how rounds are assembled, when the answer is revealed, how
 * competitors choose, which taps count and which mission events are written. The tests start a
 * stage in a MatchTestWorld, step it by frames and read the state of the logic manager, the crowd,
 * the doors and the display. A stage needs at least one frame after StartStage before its rounds
 * and rule flags can be read. CurrentRoundID counts from one, while levels, correct answers and
 * phase indexes count from zero, hence the subtractions of one.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "MatchTestWorld.h"
#include "contestants/AI.h"
#include "engine/anim/Animator.h"
#include "match/AnswerDoorAnimations.h"
#include "match/Stage.h"

namespace qr::test {
namespace {

using ModesTypes = Enums::ModesTypes;

Animator& StageAnimator(LogicManager& logic) {
  return *logic.gameObject().GetComponent<Animator>();
}

// An answer of -1 means that the competitor has not chosen, so 0 and above are counted.
// Competitors who are no longer active are left out.
int CompetitorsWithAnswer(AIManager& crowd) {
  int count = 0;
  for (AI* ai : crowd.ActiveAIs())
    count += ai->ChosenAnswer() >= 0 ? 1 : 0;
  return count;
}

// Seconds from the start of the answer phase to the answer reveal trigger.
double RevealWait(MatchTestWorld& world) {
  // Taps the right door as soon as the choice opens, but starts measuring when isGameStarted turns
  // true, so time between the tap and the phase is not counted. The checks are EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  LogicManager& logic = world.Logic();
  EXPECT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
  logic.CheckStartOfPhaseFromPlayerByButton(logic.GetCorrectAnswerByPhaseIndex(0));
  EXPECT_TRUE(world.RunUntil([&] { return logic.isGameStarted; }));
  const double started = world.Now();
  EXPECT_TRUE(world.RunUntil([&] { return StageAnimator(logic).GetTrigger("IsAnswerRevealed"); }));
  return world.Now() - started;
}

TEST(LogicManagerAssemblyTest, EveryRoundHasItsCorrectDoorAndTheOtherDoorsAsWrongInOrder) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::LeaguesMode);
  world.Frame();
  LogicManager& logic = world.Logic();
  const GameDatabase& database = *GameDatabase::Instance();
  ASSERT_FALSE(logic.levels.empty());
  // The three lists run in parallel: entry i of each describes round i + 1. Equal sizes make the
  // indexing in the loop valid.
  ASSERT_EQ(logic.levels.size(), logic.correctAnswers.size());
  ASSERT_EQ(logic.levels.size(), logic.wrongAnswers.size());
  std::set<int> correctDoors;
  for (size_t i = 0; i < logic.levels.size(); ++i) {
    const Levels& level = logic.levels[i];
    ASSERT_EQ(level.answers.Count(), logic.currentStage->AnswerCount());
    // The text behind the correct door must be entry i of the league's queue, which ties the
    // shuffled doors back to the question order.
    EXPECT_EQ(level.answers[logic.correctAnswers[i]], database.updatedLeagueAnswer1[i]);
    // Ascending door numbers without the correct one: with three doors and correct door 1 this is
    // 0, 2.
    std::vector<int> expectedWrong;
    for (int d = 0; d < level.answers.Count(); ++d)
      if (d != logic.correctAnswers[i]) expectedWrong.push_back(d);
    EXPECT_EQ(logic.wrongAnswers[i], expectedWrong);
    correctDoors.insert(logic.correctAnswers[i]);
  }
  EXPECT_EQ(logic.CurrentRoundID(), 1);
  EXPECT_TRUE(logic.isAILoseAtLastRound);
  EXPECT_TRUE(logic.isOneAIKeepToTheEnd);
  EXPECT_FALSE(logic.isContinueOnFailed);
}

TEST(LogicManagerAnswerPhaseTest, RevealComesThreeSecondsAfterThePhaseStartsWithCompetitors) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::LeaguesMode);
  const double wait = RevealWait(world);
  ASSERT_FALSE(world.Crowd().aiList.empty());
  // Time advances in whole frames and both ends are noticed at a frame's end, so the wait may be
  // off by about a frame.
  EXPECT_NEAR(wait, 3.0, MatchTestWorld::kFrame * 1.5);
}

TEST(LogicManagerAnswerPhaseTest, RevealComesOneAndAHalfSecondsAfterThePhaseStartsAlone) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::LeaguesMode);
  // Must come before the first frame that creates competitors; the check on the empty list below
  // confirms that it did.
  world.Crowd().amountOfEnemies = 0;
  const double wait = RevealWait(world);
  ASSERT_TRUE(world.Crowd().aiList.empty());
  EXPECT_NEAR(wait, 1.5, MatchTestWorld::kFrame * 1.5);
}

TEST(LogicManagerAnswerPhaseTest, AfterTheZoomOutTheDoorsShowTheAnswerAndAllButTheCorrectOneOpen) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::LeaguesMode);
  (void)RevealWait(world);
  LogicManager& logic = world.Logic();
  Stage& stage = *logic.currentStage;
  const int correct = logic.GetCorrectAnswerByPhaseIndex(0);
  // The zoom-out pause: the answer is not shown yet.
  world.RunFor(0.5);
  // Half a second after the reveal trigger, where RevealWait returned. The outlines are due by
  // 1.05 s and the open doors by 2.1 s after that trigger.
  EXPECT_NE(stage.GetDoorLook(correct).outlineColor, stage.correctOutlineColor);
  world.RunFor(0.55);
  for (int d = 0; d < stage.AnswerCount(); ++d) {
    EXPECT_EQ(stage.GetDoorLook(d).outlineColor,
              d == correct ? stage.correctOutlineColor : stage.wrongOutlineColor)
        << "door " << d;
  }
  // One second after the reveal the wrong doors open.
  world.RunFor(1.05);
  for (int d = 0; d < stage.AnswerCount(); ++d) {
    // Each door is compared with d != correct, so the test also fails if the correct door opens.
    const Animator* door = stage.answerDoors[static_cast<size_t>(d)]->doorAnimator.Get();
    EXPECT_EQ(door->GetBool(AnswerDoorAnimations::kIsOpen), d != correct) << "door " << d;
  }
}

TEST(LogicManagerRulesTest, OnTheLastLeagueRoundCompetitorsChooseAfterThePlayerAndOnlyWrong) {
  MatchTestWorld world;
  world.withPlayer = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(world.RunUntil([&] { return logic.CurrentRoundID() == logic.roundsAmount; }, 300));
  // The choice of the last round opens with no competitor having chosen.
  ASSERT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
  EXPECT_GT(world.Crowd().GetAIsLeftInGameCount(), 0);
  // In this round the competitors hold back until the player has answered, so none may have an
  // answer while the choice is open.
  EXPECT_EQ(CompetitorsWithAnswer(world.Crowd()), 0);
  const int round = logic.CurrentRoundID();
  int wrongChoices = 0;
  // Once the phase runs, the competitors' choices are final and can be compared with the correct
  // door.
  ASSERT_TRUE(world.RunUntil([&] { return logic.isGameStarted; }));
  const int correct = logic.GetCorrectAnswerByPhaseIndex(round - 1);
  for (AI* ai : world.Crowd().ActiveAIs()) {
    EXPECT_NE(ai->ChosenAnswer(), correct);
    wrongChoices += ai->ChosenAnswer() >= 0 ? 1 : 0;
  }
  // The check in the loop would also pass for a competitor with no answer at all. Comparing the
  // count with those left proves that each one chose, and chose wrong.
  EXPECT_EQ(wrongChoices, world.Crowd().GetAIsLeftInGameCount());
  ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }));
  EXPECT_EQ(world.display->wins, 1);
  EXPECT_EQ(world.Crowd().GetAIsLeftInGameCount(), 0);
}

class NeverLosingModeTest : public ::testing::TestWithParam<ModesTypes> {};

TEST_P(NeverLosingModeTest, AWrongPlayerStillEndsTheStageWithAWin) {
  MatchTestWorld world;
  world.withPlayer = true;
  // Accuracy 0 makes the player answer wrong in each round. The win can then only come from
  // isContinueOnFailed, which these two modes switch on.
  world.accuracy = 0.0;
  world.StartStage(GetParam());
  world.Frame();
  EXPECT_TRUE(world.Logic().isContinueOnFailed);
  ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }, 600));
  EXPECT_EQ(world.display->wins, 1);
  EXPECT_EQ(world.display->losses, 0);
  EXPECT_NE(world.lines.str().find("\"result\":\"won\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(TutorialAndBonus, NeverLosingModeTest,
                         ::testing::Values(ModesTypes::TutorialMode, ModesTypes::BonusMode));

// The same player who is always wrong, now in a mode without isContinueOnFailed: the stage is lost
// and the player falls.
TEST(LogicManagerRulesTest, AWrongAnswerInALeagueStageLosesIt) {
  MatchTestWorld world;
  world.withPlayer = true;
  world.accuracy = 0.0;
  world.StartStage(ModesTypes::LeaguesMode);
  ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }, 600));
  EXPECT_EQ(world.display->losses, 1);
  EXPECT_TRUE(world.ThePlayer().IsFell());
}

// arrange breaks a single condition on a world where a tap would otherwise be accepted.
struct TapGuardCase {
  const char* name;
  std::function<void(MatchTestWorld&)> arrange;
};

TEST(LogicManagerTapGuardTest, TapsOutsideAnOpenChoiceAreIgnored) {
  const std::vector<TapGuardCase> cases = {
      {"fallen", [](MatchTestWorld& w) { w.ThePlayer().SetIsFell(true); }},
      {"phase running", [](MatchTestWorld& w) { w.Logic().isGameStarted = true; }},
      {"competitors not loaded",
       [](MatchTestWorld& w) { w.Logic().isLoadingPlayersFinished = false; }},
      {"not choosing", [](MatchTestWorld& w) { w.Logic().SetIsPlayerCanChooseState(false); }},
  };
  for (const TapGuardCase& guard : cases) {
    MatchTestWorld world;
    world.StartStage(ModesTypes::LeaguesMode);
    // Without this wait the tap could be ignored simply because the choice is not open yet, and
    // the guard under test would prove nothing.
    ASSERT_TRUE(world.RunUntil([&] { return world.CanTap(); })) << guard.name;
    guard.arrange(world);
    world.Logic().CheckStartOfPhaseFromPlayerByButton(0);
    EXPECT_EQ(world.ThePlayer().ChosenAnswer(), -1) << guard.name;
  }
}

TEST(LogicManagerTapGuardTest, ASecondTapKeepsTheFirstAnswerAndTheAnswerTime) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
  // Lets the answer time build up before the tap, so a later change or restart of the count would
  // show.
  world.RunFor(2.0);
  logic.CheckStartOfPhaseFromPlayerByButton(1);
  const int counted = logic.playerAnswerDurationTime;
  EXPECT_FALSE(logic.isPlayerAnswerDurationTimeCount);
  logic.CheckStartOfPhaseFromPlayerByButton(0);
  // The late tap is tried through the ball as well as the button, since both lead to an answer.
  // The 1.5 s after it give a count that was still running time to move.
  logic.CheckStartOfPhaseFromPlayerByBall(0, glm::vec3{0.0f});
  world.RunFor(1.5);
  EXPECT_EQ(world.ThePlayer().ChosenAnswer(), 1);
  EXPECT_EQ(logic.playerAnswerDurationTime, counted);
}

// The analytics event names and mission types written so far, in order.
std::vector<std::string> MissionEvents(const MatchTestWorld& world) {
  // Entries read like "missionStarted:New#7", or "missionCompleted#7" where the event carries no
  // start type. A line that is not valid JSON throws in parse and fails the test.
  std::vector<std::string> events;
  for (const std::string& line : world.AnalyticsLines()) {
    const auto json = nlohmann::json::parse(line);
    std::string entry = json["event"].get<std::string>();
    if (json["params"].contains("missionStartedType")) {
      entry += ":" + json["params"]["missionStartedType"].get<std::string>();
    }
    entry += "#" + std::to_string(json["number"].get<int>());
    events.push_back(entry);
  }
  return events;
}

TEST(LogicManagerAnalyticsTest, WonRoundsReportStartedThenCompletedMissionsInOrder) {
  MatchTestWorld world;
  world.withPlayer = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  // Stops as the third round begins: two rounds with a start and a completion each, plus the third
  // start, make five events.
  ASSERT_TRUE(world.RunUntil([&] { return logic.CurrentRoundID() == 3; }, 300));
  const std::vector<std::string> events = MissionEvents(world);
  ASSERT_EQ(events.size(), 5u);
  const int first = GameDatabase::Instance()->GetMissionID(1);
  // Missions are numbered on from the first round's: if that is 7, round 3 is #9.
  const auto mission = [&](int round) { return "#" + std::to_string(first + round - 1); };
  EXPECT_EQ(events[0], "missionStarted:New" + mission(1));
  EXPECT_EQ(events[1], "missionCompleted" + mission(1));
  EXPECT_EQ(events[2], "missionStarted:New" + mission(2));
  EXPECT_EQ(events[3], "missionCompleted" + mission(2));
  EXPECT_EQ(events[4], "missionStarted:New" + mission(3));
}

TEST(LogicManagerAnalyticsTest, ARoundPlayedAgainAfterALossStartsAsARetry) {
  MatchTestWorld world;
  world.withPlayer = true;
  world.accuracy = 0.0;
  world.StartStage(ModesTypes::LeaguesMode);
  ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }, 300));
  // The second start happens in the same world, so the profile still knows of the failed attempt
  // and the start is reported as a retry.
  world.StartStage(ModesTypes::LeaguesMode);
  world.Frame();
  const std::vector<std::string> events = MissionEvents(world);
  ASSERT_EQ(events.size(), 3u);
  // One number serves all three events: the loss reorders the league's questions but does not
  // advance the mission.
  const std::string mission = "#" + std::to_string(GameDatabase::Instance()->GetMissionID(1));
  EXPECT_EQ(events[0], "missionStarted:New" + mission);
  EXPECT_EQ(events[1], "missionFailed" + mission);
  EXPECT_EQ(events[2], "missionStarted:retry" + mission);
}

}  // namespace
}  // namespace qr::test

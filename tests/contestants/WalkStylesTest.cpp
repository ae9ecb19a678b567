/*
 * Pins down three lookups of walk styles: distance and agent speed per flourish, the style for the
 * player's walk index, and the random draw for competitors. The first two compare exact values
 * from small tables. The draw is judged by its shares over many samples from a seeded generator,
 * and its distances are compared with the per-flourish lookup, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "contestants/WalkStyles.h"
#include "engine/core/Random.h"

namespace qr {
namespace {

using EndWalk = Enums::CharacterEndWalkAnimationTypes;
using Walk = Enums::CharacterWalkAnimationTypes;

// The last two rows cast 10 and -1, which lie outside the ten flourish values, and expect the
// plain run's pair of distance 0 and speed 15 as the fallback.
TEST(WalkStyles, EachFlourishHasItsActivationDistanceAndAgentSpeed) {
  struct Row {
    EndWalk flourish;
    float distance;
    float speed;
  };
  const Row rows[] = {
      {EndWalk::Run, 0.0f, 15.0f},
      {EndWalk::DiveRoll, 8.0f, 6.5f},
      {EndWalk::FlyingKick, 6.0f, 7.5f},
      {EndWalk::FrontFlip, 6.0f, 7.5f},
      {EndWalk::FrontTwistFlip, 9.0f, 5.0f},
      {EndWalk::HitToHead, 8.0f, 5.0f},
      {EndWalk::HitToTheLegs, 8.0f, 5.0f},
      {EndWalk::JumpOver, 7.0f, 6.5f},
      {EndWalk::RunningForwardFlip, 6.0f, 6.5f},
      {EndWalk::StartToRoll, 6.0f, 6.5f},
      {static_cast<EndWalk>(10), 0.0f, 15.0f},
      {static_cast<EndWalk>(-1), 0.0f, 15.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.flourish));
    EXPECT_EQ(WalkStyles::GetRandomEndWalkDistanceBeforeActivated(row.flourish), row.distance);
    EXPECT_EQ(WalkStyles::GetEndWalkVelocitySpeed(row.flourish), row.speed);
  }
}

// Indexes 0 to 2 change the walk and leave the flourish at Run; 3 to 11 do the opposite. The rows
// past either end, 12 and -1, expect a plain run with distance 0.
TEST(WalkStyles, ThePlayersWalkAnimationIndexPicksAStyleOrAFlourishNeverBoth) {
  struct Row {
    int index;
    WalkStyle style;
  };
  const Row rows[] = {
      {0, {Walk::Run, EndWalk::Run, 0}},
      {1, {Walk::Fly, EndWalk::Run, 0}},
      {2, {Walk::HurricaneKick, EndWalk::Run, 0}},
      {3, {Walk::Run, EndWalk::DiveRoll, 8}},
      {4, {Walk::Run, EndWalk::FlyingKick, 6}},
      {5, {Walk::Run, EndWalk::FrontFlip, 6}},
      {6, {Walk::Run, EndWalk::FrontTwistFlip, 9}},
      {7, {Walk::Run, EndWalk::HitToHead, 8}},
      {8, {Walk::Run, EndWalk::HitToTheLegs, 8}},
      {9, {Walk::Run, EndWalk::DiveRoll, 8}},
      {10, {Walk::Run, EndWalk::RunningForwardFlip, 6}},
      {11, {Walk::Run, EndWalk::StartToRoll, 6}},
      {12, {Walk::Run, EndWalk::Run, 0}},
      {-1, {Walk::Run, EndWalk::Run, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(WalkStyles::ForPlayerWalkAnimationIndex(row.index), row.style);
  }
}

TEST(WalkStyles, WalkIndexNineGivesTheDiveRollAtEightUnitsLikeIndexThree) {
  EXPECT_EQ(WalkStyles::ForPlayerWalkAnimationIndex(9), WalkStyles::ForPlayerWalkAnimationIndex(3));
  EXPECT_EQ(WalkStyles::ForPlayerWalkAnimationIndex(9).endWalkStateType, EndWalk::DiveRoll);
  EXPECT_EQ(WalkStyles::ForPlayerWalkAnimationIndex(9).endWalkActivateDistance, 8.0f);
}

TEST(WalkStyles, CompetitorsMostlyRunAndDrawEveryFlourishIncludingNone) {
  Random random(7);
  int runs = 0;
  int flies = 0;
  int kicks = 0;
  int flourishSeen[10] = {};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const WalkStyle style = WalkStyles::RandomCompetitorStyle(random);
    runs += style.walkStateType == Walk::Run;
    flies += style.walkStateType == Walk::Fly;
    kicks += style.walkStateType == Walk::HurricaneKick;
    // These two stop the test at once on a bad value, because it is used as an index into the ten
    // counters just below.
    ASSERT_GE(static_cast<int>(style.endWalkStateType), 0);
    ASSERT_LT(static_cast<int>(style.endWalkStateType), 10);
    ++flourishSeen[static_cast<int>(style.endWalkStateType)];
    EXPECT_EQ(style.endWalkActivateDistance,
              WalkStyles::GetRandomEndWalkDistanceBeforeActivated(style.endWalkStateType));
  }
  EXPECT_EQ(runs + flies + kicks, kDraws);
  // With 4000 draws the tolerance accepts a run share from 0.67 to 0.73, that is 2680 to 2920
  // runs.
  EXPECT_NEAR(runs / static_cast<double>(kDraws), 0.7, 0.03);
  // Flying and kicking are compared with each other only, so this split does not depend on how
  // many draws were runs.
  EXPECT_NEAR(flies / static_cast<double>(flies + kicks), 0.5, 0.05);
  for (const int seen : flourishSeen)
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace qr

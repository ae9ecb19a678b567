/*
 * Runs pawns through a round: the way to an answer with an optional flourish near the end, the
 * thinking delay of competitors, falling, revival and winning. The tests act on a ContestantWorld,
 * advance it by frames or seconds and read back the pawn, its agent and its animator. Tests that
 * need several themes or settings build a fresh world per row and do not use the fixture, since
 * its world would exist alongside theirs.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ContestantWorld.h"
#include "contestants/CharacterAnimatorParameters.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace qr {
namespace {

using EndWalk = Enums::CharacterEndWalkAnimationTypes;
using Walk = Enums::CharacterWalkAnimationTypes;

// Watches a pawn run: how often its flourish started and where.
struct FlourishLog {
  // Stays 0 when no flourish began; the other two fields then keep their initial values.
  int starts = 0;
  float distanceAtStart = -1.0f;
  float speedAfterStart = 0.0f;
};

// Steps the world frame by frame and records each change of isEndWalkAnimActivated from off to on.
// It stops once the pawn has a target and its agent has no path left, or after maxFrames. Running
// out of frames is not reported, so callers check the outcome themselves.
FlourishLog RunUntilArrived(test::ContestantWorld& world, Pawn& pawn, int maxFrames = 600) {
  FlourishLog log;
  // Starting from the current state keeps a flourish that is already under way from being counted
  // as a new one.
  bool wasActive = pawn.isEndWalkAnimActivated;
  for (int frame = 0; frame < maxFrames; ++frame) {
    world.RunFrames(1);
    if (pawn.isEndWalkAnimActivated && !wasActive) {
      ++log.starts;
      log.distanceAtStart = glm::distance(pawn.transform().Position(), pawn.newTargetLocation);
      log.speedAfterStart = pawn.agent->Speed();
    }
    wasActive = pawn.isEndWalkAnimActivated;
    // The target is checked too, because a pawn that has not set off yet also has no path and
    // would look as if it had arrived.
    if (pawn.agent && !pawn.agent->HasPath() && pawn.HasTargetLocation()) break;
  }
  return log;
}

// One world at a time: the match controller and the database are single instances.
class PawnTest : public ::testing::Test {
 protected:
  PawnTest() { world.logic->isWithCrazyWalkAnimations = true; }
  test::ContestantWorld world;
};

TEST_F(PawnTest, TheFlourishStartsOnceNearTheAnswerAndNeverOnTheWayBack) {
  Player& player = *world.player;
  player.walkStateType = Walk::Run;
  player.endWalkStateType = EndWalk::DiveRoll;
  player.endWalkActivateDistance = 8.0f;
  player.SetNewTarget(world.BallPosition(1), false, 0.0f);
  const FlourishLog there = RunUntilArrived(world, player);
  EXPECT_EQ(there.starts, 1);
  EXPECT_LE(there.distanceAtStart, 8.0f);
  // At 15 units per second the pawn covers 0.25 per frame, so a start in the first frame within 8
  // units falls at about 7.75 or more.
  EXPECT_GT(there.distanceAtStart, 7.0f);
  EXPECT_EQ(there.speedAfterStart, 6.5f);
  EXPECT_EQ(player.agent->Speed(), 15.0f) << "arrival restores the cruise speed";
  const Animator* animator = player.animations->anim.Get();
  ASSERT_NE(animator, nullptr);
  // Arrival also resets the flourish parameter to 0, and the way back must not start another.
  EXPECT_EQ(animator->GetInteger(CharacterAnimatorParameters::kEndWalkingState), 0);

  player.ToStartLocation();
  const FlourishLog back = RunUntilArrived(world, player);
  EXPECT_EQ(back.starts, 0);
}

TEST(Pawn, OnlyThePlainRunWithAFlourishStartsOne) {
  struct Case {
    Walk walk;
    EndWalk flourish;
    bool crazyWalks;
    int expectedStarts;
  };
  // The first three rows each lack one requirement: the plain run, a real flourish, or the setting
  // that allows them. The last row meets all three.
  const Case cases[] = {
      {Walk::Fly, EndWalk::FrontFlip, true, 0},
      {Walk::Run, EndWalk::Run, true, 0},
      {Walk::Run, EndWalk::FrontFlip, false, 0},
      {Walk::Run, EndWalk::FrontFlip, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.walk) * 100 + static_cast<int>(c.flourish));
    test::ContestantWorld fresh;
    fresh.logic->isWithCrazyWalkAnimations = c.crazyWalks;
    Player& player = *fresh.player;
    player.walkStateType = c.walk;
    player.endWalkStateType = c.flourish;
    player.endWalkActivateDistance = Pawn::GetRandomEndWalkDistanceBeforeActivated(c.flourish);
    player.SetNewTarget(fresh.BallPosition(0), false, 0.0f);
    EXPECT_EQ(RunUntilArrived(fresh, player).starts, c.expectedStarts);
    EXPECT_EQ(player.agent->Speed(), 15.0f);
  }
}

TEST_F(PawnTest, ACompetitorThinksBeforeRunningAndASecondTargetCancelsTheFirst) {
  AI& ai = world.MakeCompetitor(0);
  ai.SetNewTarget(world.BallPosition(0), false, 0.5f);
  world.RunSeconds(0.25f);
  EXPECT_FALSE(ai.HasTargetLocation()) << "still thinking";
  EXPECT_TRUE(ai.isInStartPosition);
  ai.SetNewTarget(world.BallPosition(2), false, 0.5f);
  // The clock now stands at 0.6 s. The first target was due at 0.5 s, so a pawn without a target
  // proves it was cancelled; the second is due at 0.75 s.
  world.RunSeconds(0.35f);
  EXPECT_FALSE(ai.HasTargetLocation()) << "the first sequence was stopped";
  world.RunSeconds(0.3f);
  EXPECT_TRUE(ai.HasTargetLocation());
  EXPECT_FALSE(ai.isInStartPosition);
  EXPECT_EQ(ai.newTargetLocation, world.BallPosition(2));
  RunUntilArrived(world, ai);
  EXPECT_LT(glm::distance(ai.transform().Position(), world.BallPosition(2)), 1.0f);
}

TEST(Pawn, FallsFollowTheThemeAndOnlyCompetitorsAreRemovedFourSecondsLater) {
  struct Case {
    Enums::SceneThemeTypes theme;
    float minDrop;  // how far the pawn went down after one second (negative: up)
    float maxDrop;
  };
  // Desert sinks at about half a unit per second and space rises at about 3. Beach and lava fall
  // freely: 0.5 * 9.81 * 1² is about 4.9 units, within 4 to 6.
  const Case cases[] = {
      {Enums::SceneThemeTypes::Desert, 0.45f, 0.55f},
      {Enums::SceneThemeTypes::Space, -3.1f, -2.9f},
      {Enums::SceneThemeTypes::Beach, 4.0f, 6.0f},
      {Enums::SceneThemeTypes::Lava, 4.0f, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.theme));
    test::ContestantWorld fresh;
    fresh.logic->currentThemeType = c.theme;
    GameObject& poof = fresh.engine.Scenes().ActiveScene().CreateGameObject("Poof");
    poof.SetActive(false);
    // The pooled effect starts inactive, so finding it active at the end shows that a fall used
    // it.
    fresh.logic->poofParticlesPool.emplace_back(poof);
    AI& ai = fresh.MakeCompetitor(3);
    // This handle turns empty when the competitor is destroyed; the plain reference ai must not be
    // touched after that point.
    Ref<AI> competitor(ai);
    const float y0 = ai.transform().Position().y;
    const float playerY0 = fresh.player->transform().Position().y;
    ai.Fall();
    fresh.player->Fall();
    EXPECT_TRUE(ai.IsFell());
    EXPECT_FALSE(fresh.spots[3]->currentAIOccupying) << "the spot is free again";
    EXPECT_FALSE(ai.agent->Enabled());
    fresh.RunSeconds(1.0f);
    EXPECT_GE(y0 - ai.transform().Position().y, c.minDrop);
    EXPECT_LE(y0 - ai.transform().Position().y, c.maxDrop);
    EXPECT_GE(playerY0 - fresh.player->transform().Position().y, c.minDrop);
    const Animator* animator = ai.animations->anim.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool(CharacterAnimatorParameters::kFalling));
    EXPECT_EQ(animator->GetInteger(CharacterAnimatorParameters::kSceneThemeType),
              static_cast<int>(c.theme));
    // The fall is now 3.9 s old, and 4.1 s after the next step, which brackets the removal at 4
    // seconds.
    fresh.RunSeconds(2.9f);
    EXPECT_TRUE(competitor) << "still there before 4 seconds";
    fresh.RunSeconds(0.2f);
    EXPECT_FALSE(competitor) << "removed 4 seconds after the fall";
    EXPECT_EQ(fresh.manager->GetAIsRemovedFromGameCount(), 1);
    EXPECT_NE(fresh.player, nullptr);
    const bool poofs =
        c.theme == Enums::SceneThemeTypes::Space || c.theme == Enums::SceneThemeTypes::Desert;
    EXPECT_EQ(poof.ActiveSelf(), poofs);
    const auto splash = c.theme == Enums::SceneThemeTypes::Lava ? Enums::SoundType::BurnSplash
                                                                : Enums::SoundType::WaterSplash;
    // Two splashes, one for the competitor and one for the player. Lava has its own sound, and the
    // other themes in the table share the water splash.
    EXPECT_EQ(std::count(fresh.cues->sounds.begin(), fresh.cues->sounds.end(), splash), 2);
  }
}

TEST_F(PawnTest, ARevivedPawnHasNoAnswerAndStandsOnTheMeshNearItsStartSpot) {
  Player& player = *world.player;
  player.SetChosenAnswer(2);
  player.SetNewTarget(world.BallPosition(2), false, 0.0f);
  RunUntilArrived(world, player);
  player.Fall();
  world.RunSeconds(1.5f);
  // Makes sure the pawn really is far below the start, or the position checks after the revival
  // would prove little.
  ASSERT_LT(player.transform().Position().y, -3.0f);
  player.OnRevivePawn();
  EXPECT_EQ(player.ChosenAnswer(), -1);
  EXPECT_FALSE(player.IsFell());
  EXPECT_TRUE(player.agent->Enabled());
  // The body must be kinematic and without gravity again, or physics would keep pulling the pawn
  // down while the agent holds it on the mesh.
  EXPECT_TRUE(player.rig->IsKinematic());
  EXPECT_FALSE(player.rig->UseGravity());
  EXPECT_LT(glm::distance(player.transform().Position(), player.startLocaion), 0.3f);
  EXPECT_FALSE(player.animations->anim->GetBool(CharacterAnimatorParameters::kFalling));
  world.RunSeconds(1.0f);
  EXPECT_LT(glm::distance(player.transform().Position(), player.startLocaion), 0.3f)
      << "the fall does not go on";
}

TEST_F(PawnTest, WinnersLoseTheirAgentAndStandOnTheWinningPlatform) {
  AI& ai = world.MakeCompetitor(5);
  GameObject& platform = world.engine.Scenes().ActiveScene().CreateGameObject("Platform");
  platform.transform().SetPosition({8, 3, 34});
  world.logic->currentWinningPlatform = platform;
  ai.SetGameEndState(Enums::GameEndStateTypes::Win);
  world.player->SetGameEndState(Enums::GameEndStateTypes::Win);
  // The frames let the removal of agent and body take effect before their handles are read.
  world.RunFrames(2);
  EXPECT_FALSE(ai.agent);
  EXPECT_FALSE(ai.rig);
  EXPECT_EQ(ai.transform().Position().y, 3.0f);
  // The competitor takes its height from the platform but uses its random z as it is, not as an
  // offset from the platform's 34. The player stands exactly at the platform's position.
  EXPECT_EQ(ai.transform().Position().z, ai.randomWinPositionZ);
  EXPECT_GE(ai.randomWinPositionZ, -10.0f);
  EXPECT_LE(ai.randomWinPositionZ, -7.5f);
  EXPECT_EQ(world.player->transform().Position(), platform.transform().Position());
  EXPECT_TRUE(ai.animations->anim->GetBool(CharacterAnimatorParameters::kWon));
}

}  // namespace
}  // namespace qr

/*
 * Runs navigation agents over built meshes, once for each listed backend, so that all meet the
 * same expectations. The fixture installs the mesh service in the engine, loads an empty scene and
 * builds the hole-and-bridge stage. Tests then place agents, give them a destination or a
 * velocity, advance fixed frames and read the result from the object's transform. Some agents
 * carry a steering component that feeds the desired velocity back; others accelerate on their own.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TestStages.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace qr {
namespace {

// Seconds per frame. The frame counts below rest on it: 15 frames are 0.25 s, 240 are 4 s and 600
// are 10 s.
constexpr double kFrame = 1.0 / 60.0;

// Steers as the contestants do: every late frame the agent's velocity becomes its desired one.
class CopiesDesiredVelocity : public Component {
 public:
  // Looks the agent up each frame, as this component may be added before it. Without a path the
  // velocity is left alone, and the top speed is recorded for the test to check.
  void LateUpdate() override {
    NavMeshAgent* agent = gameObject().GetComponent<NavMeshAgent>();
    if (agent && agent->HasPath()) agent->SetVelocity(agent->DesiredVelocity());
    if (agent) fastest = std::max(fastest, glm::length(agent->Velocity()));
  }
  float fastest = 0.0f;
};

class NavMeshAgentTest : public ::testing::TestWithParam<NavBackendKind> {
 protected:
  NavMeshAgentTest() : mesh(NavMesh::Install(engine, GetParam())) {
    engine.Scenes().Register("Stage", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Stage"));
    EXPECT_TRUE(mesh.Build(test::HoleAndBridgeStage()));
  }
  // The position is set before the component is added, so the agent starts out at that place.
  NavMeshAgent& MakeAgent(const glm::vec3& at) {
    GameObject& object = engine.Scenes().ActiveScene().CreateGameObject("pawn");
    object.transform().SetPosition(at);
    return object.AddComponent<NavMeshAgent>();
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }

  // Must stay above `mesh`: members are built in this order, and the mesh service is installed
  // into a finished engine.
  Engine engine;
  NavMesh& mesh;
};

TEST_P(NavMeshAgentTest, AnAgentCopyingItsDesiredVelocityReachesTheBallAcrossTheBridgeAtSpeed15) {
  // The steering component may run before or after the agent in the late frame.
  for (const bool steeringFirst : {false, true}) {
    SCOPED_TRACE(steeringFirst ? "steering first" : "agent first");
    GameObject& pawn = engine.Scenes().ActiveScene().CreateGameObject("pawn");
    pawn.transform().SetPosition({15, 0, 5});
    CopiesDesiredVelocity* steering = nullptr;
    if (steeringFirst) steering = &pawn.AddComponent<CopiesDesiredVelocity>();
    NavMeshAgent& agent = pawn.AddComponent<NavMeshAgent>();
    if (!steeringFirst) steering = &pawn.AddComponent<CopiesDesiredVelocity>();
    agent.SetSpeed(15.0f);
    // Snapped onto the mesh first, so arrival is measured against a point the agent can stand on.
    const auto landing = mesh.SamplePosition({6, 0, 36}, 3.0f);
    ASSERT_TRUE(landing.has_value());

    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePath(landing->position, path));
    ASSERT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(agent.SetDestination(landing->position));
    // The destination has already given the agent a path; this one replaces it and must leave
    // nothing pending.
    ASSERT_TRUE(agent.SetPath(path));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_NEAR(glm::length(agent.DesiredVelocity()), 15.0f, 1e-3f);
    const float pathLength = agent.RemainingDistance();
    // The straight line from (15, 5) to (6, 36) is already about 32.3 long, so a much smaller
    // value could not cover the whole way.
    EXPECT_GT(pathLength, 31.0f);

    int frames = 0;
    bool offBridge = false;
    const Transform& body = agent.transform();
    while (glm::distance(body.Position(), landing->position) > 0.1f && frames < 600) {
      engine.RunFrame(kFrame);
      ++frames;
      const glm::vec3 p = body.Position();
      // Between these z values the bridge is the only way across, so an x outside 13 to 17 means
      // the agent cut over the hole.
      if (p.z > 15.5f && p.z < 24.5f && (p.x < 13.0f || p.x > 17.0f)) offBridge = true;
    }
    EXPECT_LE(glm::distance(body.Position(), landing->position), 0.1f);
    EXPECT_FALSE(offBridge);
    EXPECT_NEAR(steering->fastest, 15.0f, 1e-3f);
    // At 15 units a second most of the way; braking at the default acceleration adds under 2 s.
    EXPECT_LT(frames, static_cast<int>((pathLength / 15.0f + 2.0f) * 60.0f));
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
    // Arrival keeps the path until the game clears it.
    EXPECT_TRUE(agent.HasPath());
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
    // Clears the pawn away so that the second round starts without it.
    engine.Destroy(pawn);
    RunFrames(1);
  }
}

TEST_P(NavMeshAgentTest, AnAgentWalksUpTheRampOntoThePlatformAndStandsOnIt) {
  ASSERT_TRUE(mesh.Build(test::PlatformsStage()));
  NavMeshAgent& agent = MakeAgent({2, 0, 2});
  agent.SetSpeed(6.0f);
  ASSERT_TRUE(agent.SetDestination({30, 2, 5}));
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
  float highest = 0.0f;
  for (int i = 0; i < 600 && agent.RemainingDistance() > 0.05f; ++i) {
    RunFrames(1);
    highest = std::max(highest, agent.transform().Position().y);
  }
  const glm::vec3 p = agent.transform().Position();
  EXPECT_NEAR(p.x, 30.0f, 0.1f);
  EXPECT_NEAR(p.z, 5.0f, 0.1f);
  EXPECT_NEAR(p.y, 2.0f, 0.25f);
  // The platform lies at about 2, so this limit rules out an agent that rises well above the
  // surface on its way.
  EXPECT_LT(highest, 2.3f);
}

TEST_P(NavMeshAgentTest, ACrowdRunsDownTheLanesPastTurnedBoxesAndBackWithNobodyStuck) {
  ASSERT_TRUE(mesh.Build(test::LanesStage()));
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> homes;
  std::vector<glm::vec3> doors;
  const float lanes[] = {-11.25f, -3.75f, 3.75f, 11.25f};
  for (int i = 0; i < 16; ++i) {
    // Starts 1.7 apart, from x -13 to 12.5, staggered over three rows at z 5, 6 and 7.
    homes.push_back(mesh.SamplePosition({-13.0f + 1.7f * i, 0.0f, 5.0f + (i % 3)}, 1.0f)->position);
    // Successive agents get lanes 0, 3, 2 and 1, so their ways cross in the open area; the offset
    // puts them -0.6 to 0.6 from the lane's middle.
    doors.push_back(
        mesh.SamplePosition({lanes[(i * 3) % 4] + 0.3f * (i % 5) - 0.6f, 0, 36}, 1.0f)->position);
    NavMeshAgent& agent = MakeAgent(homes.back());
    agent.SetSpeed(15.0f);
    agent.SetAcceleration(60.0f);
    // With braking off, the time limit needs no allowance for slowing down before the target.
    agent.SetAutoBraking(false);
    agent.gameObject().AddComponent<CopiesDesiredVelocity>();
    agents.push_back(&agent);
  }
  for (const bool out : {true, false, true, false}) {
    for (size_t i = 0; i < agents.size(); ++i) {
      ASSERT_TRUE(agents[i]->SetDestination(out ? doors[i] : homes[i]));
      ASSERT_EQ(agents[i]->PathStatus(), NavMeshPathStatus::PathComplete);
    }
    // Under 45 units each way at 15 a second.
    RunFrames(240);
    // 45 units at speed 15 take 3 s of the 4 s run. An agent held up by a wall or by another one
    // is still short of its target here.
    for (size_t i = 0; i < agents.size(); ++i) {
      const glm::vec3 target = out ? doors[i] : homes[i];
      EXPECT_LT(glm::distance(agents[i]->transform().Position(), target), 0.1f)
          << (out ? "to the door: " : "home: ") << i << " at "
          << agents[i]->transform().Position().x << ", " << agents[i]->transform().Position().z
          << " for " << target.x << ", " << target.z;
      EXPECT_TRUE(agents[i]->IsOnNavMesh());
    }
  }
}

TEST_P(NavMeshAgentTest, AMeshServiceOfTheOtherBackendInstalledAnewIsWalkedOnToo) {
  const NavBackendKind other =
      GetParam() == NavBackendKind::Own ? NavBackendKind::Detour : NavBackendKind::Own;
  if (!NavMesh::HasBackend(other)) GTEST_SKIP() << "configured without Detour";
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
  // Lets the agent get under way, so it holds a position and a path from the old mesh when the
  // service is replaced.
  RunFrames(5);
  // The new service's first build has the generation the old one had (the fixture's `mesh`
  // is gone with it).
  const uint64_t generation = mesh.Generation();
  NavMesh& replaced = NavMesh::Install(engine, other);
  ASSERT_TRUE(replaced.Build(test::HoleAndBridgeStage()));
  // The equal numbers are what makes this case hard: an agent that compared generations alone
  // would take the new mesh for the one it knows.
  ASSERT_EQ(replaced.Generation(), generation);
  EXPECT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
  RunFrames(600);
  EXPECT_NEAR(agent.transform().Position().x, 25.0f, 0.05f);
}

TEST_P(NavMeshAgentTest, AWrittenVelocityMovesTheAgentByThatVelocityOnTheSurface) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  agent.SetUpdateRotation(true);
  const float startY = agent.transform().Position().y;
  agent.SetVelocity({6.0f, 0.0f, 0.0f});
  RunFrames(1);
  const glm::vec3 moved = agent.transform().Position();
  // 6 units a second for 1/60 s is 0.1, so x goes from 5 to 5.1.
  EXPECT_NEAR(moved.x, 5.1f, 1e-3f);
  EXPECT_NEAR(moved.z, 5.0f, 1e-3f);
  EXPECT_NEAR(moved.y, startY, 1e-3f);
  // Turned toward +X, at most 120 degrees a second.
  EXPECT_NEAR(agent.transform().EulerAngles().y, 2.0f, 1e-2f);

  // Walking off the floor's edge slides along it instead.
  agent.SetUpdateRotation(false);
  // Two seconds at 10 units a second would carry the agent 20 units, far beyond the edge near z
  // 15.
  for (int i = 0; i < 120; ++i) {
    agent.SetVelocity({0.0f, 0.0f, 10.0f});
    RunFrames(1);
  }
  EXPECT_LT(agent.transform().Position().z, 15.0f);
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_P(NavMeshAgentTest, WithoutWrittenVelocityTheAgentAcceleratesOnItsOwn) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  agent.SetSpeed(4.0f);
  agent.SetAcceleration(8.0f);
  ASSERT_TRUE(agent.SetDestination({25, 0, 5}));
  RunFrames(15);
  // 8 units per second squared for 0.25 s gives 2, half the allowed speed.
  EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.01f);
  RunFrames(600);
  EXPECT_NEAR(agent.transform().Position().x, 25.0f, 0.05f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.5f);
}

TEST_P(NavMeshAgentTest, ADestinationOnTheIslandGivesAPartialPathThatTheGameMayIgnore) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  NavMeshPath path;
  ASSERT_TRUE(agent.CalculatePath({43, 0, 3}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  // Calculating fills only the caller's path; the agent follows nothing until it is given one.
  EXPECT_FALSE(agent.HasPath());
  // This point lies in the hole with no mesh in reach. The failure also leaves `path` unusable, so
  // the partial result from before cannot be set by mistake.
  EXPECT_FALSE(agent.CalculatePath({5, 0, 20}, path));
  EXPECT_FALSE(agent.SetPath(path));
  EXPECT_FALSE(agent.HasPath());
}

TEST_P(NavMeshAgentTest, WarpMovesTheAgentOntoTheMeshAndForgetsThePath) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({5, 0, 35}));
  ASSERT_TRUE(agent.Warp({20.0f, 0.6f, 30.0f}));
  const glm::vec3 p = agent.transform().Position();
  EXPECT_NEAR(p.x, 20.0f, 1e-3f);
  EXPECT_NEAR(p.z, 30.0f, 1e-3f);
  // The height of 0.6 is dropped to the surface, while x and z are kept.
  EXPECT_LT(p.y, 0.5f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
  EXPECT_TRUE(agent.IsOnNavMesh());
  // A refused warp leaves the agent exactly where it stood, hence the comparison without
  // tolerance.
  EXPECT_EQ(agent.transform().Position(), p);
}

TEST_P(NavMeshAgentTest, AMoveByHandIsFollowedAndAPathIsPlannedAgainFromThere) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({25, 0, 35}));
  // Written to the transform directly, not by Warp. With no frame run in between, the answers
  // below must already count from here: z 30 to 35 leaves 5.
  agent.transform().SetPosition({25.0f, 0.0f, 30.0f});
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.RemainingDistance(), 5.0f, 0.1f);
}

TEST_P(NavMeshAgentTest, ADisabledAgentDoesNothingAndSnapsToTheMeshWhenEnabled) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  agent.SetEnabled(false);
  agent.SetVelocity({5, 0, 0});
  agent.transform().SetPosition({8.0f, 3.0f, 8.0f});
  RunFrames(10);
  // While disabled the agent leaves the transform to others, even 3 units above the floor.
  EXPECT_EQ(agent.transform().Position(), glm::vec3(8.0f, 3.0f, 8.0f));
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({20, 0, 5}));
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(agent.transform().Position().y, 0.5f);
  // The velocity written while disabled is not carried over.
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

TEST_P(NavMeshAgentTest, AnAgentMadeBeforeTheMeshGetsOnItOnceTheMeshIsBuilt) {
  mesh.Clear();
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  EXPECT_FALSE(agent.IsOnNavMesh());
  RunFrames(2);
  ASSERT_TRUE(mesh.Build(test::HoleAndBridgeStage()));
  // No frame runs after the build, so the new mesh must be noticed without one.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({5, 0, 10}));
}

TEST_P(NavMeshAgentTest, ThePathRunsFromTheAgentToTheEndAndKeepsTheEndOnArrival) {
  NavMeshAgent& agent = MakeAgent({5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({10, 0, 5}));
  NavMeshPath path = agent.Path();
  // Open floor lies between the two points, so the path is just its start and its end.
  ASSERT_EQ(path.Corners().size(), 2u);
  EXPECT_NEAR(path.Corners().front().x, 5.0f, 1e-3f);
  EXPECT_NEAR(path.Corners().back().x, 10.0f, 1e-3f);
  agent.Warp({10, 0, 5});
  ASSERT_TRUE(agent.SetDestination({10, 0, 5}));
  path = agent.Path();
  // A destination where the agent already stands still gives two corners, so the end stays
  // readable, and the desired velocity is zero.
  ASSERT_EQ(path.Corners().size(), 2u);
  EXPECT_NEAR(path.Corners().back().x, 10.0f, 1e-3f);
  EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
}

// Runs every TEST_P above for each backend in the list, with BackendName supplying the suffix of
// the test names.
INSTANTIATE_TEST_SUITE_P(Backends, NavMeshAgentTest, test::AvailableBackends(), test::BackendName);

}  // namespace
}  // namespace qr

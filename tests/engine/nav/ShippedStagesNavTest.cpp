// The own navigation beside Detour's on the stages the game ships: the walkable geometry is
// taken from the game scene as its builder makes it, for each stage layout (2, 3 and 4 doors).

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include "BackendComparison.h"
#include "app/scenes/GameSceneSettings.h"
#include "app/scenes/GameScenes.h"
#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// As the contestants' template and their arrival rule have it.
constexpr float kCruiseSpeed = 15.0f;
constexpr float kAcceleration = 60.0f;
constexpr float kArrival = 0.1f;
struct ShippedStage {
  int answers = 2;
  StageLayoutSettings layout;
  NavMeshSource source;
};

// The walkable geometry of the game scene for `answers` doors, as `quizrace --scene
// GameSceneBeach` builds it (every theme shares the stage layouts).
ShippedStage LoadShippedStage(int answers) {
  ShippedStage stage;
  stage.answers = answers;
  // One folder per process: ctest runs the cases that build a stage side by side.
  const auto dataDir =
      std::filesystem::temp_directory_path() /
      ("qr-nav-stage-" + std::to_string(answers) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  {
    Engine engine(EngineSettings{.seed = 3, .dataDir = dataDir, .headless = true});
    EXPECT_TRUE(RegisterGameScenes(engine).Ok());
    // The first load makes the kept managers; the second builds with the answers wanted.
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
    GameDatabase* database = GameDatabase::Instance();
    EXPECT_NE(database, nullptr);
    if (database) database->answersAmount = answers;
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
    const NavMesh* mesh = engine.GetService<NavMesh>();
    EXPECT_TRUE(mesh && mesh->IsBuilt());
    if (mesh) stage.source = mesh->Source();
  }
  std::filesystem::remove_all(dataDir);
  auto settings = LoadStageSettings(DefaultScenesFolder() / "game-stage.json");
  EXPECT_TRUE(settings.Ok());
  if (settings.Ok()) stage.layout = settings.Value().layouts.at(static_cast<size_t>(answers - 2));
  return stage;
}

const std::vector<ShippedStage>& ShippedStages() {
  static const std::vector<ShippedStage> stages = {LoadShippedStage(2), LoadShippedStage(3),
                                                   LoadShippedStage(4)};
  return stages;
}

// Where contestants start and run to: the player's and competitors' spots, the answer balls,
// the doors, the points a competitor picks around a ball, and points spread over the floor.
std::vector<glm::vec3> PlacesOf(const StageLayoutSettings& layout) {
  std::vector<glm::vec3> places{layout.playerSpot};
  places.insert(places.end(), layout.aiSpots.begin(), layout.aiSpots.end());
  Random random(17);
  for (const DoorAnchors& door : layout.doors) {
    places.push_back(door.ball);
    places.push_back(door.door);
    for (int i = 0; i < 6; ++i)
      places.push_back(door.ball + random.InsideUnitSphere() * 3.0f);
  }
  for (float x = layout.floorMin.x; x <= layout.floorMax.x; x += 1.5f) {
    for (float z = layout.floorMin.z; z <= layout.floorMax.z; z += 1.5f)
      places.push_back({x, 0.0f, z});
  }
  return places;
}

TEST(ShippedStagesNavTest, TheGameSceneBuildsEachLayoutsFloorAndDoorPosts) {
  for (const ShippedStage& stage : ShippedStages()) {
    SCOPED_TRACE(stage.answers);
    ASSERT_FALSE(stage.source.Indices().empty());
    EXPECT_EQ(stage.source.Obstacles().size(), 2 * stage.layout.doors.size());
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const glm::vec3& v : stage.source.Vertices()) {
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
    }
    EXPECT_FLOAT_EQ(minX, stage.layout.floorMin.x);
    EXPECT_FLOAT_EQ(maxX, stage.layout.floorMax.x);
  }
}

TEST(ShippedStagesNavTest, BothBackendsReachTheSameTargetsByPathsOfSimilarLength) {
  if (!NavMesh::HasBackend(NavBackendKind::Detour)) GTEST_SKIP() << "configured without Detour";
  for (const ShippedStage& stage : ShippedStages()) {
    SCOPED_TRACE(std::to_string(stage.answers) + " doors");
    // Every pair from the spots (the player's and 18 competitors').
    const test::BackendComparison c = test::CompareBackends(stage.source, PlacesOf(stage.layout),
                                                            1 + stage.layout.aiSpots.size());
    EXPECT_GT(c.paths, 1000);
    test::RecordComparison("layout" + std::to_string(stage.answers), c);
  }
}

// Runs to its target the way a contestant does: the velocity is the desired one every frame, and
// the path is dropped within the arrival distance.
class RunsLikeAContestant : public Component {
 public:
  void LateUpdate() override {
    NavMeshAgent* agent = gameObject().GetComponent<NavMeshAgent>();
    if (!agent || !agent->HasPath()) return;
    if (glm::distance(transform().Position(), target) <= kArrival) {
      agent->SetVelocity(glm::vec3(0.0f));
      agent->ResetPath();
      arrived = true;
      return;
    }
    agent->SetVelocity(agent->DesiredVelocity());
  }
  glm::vec3 target{0.0f};
  bool arrived = false;
};

class ShippedStagesCrowdTest : public ::testing::TestWithParam<NavBackendKind> {};

TEST_P(ShippedStagesCrowdTest, AFullCrowdRunsToTheDoorsAndBackWithNobodyStuck) {
  for (const ShippedStage& stage : ShippedStages()) {
    SCOPED_TRACE(std::to_string(stage.answers) + " doors");
    Engine engine;
    NavMesh& mesh = NavMesh::Install(engine, GetParam());
    engine.Scenes().Register("Stage", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Stage"));
    ASSERT_TRUE(mesh.Build(stage.source));
    std::vector<glm::vec3> spots{stage.layout.playerSpot};
    spots.insert(spots.end(), stage.layout.aiSpots.begin(), stage.layout.aiSpots.end());
    std::vector<RunsLikeAContestant*> runners;
    std::vector<NavMeshAgent*> agents;
    for (const glm::vec3& spot : spots) {
      GameObject& pawn = engine.Scenes().ActiveScene().CreateGameObject("pawn");
      pawn.transform().SetPosition(spot);
      NavMeshAgent& agent = pawn.AddComponent<NavMeshAgent>();
      agent.SetSpeed(kCruiseSpeed);
      agent.SetAcceleration(kAcceleration);
      agent.SetAutoBraking(false);
      agent.SetUpdateRotation(false);
      agents.push_back(&agent);
      runners.push_back(&pawn.AddComponent<RunsLikeAContestant>());
    }
    Random random(5);
    const auto runAll = [&](const std::vector<glm::vec3>& targets, const char* leg) {
      for (size_t i = 0; i < agents.size(); ++i) {
        runners[i]->arrived = false;
        runners[i]->target = targets[i];
        NavMeshPath path;
        ASSERT_TRUE(agents[i]->CalculatePath(targets[i], path)) << leg << " " << i;
        ASSERT_EQ(path.Status(), NavMeshPathStatus::PathComplete) << leg << " " << i;
        ASSERT_TRUE(agents[i]->SetDestination(targets[i]));
        ASSERT_TRUE(agents[i]->SetPath(path));
      }
      // The floor is under 15 units long; at 15 units a second two seconds is ample.
      for (int frame = 0; frame < 120; ++frame)
        engine.RunFrame(kFrame);
      for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(runners[i]->arrived)
            << leg << ": pawn " << i << " stuck "
            << glm::distance(agents[i]->transform().Position(), targets[i]) << " short";
        EXPECT_TRUE(agents[i]->IsOnNavMesh());
      }
    };
    // Round after round: all to one door (the tightest crowd), then spread over the doors as
    // competitors pick points around the balls, each time back to the spots.
    for (int round = 0; round < 2 + static_cast<int>(stage.layout.doors.size()); ++round) {
      std::vector<glm::vec3> targets;
      for (size_t i = 0; i < agents.size(); ++i) {
        const size_t door = round < static_cast<int>(stage.layout.doors.size())
                                ? static_cast<size_t>(round)
                                : static_cast<size_t>(random.Range(0, stage.answers));
        const glm::vec3 ball = stage.layout.doors[door].ball;
        const auto landing = mesh.SamplePosition(ball + random.InsideUnitSphere() * 3.0f, 3.0f);
        targets.push_back(landing ? landing->position : mesh.SamplePosition(ball, 3.0f)->position);
      }
      runAll(targets, "to the doors");
      std::vector<glm::vec3> home;
      for (const glm::vec3& spot : spots)
        home.push_back(mesh.SamplePosition(spot, 1.0f)->position);
      runAll(home, "back to the spots");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ShippedStagesCrowdTest, ::testing::ValuesIn([] {
                           std::vector<NavBackendKind> kinds{NavBackendKind::Own};
                           if (NavMesh::HasBackend(NavBackendKind::Detour)) {
                             kinds.insert(kinds.begin(), NavBackendKind::Detour);
                           }
                           return kinds;
                         }()),
                         [](const auto& info) {
                           return std::string(info.param == NavBackendKind::Detour ? "Detour"
                                                                                   : "Own");
                         });

}  // namespace
}  // namespace qr

// Both navigation backends on the 4-door stage as the game scene builds it.

#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "BothBackends.h"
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

using bench::BothBackends;
using bench::KindOf;

constexpr double kStageFrame = 1.0 / 60.0;
constexpr int kAnswers = 4;

// What the benchmarks take from the game. loaded stays false unless the scene loaded, its settings
// were read and its mesh source has indices; each benchmark checks it before building.
struct ShippedStage {
  StageLayoutSettings layout;
  NavMeshSource source;
  bool loaded = false;
};

// The game scene's walkable geometry and layout for four answers.
const ShippedStage& FourDoorShippedStage() {
  // The static local runs the lambda on the first call alone, so all three benchmarks share one
  // load of the scene. A failed load is kept as well, and each of them then reports an error.
  static const ShippedStage stage = [] {
    ShippedStage s;
    const auto dataDir = std::filesystem::temp_directory_path() / "qr-nav-bench-stage";
    std::filesystem::create_directories(dataDir);
    {
      // The block ends the engine before its data folder is removed; the mesh source is copied
      // into s while the engine still lives.
      Engine engine(EngineSettings{.seed = 3, .dataDir = dataDir, .headless = true});
      if (!RegisterGameScenes(engine).Ok() || !engine.Scenes().LoadSceneNow("GameSceneBeach")) {
        return s;
      }
      // The answer count is set between two loads of the same scene, so the second load is the one
      // that lays the stage out for four answers.
      if (GameDatabase* database = GameDatabase::Instance()) database->answersAmount = kAnswers;
      if (!engine.Scenes().LoadSceneNow("GameSceneBeach")) return s;
      if (const NavMesh* mesh = engine.GetService<NavMesh>()) s.source = mesh->Source();
    }
    std::filesystem::remove_all(dataDir);
    auto settings = LoadStageSettings(DefaultScenesFolder() / "game-stage.json");
    if (!settings.Ok()) return s;
    // Four answers use index 4 - 2 = 2.
    s.layout = settings.Value().layouts.at(kAnswers - 2);
    // Without a mesh service the source stays empty, which counts as not loaded.
    s.loaded = !s.source.Indices().empty();
    return s;
  }();
  return stage;
}

void BM_ShippedStageBuild(benchmark::State& state) {
  const ShippedStage& stage = FourDoorShippedStage();
  if (!stage.loaded) state.SkipWithError("the game scene did not load");
  int polygons = 0;
  for (auto _ : state) {
    // A mesh of its own each time: a mesh handed the source it was built from keeps its build.
    NavMesh mesh(KindOf(state));
    benchmark::DoNotOptimize(mesh.Build(stage.source).Ok());
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_ShippedStageBuild)->Apply(BothBackends)->Unit(benchmark::kMillisecond);

void BM_ShippedStage10000PathQueries(benchmark::State& state) {
  const ShippedStage& stage = FourDoorShippedStage();
  NavMesh mesh(KindOf(state));
  if (!stage.loaded || !mesh.Build(stage.source)) state.SkipWithError("no stage");
  Random random(5);
  std::vector<glm::vec3> points;
  // Where the mesh gives no random point the origin takes its place, so there are always the 10001
  // points that 10000 consecutive pairs need.
  for (int i = 0; i < 10001; ++i)
    points.push_back(mesh.RandomPoint(random).value_or(glm::vec3(0.0f)));
  NavMeshPath path;
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < 10000; ++i)
      found += mesh.CalculatePath(points[i], points[i + 1], path) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ShippedStage10000PathQueries)->Apply(BothBackends)->Unit(benchmark::kMillisecond);

// Runs between its spot and a point around a ball, as a competitor does round after round.
class Runner : public Component {
 public:
  void LateUpdate() override {
    auto* agent = gameObject().GetComponent<NavMeshAgent>();
    // The target is read before the flip, so arrival is judged against the point the runner is
    // heading for, by straight distance rather than path length. With no path yet, the first call
    // turns goingOut true and sends it out.
    const glm::vec3 target = goingOut ? out : home;
    if (!agent->HasPath() || glm::distance(transform().Position(), target) <= 0.1f) {
      goingOut = !goingOut;
      agent->SetDestination(goingOut ? out : home);
    }
    agent->SetVelocity(agent->DesiredVelocity());
  }
  glm::vec3 home{0.0f};
  glm::vec3 out{0.0f};
  bool goingOut = false;
};

// A frame of the full crowd: the player and 18 competitors.
void BM_ShippedStageFrameWith19Agents(benchmark::State& state) {
  const ShippedStage& stage = FourDoorShippedStage();
  Engine engine;
  NavMesh& mesh = NavMesh::Install(engine, KindOf(state));
  engine.Scenes().Register("Stage", [](Scene&) {});
  (void)engine.Scenes().LoadSceneNow("Stage");
  if (!stage.loaded || !mesh.Build(stage.source)) state.SkipWithError("no stage");
  // The player's spot comes first and the competitors' spots follow, so the layout sets the number
  // of agents.
  std::vector<glm::vec3> spots{stage.layout.playerSpot};
  spots.insert(spots.end(), stage.layout.aiSpots.begin(), stage.layout.aiSpots.end());
  Random random(3);
  for (size_t i = 0; i < spots.size(); ++i) {
    GameObject& pawn = engine.Scenes().ActiveScene().CreateGameObject("pawn");
    pawn.transform().SetPosition(spots[i]);
    auto& agent = pawn.AddComponent<NavMeshAgent>();
    agent.SetSpeed(15.0f);
    agent.SetAcceleration(60.0f);
    agent.SetAutoBraking(false);
    auto& runner = pawn.AddComponent<Runner>();
    // Both ends of the run are moved onto the mesh where it has a point within reach; otherwise
    // the raw spot or ball position is used.
    runner.home = mesh.SamplePosition(spots[i], 1.0f).value_or(NavMeshHit{spots[i]}).position;
    // Runners are dealt out to the doors in turn: with four doors, i = 5 gets door 1.
    const glm::vec3 ball = stage.layout.doors[i % stage.layout.doors.size()].ball;
    runner.out = mesh.SamplePosition(ball + random.InsideUnitSphere() * 3.0f, 3.0f)
                     .value_or(NavMeshHit{ball})
                     .position;
  }
  for (auto _ : state)
    engine.RunFrame(kStageFrame);
}
BENCHMARK(BM_ShippedStageFrameWith19Agents)->Apply(BothBackends)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr

/*
 * Times mesh building, frames of moving agents, path queries and nearest-point queries, once for
 * each backend that BothBackends adds. The benchmarks share the lanes stage but no state: each
 * makes its own mesh or engine and prepares its input outside the timed loop. In the frame
 * benchmark, Shuttle sets the destinations and feeds each agent's desired velocity back to it, so
 * the agents stay busy however many iterations run.
 */
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "../../tests/engine/nav/LanesStage.h"
#include "BothBackends.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace qr {
namespace {

using bench::BothBackends;
using bench::KindOf;

constexpr double kFrame = 1.0 / 60.0;

void BM_BuildFourDoorStage(benchmark::State& state) {
  const NavMeshSource source = test::LanesStage();
  int polygons = 0;
  for (auto _ : state) {
    // A mesh of its own each time: a mesh handed the source it was built from keeps its build.
    NavMesh mesh(KindOf(state));
    const Status built = mesh.Build(source);
    benchmark::DoNotOptimize(built.Ok());
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildFourDoorStage)->Apply(BothBackends)->Unit(benchmark::kMillisecond);

// Runs between the start area and the lanes for ever, steering as the contestants do.
class Shuttle : public Component {
 public:
  // The first call finds no path, so goingOut turns true and the run starts towards out.
  // Afterwards the direction flips when less than 0.1 of the path remains, or when the agent has
  // no path.
  void LateUpdate() override {
    auto* agent = gameObject().GetComponent<NavMeshAgent>();
    if (!agent->HasPath() || agent->RemainingDistance() < 0.1f) {
      goingOut = !goingOut;
      agent->SetDestination(goingOut ? out : home);
    }
    agent->SetVelocity(agent->DesiredVelocity());
  }
  glm::vec3 home{0.0f};
  glm::vec3 out{0.0f};
  bool goingOut = false;
};

void BM_FrameWith15Agents(benchmark::State& state) {
  Engine engine;
  NavMesh& mesh = NavMesh::Install(engine, KindOf(state));
  engine.Scenes().Register("Stage", [](Scene&) {});
  (void)engine.Scenes().LoadSceneNow("Stage");
  if (!mesh.Build(test::LanesStage())) state.SkipWithError("build failed");
  // The fixed seed gives both backends the same destinations, since no draw here depends on the
  // mesh.
  Random random(3);
  const float lanes[] = {-11.25f, -3.75f, 3.75f, 11.25f};
  for (int i = 0; i < 15; ++i) {
    GameObject& pawn = engine.Scenes().ActiveScene().CreateGameObject("pawn");
    // The row runs from x -12 at i = 0 to 11.8 at i = 14, staggered over three depths, z 6, 7 and
    // 8.
    const glm::vec3 home{-12.0f + 1.7f * i, 0.0f, 6.0f + (i % 3)};
    pawn.transform().SetPosition(home);
    auto& agent = pawn.AddComponent<NavMeshAgent>();
    agent.SetSpeed(15.0f);
    auto& shuttle = pawn.AddComponent<Shuttle>();
    shuttle.home = home;
    shuttle.out = glm::vec3(lanes[i % 4] + random.Range(-1.5f, 1.5f), 0.0f, 35.0f);
  }
  for (auto _ : state)
    engine.RunFrame(kFrame);
}
BENCHMARK(BM_FrameWith15Agents)->Apply(BothBackends)->Unit(benchmark::kMicrosecond);

void BM_10000PathQueries(benchmark::State& state) {
  NavMesh mesh(KindOf(state));
  if (!mesh.Build(test::LanesStage())) state.SkipWithError("build failed");
  Random random(5);
  std::vector<glm::vec3> points;
  // One point more than there are queries, because query i runs from point i to point i + 1; the
  // last pair is 9999 and 10000.
  for (int i = 0; i < 10001; ++i)
    points.push_back(*mesh.RandomPoint(random));
  NavMeshPath path;
  for (auto _ : state) {
    int complete = 0;
    for (int i = 0; i < 10000; ++i) {
      complete += mesh.CalculatePath(points[i], points[i + 1], path) ? 1 : 0;
    }
    benchmark::DoNotOptimize(complete);
  }
}
BENCHMARK(BM_10000PathQueries)->Apply(BothBackends)->Unit(benchmark::kMillisecond);

void BM_10000NearestPointQueries(benchmark::State& state) {
  NavMesh mesh(KindOf(state));
  if (!mesh.Build(test::LanesStage())) state.SkipWithError("build failed");
  Random random(9);
  std::vector<glm::vec3> points;
  for (int i = 0; i < 10000; ++i) {
    // The offset of up to 3 matches the search distance below, so a point may lie off the mesh but
    // the spot it came from stays within reach.
    points.push_back(*mesh.RandomPoint(random) + random.InsideUnitSphere() * 3.0f);
  }
  for (auto _ : state) {
    int found = 0;
    for (const glm::vec3& point : points)
      found += mesh.SamplePosition(point, 3.0f) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_10000NearestPointQueries)->Apply(BothBackends)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qr

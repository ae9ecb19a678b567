#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

#include "BenchGl.h"
#include "FrameReport.h"
#include "GameSceneHarness.h"
#include "ReferenceScene.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/InterfaceOverlay.h"

namespace qr::bench {

namespace {

// As the figures were taken: frames 60 to 240 of a freshly loaded scene (the first 60
// load pictures, build the crowd and let the interface come up).
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 180;
// Frames drawn afterwards with each pass finished and timed on its own.
constexpr int kProfiledFrames = 20;

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

int MeasuredFrames() {
  if (const char* frames = std::getenv("QR_BENCH_FRAMES")) return std::max(std::atoi(frames), 1);
  return kMeasuredFrames;
}

// The reference scene itself, in the shared context.
void BM_ReferenceScene(benchmark::State& state) {
  std::string error;
  if (!SharedWindow(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ReferenceScene scene(GameSceneHarness::kWidth, GameSceneHarness::kHeight);
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  int frame = 0;
  for (int i = 0; i < 30; ++i)
    scene.DrawFrame(frame++);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    scene.DrawFrame(frame++);
  state.counters["ms_per_frame"] = MillisecondsPerIteration(state, start);
}
BENCHMARK(BM_ReferenceScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// A game scene at 720x1280 with the crowd and the interface up, as the player sees it: engine
// frame, drawing, read back.
void BM_GameSceneFrame(benchmark::State& state, const std::string& scene) {
  GameSceneHarness harness(scene);
  if (std::string failed = harness.Open(); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i)
    harness.Frame();
  // Per frame, the median of the wall time and of the process's CPU time (every llvmpipe thread):
  // on a machine shared with other work those move far less than the mean, and the fastest frame
  // least of all.
  std::vector<double> wall;
  std::vector<double> cpu;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const auto frameStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    harness.Frame();
    cpu.push_back(ProcessCpuMs() - cpuStart);
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
            .count());
  }
  const double ms = MillisecondsPerIteration(state, start);
  state.counters["median_ms"] = Median(wall);
  state.counters["cpu_ms"] = Median(cpu);
  state.counters["fastest_ms"] = wall.empty() ? 0.0 : *std::min_element(wall.begin(), wall.end());
  // What the interface covers: its triangles' area in screens, and the part drawn fully
  // transparent (pixels shaded for nothing).
  harness.EngineFrame();
  if (const auto* overlay = harness.GetEngine().GetService<InterfaceOverlay>()) {
    const DrawList2D& list = overlay->Frame();
    double area = 0.0;
    double invisible = 0.0;
    for (size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
      const Vertex2D& a = list.vertices[i];
      const Vertex2D& b = list.vertices[i + 1];
      const Vertex2D& c = list.vertices[i + 2];
      const glm::vec2 ab = b.position - a.position;
      const glm::vec2 ac = c.position - a.position;
      const double triangle = std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5;
      area += triangle;
      if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) invisible += triangle;
    }
    const double screen = double{GameSceneHarness::kWidth} * GameSceneHarness::kHeight;
    state.counters["overlay_commands"] = static_cast<double>(list.commands.size());
    state.counters["overlay_screens"] = area / screen;
    state.counters["overlay_invisible_screens"] = invisible / screen;
  }
  harness.DrawFrame();
  ReportFrame(
      state, ms, harness.GetRenderer(), [&] { harness.EngineFrame(); },
      [&] { harness.DrawFrame(); });
}

const bool kRegistered = [] {
  for (const char* scene :
       {"GameSceneBeach", "GameSceneStudio", "GameSceneCandy", "GameSceneJungle", "GameSceneSpace",
        "GameSceneLava", "GameSceneDesert", "GameSceneTutorial", "GameSceneBonus", "MainMenu"}) {
    benchmark::RegisterBenchmark((std::string("BM_GameSceneFrame/") + scene).c_str(),
                                 BM_GameSceneFrame, std::string(scene))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(MeasuredFrames());
  }
  return true;
}();

}  // namespace

}  // namespace qr::bench

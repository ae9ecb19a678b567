#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "BenchGl.h"
#include "FrameReport.h"
#include "StageWonChainScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace qr {
namespace {

constexpr int kWidth = StageWonChainScene::kWidth;
constexpr int kHeight = StageWonChainScene::kHeight;

// `flying`: coin icons in the air when the last measured frame began.
void ReportScene(benchmark::State& state, const StageWonChainScene& scene, int flying) {
  state.counters["coins_in_flight"] = flying;
  state.counters["overlay_commands"] = scene.OverlayCommands();
  state.counters["overlay_vertices"] = scene.OverlayVertices();
  state.counters["overlay_screens"] = scene.OverlayCoverage();
}

// One engine frame of the won league stage with its whole panel chain on screen, the counters
// counting and ten coins in flight: sequences, animators, layout, text and the interface's draw
// list submitted as in a window. Re-arming between frames is not timed.
void BM_StageWonChainFrame(benchmark::State& state) {
  StageWonChainScene scene(true);
  if (std::string failed = scene.Open(); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  int flying = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.EndFrame();
    scene.Rearm();
    flying = scene.CoinsInFlight();
    state.ResumeTiming();
    scene.Frame();
  }
  ReportScene(state, scene, flying);
}
BENCHMARK(BM_StageWonChainFrame)->Unit(benchmark::kMicrosecond);

// Drawing that frame at 720x1280 with the game's renderer on whatever GL the machine has (Mesa's
// llvmpipe on the build machines), into an offscreen target and finished on the GPU (glFinish),
// so the time is the whole drawing's. The engine frame before it is not timed.
void BM_StageWonChainRender(benchmark::State& state) {
  std::string error;
  if (!bench::SharedWindow(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer renderer;
  if (Status ready = renderer.Initialize(); !ready) {
    state.SkipWithError(ready.GetError().message.c_str());
    return;
  }
  RenderTarget target(kWidth, kHeight);
  if (!target.Complete()) {
    state.SkipWithError("cannot create a 720x1280 offscreen target");
    return;
  }
  StageWonChainScene scene(true);
  const auto draw = [&](Engine& engine) {
    renderer.RenderEngineFrame(engine, kWidth, kHeight, target.Framebuffer());
  };
  if (std::string failed = scene.Open(draw); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  glFinish();
  int flying = 0;
  double drawingMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Rearm();
    flying = scene.CoinsInFlight();
    scene.Frame();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    draw(scene.GetEngine());
    glFinish();
    drawingMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["coins_in_flight"] = flying;
  bench::ReportFrame(
      state,
      drawingMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)),
      renderer,
      [&] {
        scene.Rearm();
        scene.Frame();
      },
      [&] {
        draw(scene.GetEngine());
        glFinish();
      });
  state.counters["overlay_commands"] = renderer.LastStatistics().overlayCommands;
  const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  state.SetLabel(gpu ? gpu : "unknown GL renderer");
}
BENCHMARK(BM_StageWonChainRender)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qr

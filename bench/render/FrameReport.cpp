#include "FrameReport.h"

#include <algorithm>
#include <string>

#include "BenchGl.h"
#include "engine/render/Renderer.h"

namespace qr::bench {

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kProfiledFrames = 20;
constexpr const char* kPassNames[Renderer::kPassCount] = {"shadow", "opaque", "transparent",
                                                          "interface"};

}  // namespace

double MillisecondsPerIteration(const benchmark::State& state,
                                std::chrono::steady_clock::time_point start) {
  const double elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return elapsed / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void ReportFrame(benchmark::State& state, double msPerFrame, Renderer& renderer,
                 const std::function<void()>& engineFrame, const std::function<void()>& draw) {
  const Renderer::Statistics last = renderer.LastStatistics();
  state.counters["ms_per_frame"] = msPerFrame;
  const double reference = ReferenceFrameMs(kWidth, kHeight);
  state.counters["reference_ms"] = reference;
  if (reference > 0.0) state.counters["ratio"] = msPerFrame / reference;
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["triangles"] = last.triangles;

  double passes[Renderer::kPassCount] = {};
  double gpuPasses[Renderer::kPassCount] = {};
  double engineMs = 0.0;
  renderer.SetPassTiming(true);
  for (int i = 0; i < kProfiledFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engineFrame();
    engineMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    draw();
    for (int p = 0; p < Renderer::kPassCount; ++p) {
      passes[p] += renderer.LastStatistics().passMs[p];
      gpuPasses[p] += renderer.LastStatistics().gpuPassMs[p];
    }
  }
  renderer.SetPassTiming(false);
  state.counters["engine_ms"] = engineMs / kProfiledFrames;
  for (int p = 0; p < Renderer::kPassCount; ++p) {
    state.counters[std::string(kPassNames[p]) + "_ms"] = passes[p] / kProfiledFrames;
    if (gpuPasses[p] >= 0.0) {
      state.counters[std::string("gpu_") + kPassNames[p] + "_ms"] = gpuPasses[p] / kProfiledFrames;
    }
  }
}

}  // namespace qr::bench

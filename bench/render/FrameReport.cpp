/*
 * Turns a finished frame benchmark into counters. ReportFrame first records the caller's own
 * timing beside the reference scene, then runs 40 extra frames through the two callbacks with pass
 * timing on and reduces each series to its median. The extra frames come after the measurement, so
 * the cost of timing passes does not enter msPerFrame.
 */
#include "FrameReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "BenchGl.h"
#include "engine/render/Renderer.h"

namespace qr::bench {

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kProfiledFrames = 40;
// The order must match the pass indices of the statistics arrays, as the names become counter keys
// such as shadow_ms and gpu_shadow_ms.
constexpr const char* kPassNames[Renderer::kPassCount] = {"shadow", "opaque", "transparent",
                                                          "interface"};

}  // namespace

double MillisecondsPerIteration(const benchmark::State& state,
                                std::chrono::steady_clock::time_point start) {
  const double elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The clock is read in this call, so it belongs right after the benchmark loop; the lower bound
  // of 1 avoids dividing by zero iterations.
  return elapsed / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void ReportFrame(benchmark::State& state, double msPerFrame, Renderer& renderer,
                 const std::function<void()>& engineFrame, const std::function<void()>& draw) {
  // A copy, taken before the profiled frames change the renderer's statistics.
  const Renderer::Statistics last = renderer.LastStatistics();
  state.counters["ms_per_frame"] = msPerFrame;
  const double reference = ReferenceFrameMs(kWidth, kHeight);
  state.counters["reference_ms"] = reference;
  // A reference that could not be drawn is -1: it still shows as reference_ms, but no ratio is
  // reported.
  if (reference > 0.0) state.counters["ratio"] = msPerFrame / reference;
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["triangles"] = last.triangles;

  // Medians over the profiled frames: on a machine shared with other work a pass now and then
  // takes several times its usual time.
  std::vector<double> passes[Renderer::kPassCount];
  std::vector<double> gpuPasses[Renderer::kPassCount];
  std::vector<double> callerPasses[Renderer::kPassCount];
  std::vector<double> engine;
  renderer.SetPassTiming(true);
  for (int i = 0; i < kProfiledFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engineFrame();
    engine.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    draw();
    for (int p = 0; p < Renderer::kPassCount; ++p) {
      passes[p].push_back(renderer.LastStatistics().passMs[p]);
      gpuPasses[p].push_back(renderer.LastStatistics().gpuPassMs[p]);
      callerPasses[p].push_back(renderer.LastStatistics().callerPassMs[p]);
    }
  }
  renderer.SetPassTiming(false);
  state.counters["engine_ms"] = Median(engine);
  for (int p = 0; p < Renderer::kPassCount; ++p) {
    state.counters[std::string(kPassNames[p]) + "_ms"] = Median(passes[p]);
    // A negative median, which takes at least 21 negative values out of 40, leaves the counter
    // out.
    if (const double gpu = Median(gpuPasses[p]); gpu >= 0.0) {
      state.counters[std::string("gpu_") + kPassNames[p] + "_ms"] = gpu;
    }
    // The calling thread's share: with every core, what bounds the pass when the driver's
    // workers keep up.
    if (const double caller = Median(callerPasses[p]); caller >= 0.0) {
      state.counters[std::string("caller_") + kPassNames[p] + "_ms"] = caller;
    }
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  // For an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3. nth_element
  // reorders the vector, hence the parameter by value.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace qr::bench

#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace qr {
class Renderer;
}

namespace qr::bench {

// The middle value (0 for none).
[[nodiscard]] double Median(std::vector<double> values);

// Wall milliseconds per iteration of `state` since `start`.
[[nodiscard]] double MillisecondsPerIteration(const benchmark::State& state,
                                              std::chrono::steady_clock::time_point start);

// The figures every frame benchmark reports beside its time (`msPerFrame`): the ratio to the
// reference scene of the same run at 720x1280, draw calls and triangles of the last frame, and
// the passes of a few more frames drawn with pass timing on (medians): `<pass>_ms` is wall time
// with the GPU finished around each pass (on a software GL, what the pass costs), `gpu_<pass>_ms`
// the GPU's own time where GL timer queries answer, `engine_ms` the engine frame on the CPU (the
// interface's draw list included). `engineFrame` and `draw` run one such frame.
void ReportFrame(benchmark::State& state, double msPerFrame, Renderer& renderer,
                 const std::function<void()>& engineFrame, const std::function<void()>& draw);

}  // namespace qr::bench

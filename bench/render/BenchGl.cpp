/*
 * Keeps one hidden window for the process and times the reference scene in its context.
 * ReferenceFrameMs first makes sure of the window through SharedWindow, then remembers the result
 * for each size, so later calls for that size cost only a lookup.
 */
#include "BenchGl.h"

#include <chrono>
#include <map>
#include <memory>
#include <utility>

#include "ReferenceScene.h"
#include "engine/platform/window/Window.h"

namespace qr::bench {

namespace {

// Warm-up frames before the measured ones (first uploads, shader variants, caches).
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 240;

std::unique_ptr<Window>& Shared() {
  static std::unique_ptr<Window> window;
  return window;
}

}  // namespace

Window* SharedWindow(std::string& error) {
  std::unique_ptr<Window>& window = Shared();
  if (window) return window.get();
  // Without vsync the display's refresh rate does not hold back the timed frames.
  auto created = Window::Create(WindowSettings{.hidden = true, .vsync = false});
  if (!created) {
    error = "no GL context for the render benchmarks: " + created.GetError().message;
    return nullptr;
  }
  window = std::move(created).Value();
  return window.get();
}

double ReferenceFrameMs(int width, int height) {
  static std::map<std::pair<int, int>, double> measured;
  // Only successes are stored: after a call that returned -1, the next one tries again.
  if (const auto it = measured.find({width, height}); it != measured.end()) return it->second;
  std::string error;
  if (!SharedWindow(error)) return -1.0;
  ReferenceScene scene(width, height);
  if (!scene.Error().empty()) return -1.0;
  for (int i = 0; i < kWarmUpFrames; ++i)
    scene.DrawFrame(i);
  const auto start = std::chrono::steady_clock::now();
  // Numbering goes on from the warm-up, frames 30 to 269.
  for (int i = 0; i < kMeasuredFrames; ++i)
    scene.DrawFrame(kWarmUpFrames + i);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      kMeasuredFrames;
  measured[{width, height}] = ms;
  return ms;
}

}  // namespace qr::bench

/*
 * Measures the engine's own frame cost under two loads: many sequences that spend most frames
 * asleep, and many objects whose components do next to nothing. Each benchmark fills an empty
 * scene before its loop, and each iteration then runs one frame of 1/60 s, so the set-up stays out
 * of the time.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Wait.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Waits on assorted times forever, as the answer phases, panels and competitor choices do.
class Waiter : public Component {
 public:
  // Never returns, so a sequence started from it does not finish by itself and the load stays
  // constant while frames run.
  Sequence Loop(float seconds) {
    for (;;) {
      co_await Wait(seconds);
      ++wakes;
    }
  }
  int wakes = 0;
};

// A cheap per-frame behaviour, so the benchmark measures dispatch rather than game logic.
class Spinner : public Component {
 public:
  void Update() override { angle += GetTime().DeltaTime(); }
  void LateUpdate() override { transform().SetLocalEulerAngles({0.0f, angle, 0.0f}); }
  float angle = 0.0f;
};

class Counter : public Component {
 public:
  void Update() override { ++frames; }
  int frames = 0;
};

void BM_FrameWith10000Sequences(benchmark::State& state) {
  Engine engine;
  engine.Scenes().Register("Bench", [](Scene&) {});
  (void)engine.Scenes().LoadSceneNow("Bench");
  Scene& scene = engine.Scenes().ActiveScene();
  // 100 owners of 100 sequences each; waits from one frame to 2 s.
  for (int owner = 0; owner < 100; ++owner) {
    auto& waiter = scene.CreateGameObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < 100; ++i) {
      // Spreads the wake-ups over many frames instead of one burst: owner 1 with i = 30 gives 130
      // % 120 = 10, a wait of 10/60 s.
      waiter.StartSequence(waiter.Loop(static_cast<float>((owner * 100 + i) % 120) / 60.0f));
    }
  }
  for (auto _ : state)
    engine.RunFrame(kFrame);
  state.counters["sequences"] = static_cast<double>(engine.Sequences().RunningCount());
}
BENCHMARK(BM_FrameWith10000Sequences)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000ObjectsOf3Components(benchmark::State& state) {
  Engine engine;
  engine.Scenes().Register("Bench", [](Scene&) {});
  (void)engine.Scenes().LoadSceneNow("Bench");
  Scene& scene = engine.Scenes().ActiveScene();
  for (int i = 0; i < 1000; ++i) {
    GameObject& object = scene.CreateGameObject("object");
    object.AddComponent<Spinner>();
    object.AddComponent<Counter>();
    // No Loop() is started here, so this one adds a component without a per-frame override.
    object.AddComponent<Waiter>();
  }
  for (auto _ : state)
    engine.RunFrame(kFrame);
}
BENCHMARK(BM_FrameWith1000ObjectsOf3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr

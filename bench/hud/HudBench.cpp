#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "hud/WorldToScreenCoinsCreator.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Laying out the whole match display: every panel, button and pooled icon of a game scene.
void BM_BuildMatchDisplay(benchmark::State& state) {
  Engine engine;
  engine.AddService(std::make_unique<Screen>(720, 1280));
  int scenes = 0;
  engine.Scenes().Register("Hud", [](Scene& scene) { (void)GameUIBuilder::Build(scene, {}); });
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.Scenes().LoadSceneNow("Hud"));
    ++scenes;
  }
  state.counters["objects"] = static_cast<double>(engine.Scenes().ActiveScene().ObjectCount());
  (void)scenes;
}
BENCHMARK(BM_BuildMatchDisplay)->Unit(benchmark::kMillisecond);

// One frame of the match display while the coins counter counts up and ten coins fly: the
// sequences, the text change and the draw list of every canvas.
void BM_FrameWithFlyingCoins(benchmark::State& state) {
  Engine engine;
  engine.AddService(std::make_unique<Screen>(720, 1280));
  GameUI* ui = nullptr;
  engine.Scenes().Register("Hud", [&ui](Scene& scene) { ui = &GameUIBuilder::Build(scene, {}); });
  (void)engine.Scenes().LoadSceneNow("Hud");
  engine.RunFrame(kFrame);
  int coins = 0;
  for (auto _ : state) {
    if (ui->coinCreator->CurrenciesShown(Enums::CurrencyTypes::Coins) == 0) {
      ui->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
          Enums::CurrencyFlyingAnimationType::Group, Enums::CurrencyPreAnimationType::None,
          GameUI::FlightOrigin::Screen({360.0f, 900.0f}), coins, 200, coins + 200);
      coins += 200;
    }
    engine.RunFrame(kFrame);
    benchmark::DoNotOptimize(CanvasSystem::Of(engine).BuildDrawList());
  }
}
BENCHMARK(BM_FrameWithFlyingCoins)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiShowcase.h"

namespace qr {
namespace {

// The sample match screen: 60 graphics (images, texts, buttons, a slider, a text field).
struct ShowcaseEngine {
  ShowcaseEngine() {
    engine.AddService(std::make_unique<Screen>(1080, 1920));
    engine.Scenes().Register("Ui", [this](Scene& scene) { canvas = &UiShowcase::Build(scene); });
    (void)engine.Scenes().LoadSceneNow("Ui");
    engine.RunFrame(1.0 / 60.0);
    (void)canvas->BuildDrawList();  // glyphs rasterised once, as after the first frame
  }
  Engine engine;
  Canvas* canvas = nullptr;
};

// A steady frame: layout, canvas groups and geometry of every element, text layout cached.
void BM_BuildDrawList60Elements(benchmark::State& state) {
  ShowcaseEngine ui;
  size_t vertices = 0;
  for (auto _ : state) {
    const DrawList2D& list = ui.canvas->BuildDrawList();
    vertices = list.vertices.size();
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["elements"] = UiShowcase::kGraphicCount;
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawList60Elements);

// Every text changes every frame (counters counting): layout runs again for each label.
void BM_BuildDrawList60ElementsTextsChanging(benchmark::State& state) {
  ShowcaseEngine ui;
  std::vector<Text*> texts = ui.canvas->gameObject().GetComponentsInChildren<Text>();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (Text* text : texts)
      text->SetText(std::to_string(1000 + frame % 50));
    benchmark::DoNotOptimize(ui.canvas->BuildDrawList().vertices.data());
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_BuildDrawList60ElementsTextsChanging);

// The pointer-over-interface test on the same screen (a hit-test walk of the tree).
void BM_PointerOverInterface(benchmark::State& state) {
  ShowcaseEngine ui;
  EventSystem& events = EventSystem::Of(ui.engine);
  for (auto _ : state)
    benchmark::DoNotOptimize(events.IsPointerOverInterface({300.0f, 1380.0f}));
}
BENCHMARK(BM_PointerOverInterface);

}  // namespace
}  // namespace qr

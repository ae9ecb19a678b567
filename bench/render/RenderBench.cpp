/*
 * Measures frame cost at three depths: a complete game frame drawn through GL, the CPU work of
 * building a frame from a crowded scene, and that same work with an interface added. The first
 * needs a window and a Renderer and hands its results to bench::ReportFrame. The other two create
 * neither and time only the build calls. BuildCrowd supplies the same 200 objects to both, so the
 * difference between their times is the cost of the interface.
 */
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "BenchGl.h"
#include "FrameReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropMeshes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "showcase/EngineShowcase.h"

namespace qr {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// One frame of the showcase at 720x1280 on whatever GL the machine has (Mesa's llvmpipe on the
// build machines): game frame, frame building, shadow map, scene, particles and interface,
// finished on the GPU (glFinish) so the time is the whole frame's.
void BM_ShowcaseFrame720x1280(benchmark::State& state) {
  std::string error;
  // The shared window comes before the Renderer and target, which need its GL. SkipWithError only
  // records the failure, so each early return is what stops the function.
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
  Engine engine(EngineSettings{.headless = false});
  engine.AddService(std::make_unique<Screen>(kWidth, kHeight));
  engine.AddService(std::make_unique<InterfaceOverlay>());
  EngineShowcase::Register(engine.Scenes(), {});
  (void)engine.Scenes().LoadSceneNow(EngineShowcase::kSceneName);
  // The warm-up, the timed loop and ReportFrame all get this one lambda, so they draw in the same
  // way.
  const auto draw = [&] {
    renderer.RenderEngineFrame(engine, kWidth, kHeight, target.Framebuffer());
    glFinish();
  };
  // Thirty untimed frames, half a second of game time, keep first-use costs and the scene's
  // opening moments out of the measurement.
  for (int i = 0; i < 30; ++i) {
    engine.RunFrame(1.0 / 60.0);
    draw();
  }
  // Taken directly before the loop because MillisecondsPerIteration works from it; setup placed in
  // between would count as frame time.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // A fixed step makes the game advance equally per iteration however fast the machine is.
    engine.RunFrame(1.0 / 60.0);
    draw();
  }
  // The milliseconds are computed as an argument, before ReportFrame's body can call either
  // lambda, so its own frames do not affect them.
  bench::ReportFrame(
      state, bench::MillisecondsPerIteration(state, start), renderer,
      [&] { engine.RunFrame(1.0 / 60.0); }, draw);
}
// Wall time is used because the main thread's CPU time leaves out work done by the GPU or by a
// software rasteriser's worker threads.
BENCHMARK(BM_ShowcaseFrame720x1280)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stage-sized scene: 200 objects of a few meshes and materials in front of the camera.
void BuildCrowd(Scene& scene) {
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.transform().SetPosition({0, 8, -12});
  cameraObject.transform().LookAt({0, 0, 10});
  cameraObject.AddComponent<Camera>();
  scene.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, -30, 0});
  // Created once and shared, so each mesh serves 50 of the 200 objects.
  const std::shared_ptr<const Mesh> meshes[] = {MeshFactory::Capsule(), PropMeshes::Ball(),
                                                MeshFactory::RoundedBox({1, 1, 1}, 0.2f),
                                                PropMeshes::DoorFrame()};
  const char* shaders[] = {"Standard", "Standard", "Unlit", "PictureMask"};
  for (int i = 0; i < 200; ++i) {
    GameObject& parent = scene.CreateGameObject("Pawn");
    // Twenty columns by ten rows, with x from -10 to 9 and z from 0 to 18. Object 45 is in column
    // 5, row 2, at x -5 and z 4; i / 20 must stay an integer division.
    parent.transform().SetPosition(
        {static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20) * 2.0f});
    // The same index picks mesh and shader, so the pairs are fixed: the rounded box is always
    // Unlit and the door frame always PictureMask.
    Material material(shaders[i % 4]);
    // Red climbs from 0.2 to about 0.8, giving every object a material colour of its own.
    material.SetColor(Material::kColor, {0.2f + 0.003f * static_cast<float>(i), 0.5f, 0.8f, 1.0f});
    parent.AddComponent<MeshRenderer>(meshes[i % 4], std::move(material));
  }
}

void BM_BuildFrame200Objects(benchmark::State& state) {
  Engine engine;
  engine.Scenes().Register("Crowd", BuildCrowd);
  (void)engine.Scenes().LoadSceneNow("Crowd");
  // Declared outside the loop so one frame object is reused, and the last build is still there for
  // the counter below.
  RenderFrame frame;
  for (auto _ : state) {
    FrameBuilder::Build(engine, kWidth, kHeight, frame);
    // Keeps the compiler from discarding a result nothing else in the loop reads.
    benchmark::DoNotOptimize(frame.opaque.data());
  }
  // Counts the items Build produced, not the objects in the scene, and does so outside the timed
  // loop.
  state.counters["items"] = static_cast<double>(frame.opaque.size() + frame.transparent.size());
}
BENCHMARK(BM_BuildFrame200Objects)->Unit(benchmark::kMicrosecond);

// The same scene plus an interface of 60 elements (30 panels, 30 labels): the 3D frame and the
// canvas draw list, everything the CPU prepares before GL calls.
void BM_BuildFrame200ObjectsAnd60InterfaceElements(benchmark::State& state) {
  Engine engine;
  engine.AddService(std::make_unique<Screen>(kWidth, kHeight));
  // The engine is captured because the skin is looked up through it when LoadSceneNow runs this
  // builder.
  engine.Scenes().Register("Crowd", [&engine](Scene& scene) {
    BuildCrowd(scene);
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    const UiSkin& skin = UiSkin::Of(engine);
    for (int i = 0; i < 30; ++i) {
      GameObject& panel = scene.CreateGameObject("Panel", &canvasObject.transform());
      auto& image = panel.AddComponent<Image>();
      image.SetSprite(skin.Panel());
      image.SetType(Image::Type::Sliced);
      // Five columns by six rows, centred on zero: panel 7 is in column 2, row 1, at x 0 and y
      // -270. Steps of 130 and 180 leave gaps around panels of 120 by 160. No RectTransform is
      // added explicitly, so this relies on the object having one once Image is added.
      panel.GetComponent<RectTransform>()->Place({0.5f, 0.5f},
                                                 {static_cast<float>(i % 5) * 130.0f - 260.0f,
                                                  static_cast<float>(i / 5) * 180.0f - 450.0f},
                                                 {120.0f, 160.0f});
      GameObject& label = scene.CreateGameObject("Label", &panel.transform());
      auto& text = label.AddComponent<Text>();
      text.SetText("Answer " + std::to_string(i + 1));
      text.SetFontSize(28.0f);
      label.GetComponent<RectTransform>()->Stretch();
    }
  });
  (void)engine.Scenes().LoadSceneNow("Crowd");
  RenderFrame frame;
  // Looked up once, so the timed loop holds only the two build calls.
  CanvasSystem& canvases = CanvasSystem::Of(engine);
  for (auto _ : state) {
    FrameBuilder::Build(engine, kWidth, kHeight, frame);
    const DrawList2D& list = canvases.BuildDrawList();
    benchmark::DoNotOptimize(list.vertices.data());
  }
  // This extra build runs after timing has ended and serves only to count commands.
  state.counters["ui_commands"] = static_cast<double>(canvases.BuildDrawList().commands.size());
}
BENCHMARK(BM_BuildFrame200ObjectsAnd60InterfaceElements)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr

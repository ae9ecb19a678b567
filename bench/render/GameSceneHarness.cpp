/*
 * Sets up a whole game scene without a visible window and steps it frame by frame. Open has to
 * succeed first, since it creates the engine, renderer and target that the frame methods use.
 * EngineFrame then advances the game, and DrawFrame renders its state into the target and reads
 * the pixels back.
 */
#include "GameSceneHarness.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include <epoxy/gl.h>

#include "BenchGl.h"
#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "app/menuscenes/MenuScenes.h"
#include "app/scenes/GameScenes.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/InterfaceOverlay.h"
#include "hud/AdOverlay.h"
#include "hud/NoticeOverlay.h"
#include "services/LocalPublisherServices.h"

namespace qr::bench {

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

}  // namespace

GameSceneHarness::GameSceneHarness(std::string scene) : _scene(std::move(scene)) {}

GameSceneHarness::~GameSceneHarness() {
  // GL objects go while the shared context is current; the engine holds none.
  _renderer.reset();
  _target.reset();
  _engine.reset();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor. _dataDir
  // is still empty when Open stopped before making the folder.
  if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
}

std::string GameSceneHarness::Open() {
  SetLogLevel(LogLevel::Warn);
  std::string error;
  if (!SharedWindow(error)) return error;
  std::string pattern = (std::filesystem::temp_directory_path() / "quizrace-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) return "cannot make a temporary data folder";
  _dataDir = pattern;

  CommandLineOptions options;
  options.dataDir = _dataDir;
  _engine = std::make_unique<Engine>(
      EngineSettings{.seed = options.seed, .dataDir = options.dataDir, .headless = false});
  Engine& engine = *_engine;
  if (Status installed = InstallGameServices(engine, options); !installed) {
    return installed.GetError().message;
  }
  // These overlays need the local publisher services; with another implementation, or none, the
  // cast gives null and they are left out.
  if (auto* local = dynamic_cast<LocalPublisherServices*>(engine.GetService<PublisherServices>())) {
    AdOverlay::Install(engine, *local);
    NoticeOverlay::Install(engine, *local);
  }
  if (Status registered = RegisterGameScenes(engine); !registered) {
    return registered.GetError().message;
  }
  if (Status registered = MenuScenes::Register(engine, {}); !registered) {
    return registered.GetError().message;
  }
  // Checked after both registrations, as the name may come from either.
  if (!engine.Scenes().IsRegistered(_scene)) return "unknown scene " + _scene;

  _renderer = std::make_unique<Renderer>();
  if (Status ready = _renderer->Initialize(); !ready) return ready.GetError().message;
  // QR_BENCH_NO_INSTANCING=1: every item drawn on its own, to compare in one build.
  if (const char* off = std::getenv("QR_BENCH_NO_INSTANCING"); off && *off == '1') {
    _renderer->SetInstancing(false);
  }
  _target = std::make_unique<RenderTarget>(kWidth, kHeight);
  if (!_target->Complete()) return "cannot create a 720x1280 offscreen target";
  // Size, overlay and input are in place before the load, so the scene finds them when it starts.
  engine.GetService<Screen>()->SetSize(kWidth, kHeight);
  engine.AddService(std::make_unique<InterfaceOverlay>());
  Input::Install(engine);
  if (!engine.Scenes().LoadSceneNow(_scene)) return "cannot load " + _scene;
  return {};
}

void GameSceneHarness::EngineFrame() {
  _engine->RunFrame(kFrameTime);
}

void GameSceneHarness::DrawFrame() {
  _renderer->RenderEngineFrame(*_engine, kWidth, kHeight, _target->Framebuffer());
  // Read back as the reference scene does: the frame is complete once its pixels are here.
  static std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  // glReadPixels reads from the bound framebuffer, so the target is bound here whatever binding
  // the renderer left behind.
  glBindFramebuffer(GL_FRAMEBUFFER, _target->Framebuffer());
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameSceneHarness::Frame() {
  EngineFrame();
  DrawFrame();
}

}  // namespace qr::bench

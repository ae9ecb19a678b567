#include "app/WindowedRun.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <epoxy/gl.h>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/OffscreenView.h"
#include "app/menuscenes/MenuScenes.h"
#include "app/scenes/GameScenes.h"
#include "data/ContentCheck.h"
#include "data/ContentLocation.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "hud/AdOverlay.h"
#include "hud/NoticeOverlay.h"
#include "services/LocalPublisherServices.h"
#include "showcase/EngineShowcase.h"

namespace qr {

namespace {

constexpr int64_t kDefaultScreenshotFrames = 120;
constexpr int kScreenshotWidth = 720;
constexpr int kScreenshotHeight = 1280;
// Longer frames (a stall, a dragged window) are cut to this, so the game never jumps far.
constexpr double kMaxFrameSeconds = 0.1;

// Where set-up keeps the rasterised pictures.
std::filesystem::path PicturesFolder() {
  return ContentLocation::Default().picturesDir;
}

// Installs the game's services and registers the scenes a window can show; returns the scene to
// start with (--scene, else the first of the build list, else the showcase), or nothing after
// saying what is wrong. Runs before any window opens, so a bad option costs no window.
std::optional<std::string> PrepareEngine(Engine& engine, const CommandLineOptions& options) {
  if (Status installed = InstallGameServices(engine, options); !installed) {
    LogError("{}", installed.GetError().message);
    return std::nullopt;
  }
  // In a window the simulated advertisements show over the interface, with a banner strip, and
  // the rate-us prompt and privacy settings as screens of their own.
  if (auto* local = dynamic_cast<LocalPublisherServices*>(engine.GetService<PublisherServices>())) {
    AdOverlay::Install(engine, *local);
    NoticeOverlay::Install(engine, *local);
  }
  SceneManager& scenes = engine.Scenes();
  EngineShowcase::Register(scenes, PicturesFolder());
  // The game scenes of every theme, beside the showcase.
  const ContentLocation content = ContentLocation::Resolve(options.contentDir);
  if (Status registered = RegisterGameScenes(engine, content.scenesDir); !registered) {
    LogError("{}", registered.GetError().message);
    return std::nullopt;
  }
  // The loading scene and the main menu go to the front of the build list: the game starts there.
  if (Status registered =
          MenuScenes::Register(engine, {.debug = options.debug,
                                        .contentDir = options.contentDir,
                                        .settingsFile = content.scenesDir / "mainmenu.json"});
      !registered) {
    LogError("{}", registered.GetError().message);
    return std::nullopt;
  }
  std::string name = options.scene;
  if (name.empty()) {
    name = scenes.BuildList().empty() ? EngineShowcase::kSceneName : scenes.BuildList().front();
  }
  if (!scenes.IsRegistered(name)) {
    std::cerr << "quizrace: --scene: unknown scene \"" << name << "\"\n";
    return std::nullopt;
  }
  return name;
}

// The engine's Screen service, resized in place when the game's services made one already (others
// may hold it), else added.
Screen& ScreenOf(Engine& engine) {
  if (Screen* screen = engine.GetService<Screen>()) return *screen;
  return engine.AddService(std::make_unique<Screen>());
}

void SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  const Status written = WritePng(file, width, height, ReadFramebufferPixels(0, width, height));
  if (written) {
    LogInfo("window: screenshot {}", file.string());
  } else {
    LogError("{}", written.GetError().message);
  }
}

// One windowed game: the engine, its window and renderer, and the frame that moves them on. The
// desktop runs its frames in a loop; a browser calls Frame from its own animation callback.
struct WindowedGame {
  explicit WindowedGame(const CommandLineOptions& options)
      : options(options),
        engine(
            EngineSettings{.seed = options.seed, .dataDir = options.dataDir, .headless = false}) {}

  // Opens the window and the first scene; the exit status on failure.
  std::optional<int> Start() {
    const std::optional<std::string> sceneName = PrepareEngine(engine, options);
    if (!sceneName) return 2;
    auto created = Window::Create(WindowSettings{});
    if (!created) {
      LogError("{}", created.GetError().message);
      return 1;
    }
    window = std::move(created.Value());
    // Made after the window, so its GL objects go before the context does; the engine holds no
    // GL objects.
    renderer = std::make_unique<Renderer>();
    if (Status ready = renderer->Initialize(); !ready) {
      LogError("{}", ready.GetError().message);
      return 1;
    }
    screen = &ScreenOf(engine);
    engine.AddService(std::make_unique<InterfaceOverlay>());
    input = &Input::Install(engine);
    UpdatePixelScale();
    if (!engine.Scenes().LoadSceneNow(*sceneName)) return 1;
    last = SDL_GetPerformanceCounter();
    return std::nullopt;
  }

  void UpdatePixelScale() {
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(window->Handle(), &pointsW, &pointsH);
    screen->SetSize(window->DrawableWidth(), window->DrawableHeight());
    input->SetWindowToPixelScale(
        {pointsW > 0 ? static_cast<float>(screen->Width()) / pointsW : 1.0f,
         pointsH > 0 ? static_cast<float>(screen->Height()) / pointsH : 1.0f});
  }

  // One frame: events, the engine, the picture. False once the game is over.
  bool Frame() {
    if (engine.QuitRequested()) return false;
    if (options.frames && frame >= *options.frames) return false;
    ++frame;
    bool screenshot = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) engine.RequestQuit();
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                            event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        UpdatePixelScale();
      }
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
        screenshot = true;
      }
      if (auto* service = engine.GetService<Input>()) service->ProcessSdlEvent(event);
    }
    if (engine.QuitRequested()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    const double dt = options.frameTime.value_or(std::clamp(real, 1e-4, kMaxFrameSeconds));
    engine.RunFrame(dt);
    renderer->RenderEngineFrame(engine, screen->Width(), screen->Height(), 0);
    // Read the back buffer before the swap leaves it undefined.
    if (screenshot) {
      SaveScreenshot(NextScreenshotPath(options.dataDir), screen->Width(), screen->Height());
    }
    window->Swap();
    return true;
  }

  const CommandLineOptions& options;
  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Screen* screen = nullptr;
  Input* input = nullptr;
  int64_t frame = 0;
  Uint64 last = 0;
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
};

}  // namespace

int RunWindowed(const CommandLineOptions& options) {
  // The game itself (no --scene) refuses to start on broken content, with the check's lines.
  if (options.scene.empty()) {
    std::ostringstream findings;
    if (RunContentCheck(options.contentDir, findings) != 0) {
      std::cerr << findings.str();
      return 1;
    }
  }
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: it calls the frame from its animation callback, and this
  // function never returns. The game outlives it, so it lives on the heap.
  auto* game = new WindowedGame(options);
  if (const std::optional<int> failed = game->Start()) return *failed;
  emscripten_set_main_loop_arg(
      [](void* state) {
        if (!static_cast<WindowedGame*>(state)->Frame()) emscripten_cancel_main_loop();
      },
      game, 0, true);
  return 0;
#else
  WindowedGame game(options);
  if (const std::optional<int> failed = game.Start()) return *failed;
  while (game.Frame()) {
  }
  return 0;
#endif
}

int RunScreenshot(const CommandLineOptions& options) {
  Engine engine(
      EngineSettings{.seed = options.seed, .dataDir = options.dataDir, .headless = false});
  const std::optional<std::string> sceneName = PrepareEngine(engine, options);
  if (!sceneName) return 2;
  auto opened = OffscreenView::Open(engine, kScreenshotWidth, kScreenshotHeight);
  if (!opened) {
    LogError("{}", opened.GetError().message);
    return 1;
  }
  OffscreenView& view = *opened.Value();
  if (!engine.Scenes().LoadSceneNow(*sceneName)) return 1;

  const double frameTime = options.frameTime.value_or(DefaultHeadlessFrameTime());
  const int64_t frames = std::max<int64_t>(options.frames.value_or(kDefaultScreenshotFrames), 1);
  for (int64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
    engine.RunFrame(frameTime);
    view.Render(engine);
  }
  const Status written =
      WritePng(options.screenshot, kScreenshotWidth, kScreenshotHeight, view.ReadPixels());
  if (!written) {
    LogError("{}", written.GetError().message);
    return 1;
  }
  const Renderer::Statistics& stats = view.GetRenderer().LastStatistics();
  LogInfo("screenshot: {} after {} frames ({} draw calls, {} triangles)",
          options.screenshot.string(), engine.GetTime().FrameCount(), stats.drawCalls,
          stats.triangles);
  return 0;
}

}  // namespace qr

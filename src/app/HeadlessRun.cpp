/*
 * Drives the engine from a plain counting loop, with no window and no drawing. Content is checked
 * first, then services, input and scenes are set up before the loading scene is built by name.
 * Failed service set-up gives exit code 2; broken content, or a scene that cannot be registered or
 * loaded, gives 1.
 */
#include "app/HeadlessRun.h"

#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/menuscenes/MenuScenes.h"
#include "app/scenes/GameScenes.h"
#include "data/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

constexpr int64_t kDefaultHeadlessFrames = 600;

}  // namespace

int RunHeadless(const CommandLineOptions& options) {
  // As a windowed start does: broken content stops the game before anything is written.
  {
    // The findings are buffered so that they reach stderr only when the check fails.
    std::ostringstream findings;
    if (RunContentCheck(std::nullopt, findings) != 0) {
      std::cerr << findings.str();
      return 1;
    }
  }
  Engine engine(EngineSettings{.seed = options.seed, .dataDir = options.dataDir, .headless = true});
  // Nothing draws these frames.
  engine.SetLooksShown(false);
  if (Status installed = InstallGameServices(engine, options); !installed) {
    LogError("{}", installed.GetError().message);
    return 2;
  }
  // The same scenes a window starts with; the pointer exists but nothing presses it.
  (void)Input::Install(engine);
  if (Status registered = RegisterGameScenes(engine); !registered) {
    LogError("{}", registered.GetError().message);
    return 1;
  }
  if (Status registered = MenuScenes::Register(engine, {.debug = options.debug}); !registered) {
    LogError("{}", registered.GetError().message);
    return 1;
  }
  SceneManager& scenes = engine.Scenes();
  if (!scenes.LoadSceneNow(MenuScenes::kLoadingScene)) return 1;

  // Every frame gets the same step whatever the machine's speed: a frame time of 0.02 over 600
  // frames feeds the engine 12 seconds.
  const double frameTime = options.frameTime.value_or(DefaultHeadlessFrameTime());
  const int64_t frames = options.frames.value_or(kDefaultHeadlessFrames);
  // Quit is tested before each frame, so a request made during one lets it finish. A count of zero
  // or less runs no frames and still returns 0.
  for (int64_t i = 0; i < frames && !engine.QuitRequested(); ++i)
    engine.RunFrame(frameTime);
  LogInfo("headless: ran {} frames, game time {:.3f} s, scene \"{}\"",
          engine.GetTime().FrameCount(), engine.GetTime().GameTimeExact(),
          scenes.ActiveSceneName());
  return 0;
}

}  // namespace qr

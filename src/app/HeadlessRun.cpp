#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

constexpr int64_t kDefaultHeadlessFrames = 600;

}  // namespace

int RunHeadless(const CommandLineOptions& options) {
  Engine engine(EngineSettings{.seed = options.seed, .dataDir = options.dataDir, .headless = true});
  if (Status installed = InstallGameServices(engine, options); !installed) {
    LogError("{}", installed.GetError().message);
    return 2;
  }
  SceneManager& scenes = engine.Scenes();
  scenes.Register("Empty", [](Scene&) {});
  scenes.SetBuildList({"Empty"});
  if (!scenes.LoadSceneNow("Empty")) return 1;

  const double frameTime = options.frameTime.value_or(DefaultHeadlessFrameTime());
  const int64_t frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (int64_t i = 0; i < frames && !engine.QuitRequested(); ++i)
    engine.RunFrame(frameTime);
  LogInfo("headless: ran {} frames, game time {:.3f} s", engine.GetTime().FrameCount(),
          engine.GetTime().GameTimeExact());
  return 0;
}

}  // namespace qr

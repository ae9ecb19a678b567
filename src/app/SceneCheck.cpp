#include "app/SceneCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/menuscenes/MenuScenes.h"
#include "app/scenes/GameScenes.h"
#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReferences.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

// Frames each scene runs before its references are read: Awake, Start and the first updates,
// where components look up what the scene gives them.
constexpr int kFramesPerScene = 30;

// A fresh data folder per scene, so every scene meets a first launch and no real profile is
// touched.
class FreshDataFolder {
 public:
  explicit FreshDataFolder(const std::string& scene) {
    std::error_code ec;
    _path = std::filesystem::temp_directory_path(ec) /
            ("quizrace-scene-check-" + std::to_string(::getpid()) + "-" + scene);
    std::filesystem::remove_all(_path, ec);
    std::filesystem::create_directories(_path, ec);
  }
  ~FreshDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

std::vector<std::string> UnsetIn(Engine& engine, const std::string& name) {
  std::vector<std::string> lines = FindUnsetSceneReferences(engine.Scenes().ActiveScene(), name);
  // The kept managers the scene made (or found) count as the scene's own.
  for (std::string& line : FindUnsetSceneReferences(engine.Scenes().KeptScene(), name)) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  return lines;
}

// Builds `name` in an engine of its own and returns its unset references, read after the last
// frame the scene was still the active one (a first launch's main menu moves on to the tutorial
// by itself); nothing when the scene cannot be built, after saying why on `err`.
std::optional<std::vector<std::string>> CheckScene(const std::string& name,
                                                   const CommandLineOptions& options,
                                                   std::ostream& err) {
  FreshDataFolder folder(name);
  CommandLineOptions sceneOptions = options;
  sceneOptions.dataDir = folder.Path();
  Engine engine(EngineSettings{.seed = options.seed, .dataDir = folder.Path(), .headless = true});
  if (Status installed = InstallGameServices(engine, sceneOptions); !installed) {
    err << "quizrace: scene check: " << installed.GetError().message << "\n";
    return std::nullopt;
  }
  (void)Input::Install(engine);
  for (const Status& registered :
       {RegisterGameScenes(engine), MenuScenes::Register(engine, {.debug = options.debug})}) {
    if (!registered) {
      err << "quizrace: scene check: " << registered.GetError().message << "\n";
      return std::nullopt;
    }
  }
  SceneManager& scenes = engine.Scenes();
  if (!scenes.LoadSceneNow(name)) {
    err << "quizrace: scene check: " << name << " could not be built\n";
    return std::nullopt;
  }
  const double frameTime = options.frameTime.value_or(DefaultHeadlessFrameTime());
  std::vector<std::string> unset = UnsetIn(engine, name);
  for (int frame = 0; frame < kFramesPerScene && !engine.QuitRequested(); ++frame) {
    engine.RunFrame(frameTime);
    if (scenes.ActiveSceneName() != name) break;
    unset = UnsetIn(engine, name);
  }
  return unset;
}

}  // namespace

std::vector<std::string> ShippedSceneNames() {
  std::vector<std::string> names = {std::string(MenuScenes::kLoadingScene),
                                    std::string(MenuScenes::kMainMenu)};
  for (int i = 0; i < EnumCount<Enums::SceneThemeTypes>(); ++i) {
    names.push_back("GameScene" + std::string(EnumName(static_cast<Enums::SceneThemeTypes>(i))));
  }
  return names;
}

int RunSceneCheck(const std::vector<std::string>& names, const CommandLineOptions& options,
                  std::ostream& out, std::ostream& err) {
  const std::vector<std::string> shipped = ShippedSceneNames();
  for (const std::string& name : names) {
    if (std::find(shipped.begin(), shipped.end(), name) == shipped.end()) {
      err << "quizrace: scene check: unknown scene \"" << name << "\"\n";
      return 2;
    }
  }
  int unsetCount = 0;
  bool built = true;
  for (const std::string& name : names.empty() ? shipped : names) {
    const auto unset = CheckScene(name, options, err);
    if (!unset) {
      built = false;
      continue;
    }
    for (const std::string& line : *unset)
      out << line << "\n";
    unsetCount += static_cast<int>(unset->size());
  }
  LogInfo("scene check: {} unset reference(s)", unsetCount);
  return built && unsetCount == 0 ? 0 : 1;
}

}  // namespace qr

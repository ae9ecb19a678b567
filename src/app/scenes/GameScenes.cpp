#include "app/scenes/GameScenes.h"

#include <string>
#include <vector>

#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/StageLayoutTemplates.h"
#include "data/ContentLocation.h"
#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace qr {

std::filesystem::path DefaultScenesFolder() {
  return ContentLocation::Default().tablesDir.parent_path() / "scenes";
}

Status RegisterGameScenes(Engine& engine) {
  return RegisterGameScenes(engine, DefaultScenesFolder());
}

Status RegisterGameScenes(Engine& engine, const std::filesystem::path& scenesDir) {
  auto stage = LoadStageSettings(scenesDir / "game-stage.json");
  if (!stage) return stage.GetError();
  std::vector<ThemeSettings> themes;
  for (int i = 0; i < EnumCount<Enums::SceneThemeTypes>(); ++i) {
    const auto theme = static_cast<Enums::SceneThemeTypes>(i);
    const std::string name = "GameScene" + std::string(EnumName(theme));
    auto settings = LoadThemeSettings(scenesDir / (name + ".json"));
    if (!settings) return settings.GetError();
    if (settings->scene != name || settings->theme != theme) {
      return Error{"scenes: " + (scenesDir / (name + ".json")).string() +
                   ": scene, theme: must name " + name};
    }
    themes.push_back(std::move(settings).Value());
  }
  StageLayoutTemplates::Register(engine.Templates(), stage.Value());
  for (ThemeSettings& theme : themes) {
    const std::string name = theme.scene;
    engine.Scenes().Register(
        name, [stageSettings = stage.Value(), theme = std::move(theme)](Scene& scene) {
          GameSceneBuilder::Build(scene, stageSettings, theme);
        });
  }
  return Done{};
}

}  // namespace qr

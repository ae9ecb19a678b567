/*
 * Loads the menu settings, then registers builders for the loading scene and the main menu, plus a
 * template that creates a theme picture area. The builders run later, when a scene is built, so
 * they capture their settings by value. The main menu builder and the template share one content
 * cache: the main menu build fills it, and the template just looks at what is there. At the end
 * the engine's build list is rewritten with the two menu scenes in front.
 */
#include "app/menuscenes/MenuScenes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/menuscenes/LoadingSceneBuilder.h"
#include "app/menuscenes/MainMenuSceneBuilder.h"
#include "data/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "hud/ThemePicturesDisplay.h"
#include "menu/ThemesImagesManager.h"

namespace qr {

namespace {

// Picture slots of a win panel's theme announcement.
constexpr int kThemeSlots = 3;

// The content read for the first main menu; every later build reuses it.
struct ContentCache {
  std::optional<std::filesystem::path> dir;
  std::shared_ptr<const ContentCatalogue> catalogue;

  // Resolves the folder and reads the content on the first call; later calls return the same
  // catalogue. Findings of error severity are logged as warnings and do not stop the menu from
  // being built with the catalogue the loader returned.
  const std::shared_ptr<const ContentCatalogue>& Get() {
    if (!catalogue) {
      ContentLoader::Loaded loaded = ContentLoader::Load(ContentLocation::Resolve(dir));
      for (const ContentFinding& finding : loaded.findings) {
        if (finding.severity == ContentFinding::Severity::Error) {
          LogWarn("content: {}", finding.Format());
        }
      }
      catalogue = std::make_shared<const ContentCatalogue>(std::move(loaded.catalogue));
    }
    return catalogue;
  }
};

}  // namespace

Status MenuScenes::Register(Engine& engine, const MenuSceneOptions& options) {
  const std::filesystem::path file =
      options.settingsFile.value_or(MenuSceneSettings::DefaultFile());
  Result<MenuSceneSettings> settings = MenuSceneSettings::Load(file);
  if (!settings) return settings.GetError();

  SceneManager& scenes = engine.Scenes();
  const MenuSceneSettings loaded = settings.Value();
  scenes.Register(std::string(kLoadingScene),
                  [loaded](Scene& scene) { BuildLoadingScene(scene, loaded); });
  // Shared by the builder's copies (std::function copies its target); read on first use.
  auto cache = std::make_shared<ContentCache>();
  cache->dir = options.contentDir;
  const bool debug = options.debug;
  scenes.Register(std::string(kMainMenu), [cache, loaded, debug](Scene& scene) {
    BuildMainMenuScene(scene, MainMenuBuildContext{cache->Get(), loaded, debug});
  });

  // The win panels of the game scenes announce newly unlocked themes with the menu's manager.
  engine.Templates().Register(std::string(ThemePicturesDisplay::kTemplate),
                              [cache](Scene& scene, Transform* parent) -> GameObject& {
                                GameObject& area = scene.CreateGameObject("ThemesImages", parent);
                                auto& rect = area.AddComponent<RectTransform>();
                                ThemesImagesManager& manager =
                                    ThemesImagesManager::CreateStandard(rect, kThemeSlots);
                                // Tests the cache instead of calling Get(), so a game scene opened
                                // before the first main menu does not start a content read here;
                                // the manager then keeps the pictures it was created with.
                                if (cache->catalogue) manager.pictures = cache->catalogue->pictures;
                                return area;
                              });

  std::vector<std::string> list = {std::string(kLoadingScene), std::string(kMainMenu)};
  // Skipping names already in the list keeps each scene once: {MainMenu, Game} becomes
  // {LoadingScene, MainMenu, Game}, and running this again gives the same list.
  for (const std::string& name : scenes.BuildList()) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  }
  scenes.SetBuildList(std::move(list));
  return Done{};
}

}  // namespace qr

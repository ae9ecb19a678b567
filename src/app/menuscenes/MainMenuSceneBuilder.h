#pragma once

#include <memory>

#include "app/menuscenes/MenuSceneSettings.h"

namespace qr {

struct ContentCatalogue;
class Scene;

// What the main menu's builder needs: the loaded content (shared with the kept catalogue and
// profile it creates), the scene settings and whether the debug inputs are shown.
struct MainMenuBuildContext {
  std::shared_ptr<const ContentCatalogue> content;
  MenuSceneSettings settings;
  bool debug = false;
};

// Builds "MainMenu": the kept catalogue and profile when they do not exist yet (the catalogue
// first, so the profile load can hand it the league position), the camera with its menu and
// store anchors, the themed scenery, the row of preview characters and the whole interface.
void BuildMainMenuScene(Scene& scene, const MainMenuBuildContext& context);

}  // namespace qr

#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"

namespace qr {

class TemplateLibrary;

// The stage scenery shown behind the main menu, one low-poly set per stage theme, with each
// theme's sky and fog colour: the editor content of SceneThemeManager.
class MenuThemeScenery {
 public:
  // Registers "MenuStage_<Theme>" for every SceneThemeTypes member (idempotent).
  static void Register(TemplateLibrary& templates);
  // Indexed by SceneThemeTypes value.
  [[nodiscard]] static std::vector<std::string> TemplateNames();
  [[nodiscard]] static std::vector<Material> SkyMaterials();
  [[nodiscard]] static std::vector<glm::vec4> FogColors();
};

}  // namespace qr

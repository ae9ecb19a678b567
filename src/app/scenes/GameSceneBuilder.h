#pragma once

#include <memory>

#include "app/scenes/GameSceneSettings.h"

namespace qr {

class PictureLibrary;
class Scene;

// Builds one game scene from its settings: light, camera and sky; the land, the water or lava
// surface (the "Ocean" trigger) and the theme's scenery; the picture screen with its frame and
// reveal mask; the question line and timer; the match controller with the competitor manager
// and the stage builder (which instantiates the stage layout when the scene begins); the
// player's pawn; the navigation mesh of the stage floor. The stage layout and hazard templates
// must be registered (StageLayoutTemplates).
class GameSceneBuilder {
 public:
  // `pictures` reads the questions' pictures before they are shown (may be null).
  static void Build(Scene& scene, const StageSettings& stage, const ThemeSettings& theme,
                    std::shared_ptr<PictureLibrary> pictures = nullptr);
};

}  // namespace qr

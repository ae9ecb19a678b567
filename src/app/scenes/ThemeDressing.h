#pragma once

#include <vector>

#include "app/scenes/GameSceneSettings.h"

namespace qr {

class Scene;

// The scenery of a theme: palms and shells on the beach, volcanic rocks by the lava, candy canes
// and lollipops, studio lights and speakers, jungle trees, floating space rocks, planets and
// stars, desert cacti and dunes. Built from the procedural meshes; unknown kinds are skipped
// with a log line naming them.
class ThemeDressing {
 public:
  static void Build(Scene& scene, const std::vector<PropPlacement>& props);
};

}  // namespace qr

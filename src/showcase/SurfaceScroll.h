#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace qr {

// Scrolls the main texture of its renderer's first material: offset = speed x game time (the
// water and lava surfaces drift this way).
class SurfaceScroll : public Component {
 public:
  glm::vec2 speed{0.0f, 0.1f};  // texture units per second

  void Update() override;
};

}  // namespace qr

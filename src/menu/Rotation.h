#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qr {

// Spins its object for decoration: every frame it turns about its own axes by direction x frame
// time x rSpeed degrees. With calm motion it holds still where it is.
class Rotation : public Component {
 public:
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float rSpeed = 1.0f;

  void Update() override;
};

}  // namespace qr

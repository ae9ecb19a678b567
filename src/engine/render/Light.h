#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qr {

class Engine;

// A directional light (the sun): it shines along its object's Forward, so its direction is set
// by the object's Euler angles ((50, -30, 0) is a sun high to the front left).
class Light : public Component {
 public:
  // Editor values: colour 0..1 per channel, intensity a plain factor (1 is ordinary daylight).
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  bool shadows = true;
  // How dark full shadow is: 0 none, 1 black (ambient light still shows).
  float shadowStrength = 0.6f;

  // The unit direction the light travels in world space.
  [[nodiscard]] glm::vec3 Direction() const;

  // The first active directional light; null when there is none.
  [[nodiscard]] static Light* Sun(const Engine& engine);
};

}  // namespace qr

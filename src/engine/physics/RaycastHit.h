#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace qr {

// The collider a ray cast met first. Valid for the frame it was cast in.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  // Along the ray, from its origin.
  float distance = 0.0f;

  [[nodiscard]] GameObject& gameObject() const { return collider->gameObject(); }
};

}  // namespace qr

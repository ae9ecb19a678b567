#pragma once

#include <glm/vec3.hpp>

namespace qr {

// A point found on the navigation mesh by a query, and how far it lies from the query point.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
};

}  // namespace qr

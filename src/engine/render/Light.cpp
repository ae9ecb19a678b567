/*
 * The direction is normalized on each call, so it follows the owner's current transform; Sun
 * delegates to FindActiveComponent.
 */
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/SceneQuery.h"

namespace qr {

glm::vec3 Light::Direction() const {
  return glm::normalize(transform().Forward());
}

Light* Light::Sun(const Engine& engine) {
  return FindActiveComponent<Light>(engine);
}

}  // namespace qr

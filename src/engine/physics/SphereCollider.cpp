/*
 * Builds the ball's world shape as a capsule whose ends coincide, taking the absolute scale so
 * mirroring cannot turn the radius factor negative.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace qr {

WorldShape SphereCollider::Shape() const {
  const glm::vec3 scale = glm::abs(transform().LossyScale());
  const glm::vec3 center = transform().TransformPoint(Center());
  return WorldShape::Capsule(center, center, _radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace qr

/*
 * Builds a capsule's world shape as a segment plus a radius, from its object's transform at each
 * call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace qr {

WorldShape CapsuleCollider::Shape() const {
  const glm::vec3 scale = glm::abs(transform().LossyScale());
  const int along = _direction;
  // Adding 1 and 2 modulo 3 picks the two other axes: for Y (1) they are Z (2) and X (0).
  const float radius = _radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  // Height 2 with radius 0.5 leaves a half segment of 0.5; a height of 1 or less leaves 0, a ball.
  const float halfSegment = std::max(0.0f, _height * scale[along] * 0.5f - radius);
  glm::vec3 localAxis{0.0f};
  localAxis[along] = 1.0f;
  const glm::vec3 axis = transform().Rotation() * localAxis;
  const glm::vec3 center = transform().TransformPoint(Center());
  return WorldShape::Capsule(center - axis * halfSegment, center + axis * halfSegment, radius);
}

}  // namespace qr

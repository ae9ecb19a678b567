/*
 * Builds a box's world shape from its object's transform at each call.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace qr {

WorldShape BoxCollider::Shape() const {
  // A mirroring scale must not flip the extents: size 1 at scale -2 gives half extent 1.
  const glm::vec3 scale = glm::abs(transform().LossyScale());
  return WorldShape::Box(transform().TransformPoint(Center()),
                         glm::mat3_cast(transform().Rotation()), _size * scale * 0.5f);
}

}  // namespace qr

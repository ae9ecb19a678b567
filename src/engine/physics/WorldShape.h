#pragma once

#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ray.h"

namespace qr {

// Where a ray first meets a shape: the distance along the ray, the point and the outward normal.
struct ShapeRayHit {
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// A collider's volume in world space: a capsule (the points within `radius` of the segment from
// `a` to `b`; a sphere when they coincide) or an oriented box.
struct WorldShape {
  enum class Kind { Capsule, Box };

  [[nodiscard]] static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
  // `axes` columns are the box's unit axes; `halfExtents` along each.
  [[nodiscard]] static WorldShape Box(const glm::vec3& center, const glm::mat3& axes,
                                      const glm::vec3& halfExtents);

  // The nearest entry point within `maxDistance`; none when the ray misses or starts inside.
  [[nodiscard]] std::optional<ShapeRayHit> Raycast(const Ray& ray, float maxDistance) const;
  // Touching counts as overlapping.
  [[nodiscard]] bool Overlaps(const WorldShape& other) const;
  // The radius of a ball about `center` that holds the shape.
  [[nodiscard]] float BoundingRadius() const;
  // Distance from `point` to the shape; 0 inside.
  [[nodiscard]] float DistanceTo(const glm::vec3& point) const;

  Kind kind = Kind::Capsule;
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  glm::vec3 halfExtents{0.0f};
};

}  // namespace qr

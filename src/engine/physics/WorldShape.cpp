/*
 * Answers distance, ray and overlap questions for capsules and oriented boxes in world space. The
 * two factories fill only the fields of their kind plus the shared center, and the queries branch
 * on that kind. Raycast works in the box's own frame, or tests a capsule's end spheres and side.
 * Overlaps first compares bounding balls, then picks a test for the pair, using DistanceTo for
 * capsule against box. Box axes must be orthonormal, because their transpose serves as the inverse
 * rotation.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace qr {
namespace {

constexpr float kEpsilon = 1e-6f;

// Closest points between segments p1-q1 and p2-q2 (squared distance).
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) {
    return glm::dot(r, r);
  }
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // The denominator vanishes for parallel segments; s = 0 is then as good a start as another,
      // since t and the clamps below settle the rest.
      s = denominator > kEpsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to that end and s is found again for the fixed
      // point; clamping t alone would leave s matched to a point off the segment.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

// Solves t*t + 2*b*t + c = 0, which fits only a ray direction of unit length. From 3 units in
// front of the center of a radius 1 sphere, b = -3 and c = 8, so the entry is at 3 - 1 = 2.
std::optional<float> RaySphere(const Ray& ray, const glm::vec3& center, float radius) {
  const glm::vec3 m = ray.origin - center;
  const float b = glm::dot(m, ray.direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0f) return std::nullopt;  // starts inside
  if (b > 0.0f) return std::nullopt;   // points away
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  return -b - std::sqrt(discriminant);
}

}  // namespace

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
  WorldShape shape;
  shape.kind = Kind::Capsule;
  shape.a = a;
  shape.b = b;
  shape.radius = radius;
  shape.center = (a + b) * 0.5f;
  return shape;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes,
                           const glm::vec3& halfExtents) {
  WorldShape shape;
  shape.kind = Kind::Box;
  shape.center = center;
  shape.axes = axes;
  shape.halfExtents = halfExtents;
  return shape;
}

float WorldShape::DistanceTo(const glm::vec3& point) const {
  if (kind == Kind::Box) {
    const glm::vec3 local = glm::transpose(axes) * (point - center);
    const glm::vec3 outside = glm::max(glm::abs(local) - halfExtents, glm::vec3(0.0f));
    return glm::length(outside);
  }
  const glm::vec3 axis = b - a;
  const float lengthSquared = glm::dot(axis, axis);
  const float t = lengthSquared > kEpsilon
                      ? std::clamp(glm::dot(point - a, axis) / lengthSquared, 0.0f, 1.0f)
                      : 0.0f;
  return std::max(0.0f, glm::distance(point, a + axis * t) - radius);
}

std::optional<ShapeRayHit> WorldShape::Raycast(const Ray& ray, float maxDistance) const {
  std::optional<float> distance;
  glm::vec3 normal{0.0f};
  if (kind == Kind::Box) {
    // Slabs in the box's frame.
    const glm::mat3 toLocal = glm::transpose(axes);
    const glm::vec3 origin = toLocal * (ray.origin - center);
    const glm::vec3 direction = toLocal * ray.direction;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to this slab never crosses its faces: it misses when outside them, and
      // otherwise the slab sets no limit.
      if (std::abs(direction[i]) < kEpsilon) {
        if (std::abs(origin[i]) > halfExtents[i]) return std::nullopt;
        continue;
      }
      float t1 = (-halfExtents[i] - origin[i]) / direction[i];
      float t2 = (halfExtents[i] - origin[i]) / direction[i];
      if (t1 > t2) std::swap(t1, t2);
      // The ray is in the box from the last slab entered to the first one left. With half extent
      // 1, origin -3 and direction +1 on an axis, t1 = 2 and t2 = 4.
      if (t1 > enter) {
        enter = t1;
        enterAxis = i;
      }
      exit = std::min(exit, t2);
      if (enter > exit) return std::nullopt;
    }
    if (enterAxis < 0 || enter < 0.0f) return std::nullopt;  // starts inside or behind
    distance = enter;
    glm::vec3 localNormal{0.0f};
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    normal = axes * localNormal;
  } else {
    // The sphere tests alone would not notice an origin inside the cylindrical part, and could
    // report the buried side of an end sphere as a hit.
    if (DistanceTo(ray.origin) <= 0.0f) return std::nullopt;
    // The nearest of the two end spheres and the cylinder between them.
    for (const glm::vec3& end : {a, b}) {
      if (auto t = RaySphere(ray, end, radius); t && (!distance || *t < *distance)) distance = t;
    }
    const glm::vec3 axis = b - a;
    const float axisLength = glm::length(axis);
    if (axisLength > kEpsilon) {
      const glm::vec3 unit = axis / axisLength;
      const glm::vec3 m = ray.origin - a;
      // Removing the part along the axis leaves a circle test in the plane across it. The
      // remaining direction is shorter than 1 for slanted rays, so qa stays in the formula.
      const glm::vec3 dPerp = ray.direction - unit * glm::dot(ray.direction, unit);
      const glm::vec3 mPerp = m - unit * glm::dot(m, unit);
      const float qa = glm::dot(dPerp, dPerp);
      const float qb = glm::dot(mPerp, dPerp);
      const float qc = glm::dot(mPerp, mPerp) - radius * radius;
      const float discriminant = qb * qb - qa * qc;
      if (qa > kEpsilon && discriminant >= 0.0f) {
        const float t = (-qb - std::sqrt(discriminant)) / qa;
        const float along = glm::dot(m + ray.direction * t, unit);
        // A side hit counts only between the two ends; beyond them the endless cylinder is not
        // part of the capsule and the end spheres decide.
        if (t >= 0.0f && along >= 0.0f && along <= axisLength && (!distance || t < *distance)) {
          distance = t;
        }
      }
    }
    if (distance) {
      const glm::vec3 point = ray.GetPoint(*distance);
      const float t =
          axisLength > kEpsilon
              ? std::clamp(glm::dot(point - a, axis) / (axisLength * axisLength), 0.0f, 1.0f)
              : 0.0f;
      // Measuring from the nearest point of the segment gives the right normal for both the side
      // and the round ends.
      const glm::vec3 out = point - (a + axis * t);
      const float outLength = glm::length(out);
      // A hit on the segment itself, possible with a near-zero radius, has no outward direction,
      // so the normal faces back along the ray.
      normal = outLength > kEpsilon ? out / outLength : -ray.direction;
    }
  }
  if (!distance || *distance > maxDistance) return std::nullopt;
  return ShapeRayHit{*distance, ray.GetPoint(*distance), normal};
}

float WorldShape::BoundingRadius() const {
  if (kind == Kind::Box) return glm::length(halfExtents);
  return glm::distance(a, b) * 0.5f + radius;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
  const float reachBound = BoundingRadius() + other.BoundingRadius();
  const glm::vec3 centers = other.center - center;
  // Cheap rejection by bounding balls, compared squared to avoid a root; balls that just touch go
  // on to the exact test.
  if (glm::dot(centers, centers) > reachBound * reachBound) return false;
  if (kind == Kind::Capsule && other.kind == Kind::Capsule) {
    const float reach = radius + other.radius;
    return SegmentSegmentDistanceSquared(a, b, other.a, other.b) <= reach * reach;
  }
  // Swaps the sides so that the capsule is the receiver; the nested call cannot swap again.
  if (kind == Kind::Box && other.kind == Kind::Capsule) return other.Overlaps(*this);
  if (kind == Kind::Capsule) {
    // Distance to the box changes no faster than the point moves, so a segment whose middle is
    // farther from the box than half its length plus the radius cannot reach it, and one point
    // within the radius is enough to touch.
    const glm::vec3 middle = (a + b) * 0.5f;
    const float middleDistance = other.DistanceTo(middle);
    if (middleDistance > glm::length(b - a) * 0.5f + radius) return false;
    if (middleDistance <= radius) return true;
    // The distance from a point on the segment to the box is convex along the segment, so a
    // ternary search finds its least value.
    float low = 0.0f;
    float high = 1.0f;
    // Each pass keeps two thirds of the range, so 40 passes narrow it to about 1e-7 of the
    // segment.
    for (int i = 0; i < 40; ++i) {
      const float m1 = low + (high - low) / 3.0f;
      const float m2 = high - (high - low) / 3.0f;
      const float d1 = other.DistanceTo(a + (b - a) * m1);
      const float d2 = other.DistanceTo(a + (b - a) * m2);
      if (d1 <= radius || d2 <= radius) return true;
      if (d1 <= d2) {
        high = m2;
      } else {
        low = m1;
      }
    }
    return other.DistanceTo(a + (b - a) * ((low + high) * 0.5f)) <= radius;
  }
  // Two boxes: separating axes (the six face normals and the nine edge cross products).
  const glm::vec3 between = other.center - center;
  glm::vec3 candidates[15];
  int count = 0;
  for (int i = 0; i < 3; ++i)
    candidates[count++] = axes[i];
  for (int i = 0; i < 3; ++i)
    candidates[count++] = other.axes[i];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      candidates[count++] = glm::cross(axes[i], other.axes[j]);
  }
  for (const glm::vec3& axis : candidates) {
    if (glm::dot(axis, axis) < kEpsilon) continue;  // parallel edges
    // Sums the half widths of both boxes projected on the axis. Cross products are not unit
    // length, but that length scales reach and the projected center distance alike, so the
    // comparison holds.
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) {
      reach += halfExtents[i] * std::abs(glm::dot(axes[i], axis));
      reach += other.halfExtents[i] * std::abs(glm::dot(other.axes[i], axis));
    }
    if (std::abs(glm::dot(between, axis)) > reach) return false;
  }
  return true;
}

}  // namespace qr

/*
 * Checks WorldShape's overlap and ray tests against shapes placed so that gaps and hit distances
 * can be worked out by hand. Small builders turn a centre and a size into the capsules and boxes
 * under test. Overlap cases run from one table in both orders, and the ray cases share a single
 * ray that starts at x = -10 and runs along +X.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/WorldShape.h"

namespace qr {
namespace {

// A sphere is a capsule whose two ends coincide, so these cases also exercise a segment of zero
// length.
WorldShape Sphere(const glm::vec3& at, float radius) {
  return WorldShape::Capsule(at, at, radius);
}
WorldShape AxisBox(const glm::vec3& at, const glm::vec3& half) {
  return WorldShape::Box(at, glm::mat3(1.0f), half);
}
WorldShape TurnedBox(const glm::vec3& at, const glm::vec3& half, float yawDegrees) {
  const glm::quat turn = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return WorldShape::Box(at, glm::mat3_cast(turn), half);
}

TEST(WorldShapeTest, OverlapsAreDecidedByTheTrueShapes) {
  const struct {
    const char* what;
    WorldShape first;
    WorldShape second;
    // Exact contact counts as overlap: two unit spheres 2 apart touch. The sphere near the corner
    // is sqrt(0.6² + 0.6²) = 0.85 from the box edge, beyond its radius of 0.8, although their
    // axis-aligned bounds do intersect. A unit box turned by 45 degrees reaches sqrt(2) = 1.41
    // along x, so it meets a box starting at 1.3 but not one starting at 1.5.
    bool overlap;
  } cases[] = {
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"capsule side against sphere", WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f),
       Sphere({1.4f, 2, 0}, 1), true},
      {"capsule end past sphere", WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f),
       Sphere({0, 5.6f, 0}, 1), false},
      {"capsule through box", WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f),
       AxisBox({0, 0, 0}, {1, 1, 1}), true},
      {"sphere near box corner", Sphere({1.6f, 1.6f, 0}, 0.8f), AxisBox({0, 0, 0}, {1, 1, 1}),
       false},
      {"sphere on box face", Sphere({0, 1.7f, 0}, 0.8f), AxisBox({0, 0, 0}, {1, 1, 1}), true},
      {"boxes apart on a diagonal", TurnedBox({0, 0, 0}, {1, 1, 1}, 45),
       AxisBox({2.5f, 0, 0}, {1, 1, 1}), false},
      {"turned box corner into box", TurnedBox({0, 0, 0}, {1, 1, 1}, 45),
       AxisBox({2.3f, 0, 0}, {1, 1, 1}), true},
      {"box inside box", AxisBox({0, 0, 0}, {5, 5, 5}), AxisBox({1, 1, 1}, {1, 1, 1}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.first.Overlaps(c.second), c.overlap) << c.what;
    EXPECT_EQ(c.second.Overlaps(c.first), c.overlap) << c.what << " (swapped)";
  }
}

TEST(WorldShapeTest, RaysMeetShapesAtTheirSurfaceAndNotFromInside) {
  const Ray ray{{-10, 0, 0}, {1, 0, 0}};
  EXPECT_NEAR(Sphere({0, 0, 0}, 2).Raycast(ray, 100)->distance, 8.0f, 1e-5f);
  // Turned by 45 degrees, the box meets the ray with a vertical edge at x = -sqrt(2), not with a
  // face at x = -1.
  EXPECT_NEAR(TurnedBox({0, 0, 0}, {1, 1, 1}, 45).Raycast(ray, 100)->distance,
              10.0f - std::sqrt(2.0f), 1e-5f);
  const auto side = WorldShape::Capsule({0, -2, 0}, {0, 2, 0}, 1).Raycast(ray, 100);
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->distance, 9.0f, 1e-5f);
  // The normal points out of the surface, back towards the ray's origin.
  EXPECT_NEAR(side->normal.x, -1.0f, 1e-5f);
  // The surface is 8 away, so a limit of 7.5 ends the ray before it.
  EXPECT_FALSE(Sphere({0, 0, 0}, 2).Raycast(ray, 7.5f).has_value());
  // A ray that starts inside a shape reports nothing, not even the far wall it would leave
  // through.
  EXPECT_FALSE(Sphere({-10, 0, 0}, 2).Raycast(ray, 100).has_value());
  EXPECT_FALSE(AxisBox({-10, 0, 0}, {1, 1, 1}).Raycast(ray, 100).has_value());
  // This sphere lies wholly behind the origin, from x = -22 to -18, where a line would hit but a
  // ray must not.
  EXPECT_FALSE(Sphere({-20, 0, 0}, 2).Raycast(ray, 100).has_value());
}

}  // namespace
}  // namespace qr

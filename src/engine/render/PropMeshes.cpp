/*
 * Assembles low-poly props by placing primitives in a MeshBuilder and building one named mesh from
 * them. The primitives are centred on the origin, so parts are raised by half their height to
 * stand on the floor. The palm also adds its fronds triangle by triangle, and the rock bypasses
 * the builder to displace a sphere's vertices. Those two draw from a generator seeded by the
 * caller, so adding or reordering draws changes the shape an existing seed gives.
 */
#include "engine/render/PropMeshes.h"

#include <cmath>
#include <numbers>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

namespace qr {

namespace {

constexpr float kPropPi = std::numbers::pi_v<float>;

// Scales first, then translates, so the position is not scaled.
glm::mat4 At(const glm::vec3& position, const glm::vec3& scale = glm::vec3{1.0f}) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

}  // namespace

std::shared_ptr<const Mesh> PropMeshes::DoorFrame(float width, float height, float thickness) {
  MeshBuilder builder;
  const float depth = thickness * 1.4f;
  const auto post = MeshFactory::RoundedBox({thickness, height, depth}, thickness * 0.25f, 2);
  const auto lintel = MeshFactory::RoundedBox(
      {width + 2.0f * thickness, thickness * 1.2f, depth * 1.1f}, thickness * 0.3f, 2);
  // Post centres sit half a thickness outside the opening: width 2 and thickness 0.3 give 1.15,
  // leaving the inner faces at 1.0.
  const float x = 0.5f * (width + thickness);
  builder.Append(*post, At({-x, height * 0.5f, 0.0f}));
  builder.Append(*post, At({x, height * 0.5f, 0.0f}));
  // Half the lintel's height is 0.6 of the thickness, so its underside lies exactly at the
  // opening's height.
  builder.Append(*lintel, At({0.0f, height + thickness * 0.6f, 0.0f}));
  // Feet that widen the posts where they meet the floor.
  const auto foot = MeshFactory::RoundedBox({thickness * 1.5f, thickness * 0.5f, depth * 1.3f},
                                            thickness * 0.15f, 2);
  builder.Append(*foot, At({-x, thickness * 0.25f, 0.0f}));
  builder.Append(*foot, At({x, thickness * 0.25f, 0.0f}));
  return builder.Build("DoorFrame");
}

std::shared_ptr<const Mesh> PropMeshes::Ball(float radius) {
  MeshBuilder builder;
  builder.Append(*MeshFactory::IcoSphere(radius, 2), At({0.0f, radius, 0.0f}));
  return builder.Build("Ball");
}

std::shared_ptr<const Mesh> PropMeshes::Podium(float radius, float height, int sides) {
  MeshBuilder builder;
  const float base = height * 0.55f;
  // The remainder rather than a second factor, so the tiers add up to the full height: 0.5 splits
  // into 0.275 and 0.225.
  const float top = height - base;
  const auto lower =
      MeshFactory::Faceted(*MeshFactory::Cylinder(radius, radius * 0.96f, base, sides));
  const auto upper =
      MeshFactory::Faceted(*MeshFactory::Cylinder(radius * 0.86f, radius * 0.8f, top, sides));
  builder.Append(*lower, At({0.0f, base * 0.5f, 0.0f}));
  builder.Append(*upper, At({0.0f, base + top * 0.5f, 0.0f}), {1.08f, 1.08f, 1.08f, 1.0f});
  return builder.Build("Podium");
}

std::shared_ptr<const Mesh> PropMeshes::PalmTree(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
  MeshBuilder builder;
  const glm::vec4 bark{0.62f, 0.43f, 0.26f, 1.0f};
  const glm::vec4 barkDark{0.52f, 0.35f, 0.21f, 1.0f};
  const glm::vec4 leaf{0.30f, 0.72f, 0.32f, 1.0f};
  const glm::vec4 leafLight{0.45f, 0.82f, 0.36f, 1.0f};
  // The trunk: tapered rings leaning along +X in a gentle curve.
  const int pieces = 7;
  const float pieceHeight = 0.55f;
  glm::vec3 at{0.0f};
  const auto ring = MeshFactory::Faceted(*MeshFactory::Cylinder(0.2f, 0.17f, pieceHeight, 7));
  for (int i = 0; i < pieces; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(pieces);
    const float lean = 0.05f + 0.09f * t;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at + glm::vec3{0.0f, pieceHeight * 0.5f, 0.0f});
    // A negative turn about Z tips the piece towards +X. The angle must match the one that
    // advances `at` below, or the pieces would come apart.
    m = glm::rotate(m, -lean * 2.0f, glm::vec3{0.0f, 0.0f, 1.0f});
    const float shrink = 1.0f - 0.35f * t;
    // Y stays unscaled because `at` advances by the full piece height.
    m = glm::scale(m, {shrink, 1.0f, shrink});
    builder.Append(*ring, m, (i % 2 == 0) ? bark : barkDark);
    at += glm::vec3{std::sin(lean * 2.0f) * pieceHeight, std::cos(lean * 2.0f) * pieceHeight, 0.0f};
  }
  // With these constants the crown ends near (0.68, 3.78, 0).
  const glm::vec3 crown = at;
  // Fronds: each a folded, drooping strip of flat triangles.
  const int fronds = 7;
  for (int f = 0; f < fronds; ++f) {
    // Fronds are about 51 degrees apart and each strays by at most 30% of that, so neighbours
    // never swap places.
    const float yaw = 2.0f * kPropPi * (static_cast<float>(f) + 0.3f * jitter(random)) /
                      static_cast<float>(fronds);
    const glm::vec3 out{std::cos(yaw), 0.0f, std::sin(yaw)};
    // `out` turned a quarter about Y, which gives the frond's width direction.
    const glm::vec3 side{-out.z, 0.0f, out.x};
    const float length = 1.6f + 0.3f * jitter(random);
    const int steps = 4;
    glm::vec3 prevCenter = crown;
    float prevWidth = 0.05f;
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      // The quadratic term wins along the length: the rib is 0.02 above the crown at the first
      // step and 0.75 below it at the tip.
      const glm::vec3 center =
          crown + out * (length * t) + glm::vec3{0.0f, 0.35f * t - 1.1f * t * t, 0.0f};
      // Widest a little before the middle; at t = 1 the sine reaches zero and leaves a tip of
      // 0.04.
      const float width = 0.38f * std::sin(kPropPi * (0.15f + 0.85f * t)) + 0.04f;
      const glm::vec4 shade = (s % 2 == 0) ? leaf : leafLight;
      const glm::vec3 fold{0.0f, 0.08f, 0.0f};
      // Both halves of the leaf, lifted along the rib so the frond reads as folded.
      for (float sign : {-1.0f, 1.0f}) {
        const glm::vec3 a = prevCenter + fold;
        const glm::vec3 b = prevCenter + side * (sign * prevWidth);
        const glm::vec3 c = center + side * (sign * width);
        const glm::vec3 d = center + fold;
        builder.AddFlatTriangle(a, b, c, shade);
        builder.AddFlatTriangle(a, c, d, shade);
        // The underside, so the frond shows from below too.
        builder.AddFlatTriangle(a, c, b, shade * glm::vec4{0.8f, 0.8f, 0.8f, 1.0f});
        builder.AddFlatTriangle(a, d, c, shade * glm::vec4{0.8f, 0.8f, 0.8f, 1.0f});
      }
      // The next segment starts from this one's edge, so the strip has no gaps.
      prevCenter = center;
      prevWidth = width;
    }
  }
  // Coconuts under the crown.
  const auto nut = MeshFactory::IcoSphere(0.13f, 0);
  for (int i = 0; i < 3; ++i) {
    const float yaw = 2.0f * kPropPi * static_cast<float>(i) / 3.0f;
    builder.Append(*nut,
                   At(crown + glm::vec3{0.16f * std::cos(yaw), -0.12f, 0.16f * std::sin(yaw)}),
                   {0.45f, 0.3f, 0.18f, 1.0f});
  }
  return builder.Build("PalmTree");
}

std::shared_ptr<const Mesh> PropMeshes::Rock(uint32_t seed, const glm::vec4& color) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> bump(0.78f, 1.12f);
  const auto sphere = MeshFactory::IcoSphere(0.5f, 1);
  // Displace each distinct corner the same way, so the facets stay closed.
  std::vector<MeshVertex> vertices = sphere->Vertices();
  // Original corner positions with their factors. Vertices repeated at one position must share a
  // factor, or the surface would tear.
  std::vector<std::pair<glm::vec3, float>> corners;
  for (MeshVertex& v : vertices) {
    float scale = 0.0f;
    for (const auto& [p, s] : corners) {
      if (glm::distance(p, v.position) < 1e-4f) scale = s;
    }
    // Zero can mean "not found" because bump never goes below 0.78.
    if (scale == 0.0f) {
      scale = bump(random);
      corners.emplace_back(v.position, scale);
    }
    v.position *= scale;
    // Flattens the stone and lifts it: an undisplaced bottom at -0.5 becomes -0.35 + 0.35 = 0.
    v.position.y = v.position.y * 0.7f + 0.35f;
    v.color = color;
  }
  Mesh lumpy("Rock", std::move(vertices), sphere->Indices());
  // The sphere's normals no longer fit the displaced corners; Faceted replaces them with face
  // normals.
  return MeshFactory::Faceted(lumpy);
}

}  // namespace qr

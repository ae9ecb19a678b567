#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace qr {

// Procedural primitives, centred on the origin unless stated. Sizes in scene units; segment
// counts are clamped to sensible minimums. Texture coordinates run 0..1 across each face.
class MeshFactory {
 public:
  [[nodiscard]] static std::shared_ptr<const Mesh> Box(const glm::vec3& size = glm::vec3{1.0f});
  // A box whose edges are rounded with `radius` (clamped to half the smallest side).
  [[nodiscard]] static std::shared_ptr<const Mesh> RoundedBox(const glm::vec3& size, float radius,
                                                              int segments = 4);
  [[nodiscard]] static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24,
                                                          int rings = 16);
  // A faceted sphere (subdivided icosahedron), the low-poly look; `subdivisions` 0..4.
  [[nodiscard]] static std::shared_ptr<const Mesh> IcoSphere(float radius = 0.5f,
                                                             int subdivisions = 1);
  // Upright along Y; `height` is the whole length including both caps (at least 2 * radius).
  // The default tessellation is a limb's: smooth normals make 12 sides read as round at the
  // sizes contestants are seen, and each side more costs triangles in two passes every frame.
  [[nodiscard]] static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                                           int segments = 12, int rings = 5);
  // Upright along Y with both caps; `bottomRadius` may differ from `topRadius` (a cone frustum).
  [[nodiscard]] static std::shared_ptr<const Mesh> Cylinder(float bottomRadius = 0.5f,
                                                            float topRadius = 0.5f,
                                                            float height = 1.0f, int segments = 24);
  // In the XZ plane facing +Y; `subdivisions` cells per side (for waves).
  [[nodiscard]] static std::shared_ptr<const Mesh> Plane(const glm::vec2& size = glm::vec2{10.0f},
                                                         int subdivisions = 1);
  // In the XY plane facing -Z (towards a camera looking along +Z): pictures and screens.
  [[nodiscard]] static std::shared_ptr<const Mesh> Quad(const glm::vec2& size = glm::vec2{1.0f});

  // The same triangles with every corner its own vertex and face normals: hard facets.
  [[nodiscard]] static std::shared_ptr<const Mesh> Faceted(const Mesh& mesh);
  // The mesh with every vertex colour multiplied by `color`.
  [[nodiscard]] static std::shared_ptr<const Mesh> Tinted(const Mesh& mesh, const glm::vec4& color);
};

}  // namespace qr

/*
 * Checks the geometry made by MeshFactory and PropMeshes. One table builds the sample meshes, and
 * three tests run over all of it: normals and index ranges, winding, and bounding spheres. A final
 * test compares the measured size of some primitives with the size asked for. The name of the
 * current mesh is added to each failure, since the loops share their assertions.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "engine/render/PropMeshes.h"

namespace qr {
namespace {

struct NamedMesh {
  std::string name;
  std::shared_ptr<const Mesh> mesh;
  // Closed solids whose triangles all face away from their centre.
  bool convex;
};

// Builds the meshes afresh on each call. A mesh added here is covered by all the looping tests;
// mark it convex only if each triangle faces away from the centre of its bounds, so open sheets
// and composite props stay false.
std::vector<NamedMesh> AllMeshes() {
  return {
      {"box", MeshFactory::Box({1, 2, 3}), true},
      {"rounded box", MeshFactory::RoundedBox({2, 1, 1.5f}, 0.3f, 3), true},
      {"fully rounded box", MeshFactory::RoundedBox({1, 1, 1}, 0.5f, 3), true},
      {"sphere", MeshFactory::Sphere(0.5f, 16, 10), true},
      {"ico sphere", MeshFactory::IcoSphere(0.5f, 2), true},
      {"capsule", MeshFactory::Capsule(0.4f, 1.6f), true},
      {"cylinder", MeshFactory::Cylinder(0.5f, 0.3f, 1.0f, 9), true},
      {"plane", MeshFactory::Plane({4, 4}, 5), false},
      {"quad", MeshFactory::Quad({2, 1}), false},
      {"door frame", PropMeshes::DoorFrame(), false},
      {"ball", PropMeshes::Ball(), true},
      {"podium", PropMeshes::Podium(), false},
      {"palm tree", PropMeshes::PalmTree(2), false},
      {"rock", PropMeshes::Rock(5), false},
  };
}

TEST(Meshes, HaveUnitNormalsAndIndicesInRange) {
  for (const NamedMesh& m : AllMeshes()) {
    SCOPED_TRACE(m.name);
    const Mesh& mesh = *m.mesh;
    ASSERT_FALSE(mesh.Vertices().empty());
    ASSERT_FALSE(mesh.Indices().empty());
    EXPECT_EQ(mesh.Indices().size() % 3, 0u);
    for (const MeshVertex& v : mesh.Vertices()) {
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
    for (uint32_t index : mesh.Indices())
      ASSERT_LT(index, mesh.Vertices().size());
    // The submeshes must follow one another without gap or overlap and together use each index
    // once: each starts where the previous one ended, and the final sum is the index count.
    uint32_t covered = 0;
    for (const SubMesh& sub : mesh.SubMeshes()) {
      EXPECT_EQ(sub.firstIndex, covered);
      covered += sub.indexCount;
    }
    EXPECT_EQ(covered, mesh.Indices().size());
  }
}

// Front faces are clockwise seen from outside: the winding's normal agrees with the vertex
// normals, and on convex solids it points away from the centre. A flipped triangle would be
// culled and leave a hole.
TEST(Meshes, TriangleWindingAgreesWithTheNormals) {
  for (const NamedMesh& m : AllMeshes()) {
    SCOPED_TRACE(m.name);
    const Mesh& mesh = *m.mesh;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
      const MeshVertex& a = v[idx[i]];
      const MeshVertex& b = v[idx[i + 1]];
      const MeshVertex& c = v[idx[i + 2]];
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // The length of the cross product is twice the triangle's area. A triangle collapsed to
      // almost nothing has no reliable direction, so it is skipped.
      if (glm::length(face) < 1e-7f) continue;
      // On smooth surfaces the three vertex normals differ from the face's own, so their sum is
      // used and only has to lie on the same side.
      ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
      if (m.convex) {
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // Vertex normals and winding could both be flipped and still agree; measuring from the
        // centre catches that. The bounds' centre is used because a mesh need not be centred on
        // its origin.
        ASSERT_GT(glm::dot(face, centroid - mesh.BoundsCenter()), 0.0f) << "triangle " << i / 3;
      }
    }
  }
}

TEST(Meshes, BoundsEncloseEveryVertex) {
  for (const NamedMesh& m : AllMeshes()) {
    SCOPED_TRACE(m.name);
    for (const MeshVertex& v : m.mesh->Vertices()) {
      // The small margin absorbs rounding for vertices that lie right on the sphere.
      ASSERT_LE(glm::distance(v.position, m.mesh->BoundsCenter()), m.mesh->BoundsRadius() + 1e-4f);
    }
  }
}

TEST(Meshes, PrimitivesHaveTheRequestedSize) {
  const auto box = MeshFactory::Box({1, 2, 3});
  EXPECT_EQ(box->BoundsMax() - box->BoundsMin(), glm::vec3(1, 2, 3));
  const auto capsule = MeshFactory::Capsule(0.5f, 2.0f);
  // The height includes the round caps: a radius of 0.5 and a height of 2 leave a straight part of
  // 1.
  EXPECT_NEAR(capsule->BoundsMax().y - capsule->BoundsMin().y, 2.0f, 1e-4f);
  EXPECT_NEAR(capsule->BoundsMax().x, 0.5f, 1e-4f);
  const auto ball = PropMeshes::Ball(0.5f);
  // The ball rests on its origin, with its lowest point at y = 0 and its centre above it.
  EXPECT_NEAR(ball->BoundsMin().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace qr

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qr {

// One corner of a triangle. Texture coordinates have v = 0 at the bottom of the picture and
// v = 1 at its top (the renderer flips rows when sampling); colour multiplies the material's.
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// A run of indices drawn with one material: material i of a renderer draws sub-mesh i.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Triangles in the object's own space, immutable once built. Winding: seen from the side the
// normal points to, corners run clockwise (our world is left-handed, as the transforms are).
class Mesh {
 public:
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
       std::vector<SubMesh> subMeshes = {});

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] const std::vector<MeshVertex>& Vertices() const { return _vertices; }
  [[nodiscard]] const std::vector<uint32_t>& Indices() const { return _indices; }
  [[nodiscard]] const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
  // A sphere around every vertex, in the mesh's own space.
  [[nodiscard]] const glm::vec3& BoundsCenter() const { return _boundsCenter; }
  [[nodiscard]] float BoundsRadius() const { return _boundsRadius; }
  [[nodiscard]] const glm::vec3& BoundsMin() const { return _boundsMin; }
  [[nodiscard]] const glm::vec3& BoundsMax() const { return _boundsMax; }
  // Unique in the process, so the renderer can key its GPU copies by it.
  [[nodiscard]] uint64_t Id() const { return _id; }

 private:
  std::string _name;
  std::vector<MeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<SubMesh> _subMeshes;
  glm::vec3 _boundsCenter{0.0f};
  float _boundsRadius = 0.0f;
  glm::vec3 _boundsMin{0.0f};
  glm::vec3 _boundsMax{0.0f};
  uint64_t _id;
};

}  // namespace qr

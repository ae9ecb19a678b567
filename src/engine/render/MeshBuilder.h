#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace qr {

// Accumulates vertices and triangles for procedural meshes. Triangles are given in the mesh's
// winding (clockwise seen from the outside); a quad's corners go around the same way.
class MeshBuilder {
 public:
  uint32_t AddVertex(const MeshVertex& vertex);
  uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                     const glm::vec4& color = glm::vec4{1.0f});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // The same, with the winding chosen from the vertices' normals, so generators need not track
  // corner order.
  void AddTriangleFacingNormals(uint32_t a, uint32_t b, uint32_t c);
  void AddQuadFacingNormals(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // A triangle with its own three vertices and a face normal (the faceted low-poly look).
  void AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec4& color = glm::vec4{1.0f});
  // Appends another mesh's triangles moved by `transform`, tinted by `color`.
  void Append(const Mesh& mesh, const glm::mat4& transform,
              const glm::vec4& color = glm::vec4{1.0f});
  // Starts a new sub-mesh at the current index (for a second material).
  void BeginSubMesh();

  [[nodiscard]] size_t VertexCount() const { return _vertices.size(); }
  [[nodiscard]] std::vector<MeshVertex>& Vertices() { return _vertices; }
  [[nodiscard]] std::shared_ptr<const Mesh> Build(std::string name) const;

 private:
  std::vector<MeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<uint32_t> _subMeshStarts;
};

}  // namespace qr

/*
 * Collects vertices and indices in growing arrays and copies them into an immutable Mesh on Build,
 * so a builder can go on adding and build again. Indices returned by AddVertex count from the
 * start of the builder, not of the current sub-mesh. Vertices must be added before a triangle that
 * takes its winding from their normals.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace qr {

uint32_t MeshBuilder::AddVertex(const MeshVertex& vertex) {
  _vertices.push_back(vertex);
  return static_cast<uint32_t>(_vertices.size() - 1);
}

uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal,
                                const glm::vec2& uv, const glm::vec4& color) {
  return AddVertex(MeshVertex{position, normal, uv, color});
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  _indices.insert(_indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// The cross product points to the side from which a, b, c run clockwise; if that opposes the
// summed normals, b and c are swapped. The size test uses the squared cross product, so a triangle
// with an area below about 5e-8 is dropped.
void MeshBuilder::AddTriangleFacingNormals(uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3& pa = _vertices[a].position;
  const glm::vec3 face = glm::cross(_vertices[b].position - pa, _vertices[c].position - pa);
  const glm::vec3 normals = _vertices[a].normal + _vertices[b].normal + _vertices[c].normal;
  // Corners that coincide (a sphere's pole, a fully rounded edge) make no triangle.
  if (glm::dot(face, face) < 1e-14f) return;
  if (glm::dot(face, normals) >= 0.0f) {
    AddTriangle(a, b, c);
  } else {
    AddTriangle(a, c, b);
  }
}

void MeshBuilder::AddQuadFacingNormals(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangleFacingNormals(a, b, c);
  AddTriangleFacingNormals(a, c, d);
}

void MeshBuilder::AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                  const glm::vec4& color) {
  // Clockwise seen from outside in a left-handed world: the outward normal is (b-a) x (c-a).
  glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // A triangle without area has no direction to normalize, so it gets an upward normal but is
  // still added.
  n = length > 1e-12f ? n / length : glm::vec3{0.0f, 1.0f, 0.0f};
  const uint32_t ia = AddVertex(a, n, {0.0f, 0.0f}, color);
  const uint32_t ib = AddVertex(b, n, {0.5f, 1.0f}, color);
  const uint32_t ic = AddVertex(c, n, {1.0f, 0.0f}, color);
  AddTriangle(ia, ib, ic);
}

void MeshBuilder::Append(const Mesh& mesh, const glm::mat4& transform, const glm::vec4& color) {
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
  // (1, 1, 0) becomes about (0.45, 0.89, 0). A zero scale has no inverse and must not be passed.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const MeshVertex& v : mesh.Vertices()) {
    MeshVertex moved = v;
    moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    moved.normal = glm::normalize(normalMatrix * v.normal);
    moved.color = v.color * color;
    _vertices.push_back(moved);
  }
  // A mirroring transform turns the winding inside out; swap two corners to keep it.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  const std::vector<uint32_t>& indices = mesh.Indices();
  // The source's sub-mesh ranges are not carried over; its triangles join the sub-mesh now open.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (mirrored) {
      AddTriangle(base + indices[i], base + indices[i + 2], base + indices[i + 1]);
    } else {
      AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
    }
  }
}

void MeshBuilder::BeginSubMesh() {
  _subMeshStarts.push_back(static_cast<uint32_t>(_indices.size()));
}

// With 12 indices before BeginSubMesh and 6 after it, the ranges are {0, 12} and {12, 6}. With no
// split the list stays empty, and Mesh makes one range over everything.
std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) const {
  std::vector<SubMesh> subMeshes;
  uint32_t start = 0;
  for (uint32_t next : _subMeshStarts) {
    if (next > start) subMeshes.push_back({start, next - start});
    start = next;
  }
  if (!subMeshes.empty() || start > 0) {
    subMeshes.push_back({start, static_cast<uint32_t>(_indices.size()) - start});
  }
  return std::make_shared<const Mesh>(std::move(name), _vertices, _indices, std::move(subMeshes));
}

}  // namespace qr

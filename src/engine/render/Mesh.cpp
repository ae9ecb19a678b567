/*
 * Takes over the geometry, gives it a process-wide id and derives the box first, then the sphere
 * from the box's centre.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include <glm/geometric.hpp>

namespace qr {

namespace {

// Relaxed order is enough because only uniqueness matters.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : _name(std::move(name)),
      _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _subMeshes(std::move(subMeshes)),
      _id(NextMeshId()) {
  if (_subMeshes.empty()) _subMeshes.push_back({0, static_cast<uint32_t>(_indices.size())});
  // Without vertices the bounds stay zero.
  if (_vertices.empty()) return;
  _boundsMin = _boundsMax = _vertices.front().position;
  for (const MeshVertex& v : _vertices) {
    _boundsMin = glm::min(_boundsMin, v.position);
    _boundsMax = glm::max(_boundsMax, v.position);
  }
  _boundsCenter = (_boundsMin + _boundsMax) * 0.5f;
  // A 2 x 2 x 2 box centred on the origin gets radius 1.73, the distance to a corner.
  for (const MeshVertex& v : _vertices) {
    _boundsRadius = std::max(_boundsRadius, glm::distance(v.position, _boundsCenter));
  }
}

}  // namespace qr

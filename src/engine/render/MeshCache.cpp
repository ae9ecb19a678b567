/*
 * Looks the key up first and calls the builder only on a miss; an empty builder gives null.
 */
#include "engine/render/MeshCache.h"

namespace qr {

std::shared_ptr<const Mesh> MeshCache::Get(std::string_view key, const Build& build) {
  if (const auto it = _meshes.find(key); it != _meshes.end()) return it->second;
  std::shared_ptr<const Mesh> mesh = build ? build() : nullptr;
  if (mesh) _meshes.emplace(std::string(key), mesh);
  return mesh;
}

}  // namespace qr

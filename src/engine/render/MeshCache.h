#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace qr {

// Procedural meshes built once and then shared by every renderer that shows them. The key names
// the shape and every size that went into it ("Capsule 0.09x0.5"), so two requests with the
// same key must build the same triangles. Meshes are immutable, so sharing them is safe; each
// lives as long as the cache or a renderer holds it. Main thread only.
class MeshCache {
 public:
  using Build = std::function<std::shared_ptr<const Mesh>()>;

  // The mesh stored under `key`, built by `build` on the first request. A build that returns
  // null is not stored (the next request builds again).
  [[nodiscard]] std::shared_ptr<const Mesh> Get(std::string_view key, const Build& build);

  [[nodiscard]] size_t Size() const { return _meshes.size(); }
  void Clear() { _meshes.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> _meshes;
};

}  // namespace qr

#pragma once

#include <cstdint>
#include <unordered_map>

namespace qr {

class Mesh;

// Vertex arrays of meshes, keyed by mesh id; freed when unused for a while. Needs a current GL
// context.
class GpuMeshCache {
 public:
  struct GpuMesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    uint32_t ebo = 0;
    int64_t lastUsed = 0;
  };

  GpuMeshCache() = default;
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;
  ~GpuMeshCache();

  // Binds nothing; returns the vertex array to bind for `mesh`.
  [[nodiscard]] uint32_t Get(const Mesh& mesh);
  void EndFrame(int maxIdleFrames = 300);

 private:
  std::unordered_map<uint64_t, GpuMesh> _meshes;
  int64_t _frame = 0;
};

}  // namespace qr

/*
 * Uploads each mesh's vertices and indices the first time it is asked for and hands out the vertex
 * array after that. Get stamps an entry with the current frame number; EndFrame advances that
 * number and frees entries left idle too long.
 */
#include "engine/render/GpuMeshCache.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace qr {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, mesh] : _meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }
}

uint32_t GpuMeshCache::Get(const Mesh& mesh) {
  // A new id creates a zeroed entry, and a vao of 0 means nothing is uploaded yet.
  GpuMesh& gpu = _meshes[mesh.Id()];
  gpu.lastUsed = _frame;
  if (gpu.vao != 0) return gpu.vao;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ebo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  // Keeps later element buffer bindings from changing this vertex array.
  glBindVertexArray(0);
  return gpu.vao;
}

void GpuMeshCache::EndFrame(int maxIdleFrames) {
  ++_frame;
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    // With a limit of 300, a mesh last used in frame 10 is freed when the counter reaches 311.
    if (_frame - it->second.lastUsed > maxIdleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qr

#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qr {

class Material;
class Mesh;

// One mesh draw: a sub-mesh with one material at a world matrix. Pointers borrow from the scene
// and are valid for the frame they were built in only.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t subMesh = 0;
  glm::mat4 model{1.0f};
  // Distance from the camera along its forward axis, scene units.
  float depth = 0.0f;
  bool castShadows = true;
  // False for an item outside the view kept only for its shadow.
  bool visible = true;
  // Drawing order class of the item's program (FrameBuilder): cheap programs draw first.
  uint8_t costTier = 0;
  // What the item was drawn for (its MeshRenderer): the same source frame after frame lets the
  // renderer tell still shadow casters from moving ones. Never dereferenced.
  const void* source = nullptr;
  // What the shadow pass draws for the item (its renderer's shadow mesh), null for `mesh`.
  const Mesh* shadowMesh = nullptr;
};

// Particles are sent as ready-made triangles in world space.
struct ParticleVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct ParticleBatch {
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  bool additive = false;
  // Round with soft edges (true) or solid paper (false).
  bool soft = true;
  float depth = 0.0f;
};

// Everything the GL renderer needs for one frame, built on the CPU from the scene (FrameBuilder)
// so it can be measured and checked without a GL context.
struct RenderFrame {
  int width = 0;
  int height = 0;
  bool hasCamera = false;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  // The sky material to draw behind everything, or null for the clear colour alone.
  const Material* sky = nullptr;
  float time = 0.0f;

  // The sun: the direction light travels, its colour times intensity.
  glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambientSky{0.5f};
  glm::vec3 ambientGround{0.3f};
  bool shadows = false;
  float shadowStrength = 0.6f;
  // World to the shadow map's clip space, fitted around the shadow casters.
  glm::mat4 lightViewProjection{1.0f};

  // 0 none, 1 linear, 2 exponential, 3 exponential squared.
  int fogMode = 0;
  glm::vec4 fogColor{1.0f};
  float fogDensity = 0.0f;
  float fogStart = 0.0f;
  float fogEnd = 1.0f;

  // Opaque items in drawing order (cheap programs first, near to far); transparent ones far to
  // near.
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<ParticleVertex> particleVertices;
  // Far to near.
  std::vector<ParticleBatch> particleBatches;
  // Items culled by the camera's frustum this frame (for statistics).
  int culled = 0;

  void ClearLists() {
    opaque.clear();
    transparent.clear();
    particleVertices.clear();
    particleBatches.clear();
    culled = 0;
  }
};

}  // namespace qr

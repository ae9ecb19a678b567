/*
 * Turns the live scene into a flat RenderFrame: camera matrices, light, ambient and fog values,
 * sorted draw items and particle triangles. Build applies the settings, reads camera and light,
 * culls the meshes against planes taken from the view-projection matrix, fits the shadow volume
 * around the casters met in that pass, then sorts. The light has to be read before the meshes,
 * because frame.shadows decides whether a mesh outside the view is kept. Particles come last and
 * share one vertex array, which each batch refers to by range.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneQuery.h"

namespace qr {

namespace {

using Planes = std::array<glm::vec4, 6>;

Planes FrustumPlanes(const glm::mat4& m) {
  // GLM stores columns first, m[column][row], so one row has to be gathered from all four columns.
  const auto row = [&](int i) { return glm::vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
  // A point is inside the clip volume when x, y and z each lie between -w and w. The dot product
  // of row(3) + row(0) with a point gives w + x, so every plane is positive on its inner side.
  Planes planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                   row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // Dividing by the normal's length turns plane values into world distances, which SphereVisible
  // needs to compare them with a radius.
  for (glm::vec4& p : planes)
    p /= glm::length(glm::vec3(p));
  return planes;
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is out
// and a radius of 4 stays. A sphere near a corner of the frustum can pass although nothing of it
// shows.
bool SphereVisible(const Planes& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& p : planes) {
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  }
  return true;
}

// The columns' lengths are the scales along the local axes. A scale of (1, 3, 2) gives 3, so a
// bounding sphere enlarged by it still covers the stretched mesh.
float MaxScale(const glm::mat4& m) {
  return std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

void ApplySettings(const RenderSettings* settings, RenderFrame& frame) {
  if (!settings) {
    frame.ambientSky = {0.48f, 0.52f, 0.64f};
    frame.ambientGround = {0.36f, 0.32f, 0.30f};
    frame.fogMode = 0;
    frame.sky = nullptr;
    return;
  }
  frame.ambientSky = settings->ambientSkyColor * settings->ambientIntensity;
  frame.ambientGround = settings->ambientGroundColor * settings->ambientIntensity;
  frame.fogMode = 0;
  if (settings->fog) {
    switch (settings->fogMode) {
      case RenderSettings::FogMode::Linear:
        frame.fogMode = 1;
        break;
      case RenderSettings::FogMode::Exponential:
        frame.fogMode = 2;
        break;
      case RenderSettings::FogMode::ExponentialSquared:
        frame.fogMode = 3;
        break;
    }
  }
  frame.fogColor = settings->fogColor;
  frame.fogDensity = settings->fogDensity;
  frame.fogStart = settings->fogStartDistance;
  frame.fogEnd = settings->fogEndDistance;
  frame.sky = settings->Skybox();
}

// Appends six vertices per particle and one batch for the whole system. An empty system adds no
// batch, which also keeps the mean position below from dividing by zero.
void AddParticles(const ParticleSystem& system, const glm::vec3& cameraRight,
                  const glm::vec3& cameraUp, const glm::vec3& cameraPosition,
                  const glm::vec3& cameraForward, RenderFrame& frame) {
  const auto& particles = system.Particles();
  if (particles.empty()) return;
  ParticleBatch batch;
  // With 12 vertices already in the array, five particles give firstVertex 12 and vertexCount 30.
  batch.firstVertex = static_cast<uint32_t>(frame.particleVertices.size());
  batch.additive = system.settings.additive;
  const bool confetti = system.settings.look == ParticleSettings::Look::Confetti;
  batch.soft = !confetti;
  glm::vec3 sum{0.0f};
  const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Particle& p : particles) {
    glm::vec3 corners[4];
    glm::vec4 color = p.color;
    if (confetti) {
      // A paper rectangle tumbling about its own axis; it brightens when it faces the camera.
      const glm::quat spin = glm::angleAxis(glm::radians(p.angle), p.axis);
      const glm::vec3 u = spin * glm::vec3{p.size, 0.0f, 0.0f};
      const glm::vec3 v = spin * glm::vec3{0.0f, p.size * 0.6f, 0.0f};
      const glm::vec3 normal = spin * glm::vec3{0.0f, 0.0f, 1.0f};
      // The absolute value lights both sides of the paper alike; shade then runs from 0.55 edge-on
      // to 1.0 facing the camera.
      const float facing = std::abs(glm::dot(normal, glm::normalize(cameraPosition - p.position)));
      const float shade = 0.55f + 0.45f * facing;
      color = {color.r * shade, color.g * shade, color.b * shade, color.a};
      corners[0] = p.position - u - v;
      corners[1] = p.position - u + v;
      corners[2] = p.position + u + v;
      corners[3] = p.position + u - v;
    } else {
      // Turns the camera's axes within the screen plane: at 90 degrees u points along cameraUp and
      // v against cameraRight. The size is a half extent, so the quad is 2 * size wide.
      const float a = glm::radians(p.angle);
      const glm::vec3 u = (cameraRight * std::cos(a) + cameraUp * std::sin(a)) * p.size;
      const glm::vec3 v = (cameraUp * std::cos(a) - cameraRight * std::sin(a)) * p.size;
      corners[0] = p.position - u - v;
      corners[1] = p.position - u + v;
      corners[2] = p.position + u + v;
      corners[3] = p.position + u - v;
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) {
      frame.particleVertices.push_back({corners[i], uvs[i], color});
    }
    sum += p.position;
  }
  batch.vertexCount = static_cast<uint32_t>(frame.particleVertices.size()) - batch.firstVertex;
  const glm::vec3 center = sum / static_cast<float>(particles.size());
  // One depth, that of the mean position, stands for the whole batch; the particles inside it keep
  // the system's order.
  batch.depth = glm::dot(center - cameraPosition, cameraForward);
  frame.particleBatches.push_back(batch);
}

// 0 for the plain lit and unlit programs, 1 for the effect programs whose every pixel costs
// several times more.
uint8_t ShaderCostTier(const std::string& shader) {
  return shader == "Standard" || shader == "Unlit" ? 0 : 1;
}

// Encloses the box in a sphere, so the light's volume has the same size whichever way the light
// points.
void FitShadow(RenderFrame& frame, const glm::vec3& boundsMin, const glm::vec3& boundsMax) {
  const glm::vec3 center = (boundsMin + boundsMax) * 0.5f;
  // Half the box's diagonal: a box of 6 x 4 x 12 gives 7. The eye then stands 14 away and the
  // sphere fills depths 7 to 21 of a range that ends at 28. The minimum of 0.5 keeps the volume
  // from collapsing around a tiny box.
  const float radius = std::max(glm::length(boundsMax - boundsMin) * 0.5f, 0.5f);
  const glm::vec3 direction = glm::normalize(frame.lightDirection);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
  // light uses the x axis.
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3{1, 0, 0} : glm::vec3{0, 1, 0};
  const glm::mat4 view = glm::lookAt(center - direction * (radius * 2.0f), center, up);
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.0f);
  frame.lightViewProjection = projection * view;
}

}  // namespace

void FrameBuilder::Build(const Engine& engine, int width, int height, RenderFrame& frame) {
  frame.ClearLists();
  frame.width = width;
  frame.height = height;
  frame.time = const_cast<Engine&>(engine).GetTime().GameTime();
  Camera* camera = Camera::Main(engine);
  frame.hasCamera = camera != nullptr;
  // Applied before the camera check, so a frame without a camera still gets its ambient, fog and
  // sky values.
  ApplySettings(RenderSettings::Find(engine), frame);
  if (!camera) return;

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  frame.view = camera->ViewMatrix();
  frame.projection = camera->ProjectionMatrix(aspect);
  frame.viewProjection = frame.projection * frame.view;
  const Transform& cameraTransform = camera->transform();
  frame.cameraPosition = cameraTransform.Position();
  frame.cameraForward = cameraTransform.Forward();
  frame.clearColor = camera->backgroundColor;
  // Has to follow ApplySettings, which sets frame.sky.
  if (camera->clearFlags == Camera::ClearFlags::SolidColor) frame.sky = nullptr;

  if (const Light* sun = Light::Sun(engine)) {
    frame.lightDirection = sun->Direction();
    frame.lightColor = sun->color * sun->intensity;
    frame.shadows = sun->shadows;
    frame.shadowStrength = sun->shadowStrength;
  } else {
    frame.lightDirection = glm::normalize(glm::vec3{0.3f, -1.0f, 0.4f});
    frame.lightColor = glm::vec3{0.0f};
    frame.shadows = false;
  }

  const Planes planes = FrustumPlanes(frame.viewProjection);
  // The bounds start inverted, so the first caster replaces both of them.
  glm::vec3 casterMin{1e30f};
  glm::vec3 casterMax{-1e30f};
  bool anyCaster = false;
  ForEachActiveComponent<MeshRenderer>(engine, [&](MeshRenderer& renderer) {
    const Mesh* mesh = renderer.GetMesh().get();
    if (!mesh || renderer.Materials().empty()) return;
    const glm::mat4 model = renderer.transform().LocalToWorldMatrix();
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->BoundsCenter(), 1.0f));
    const float radius = mesh->BoundsRadius() * MaxScale(model);
    const bool visible = !renderer.frustumCulled || SphereVisible(planes, center, radius);
    const bool casts = renderer.castShadows && frame.shadows;
    // Casters widen the bounds whether visible or not, since a mesh outside the view can throw its
    // shadow into it.
    if (casts) {
      casterMin = glm::min(casterMin, center - glm::vec3{radius});
      casterMax = glm::max(casterMax, center + glm::vec3{radius});
      anyCaster = true;
    }
    if (!visible && !casts) {
      ++frame.culled;
      return;
    }
    const float depth = glm::dot(center - frame.cameraPosition, frame.cameraForward);
    const auto& materials = renderer.Materials();
    const auto subMeshes = static_cast<uint32_t>(mesh->SubMeshes().size());
    const Mesh* shadowMesh = renderer.ShadowMesh().get();
    for (uint32_t s = 0; s < subMeshes; ++s) {
      // Submeshes beyond the last material reuse it: three submeshes with two materials take 0, 1
      // and 1.
      const Material& material = materials[std::min<size_t>(s, materials.size() - 1)];
      const bool transparent = material.IsTransparent();
      // Transparent items are not drawn into the shadow map, so an unseen one has no use.
      if (transparent && !visible) continue;
      // An opaque item outside the view stays for the shadow pass alone.
      DrawItem item{mesh, &material, s, model, depth, casts && !transparent, visible};
      item.source = &renderer;
      if (shadowMesh && s < shadowMesh->SubMeshes().size()) item.shadowMesh = shadowMesh;
      (transparent ? frame.transparent : frame.opaque).push_back(item);
    }
  });
  // Without casters the bounds are still inverted and must not reach FitShadow.
  if (frame.shadows && anyCaster) {
    FitShadow(frame, casterMin, casterMax);
  } else {
    frame.shadows = false;
  }

  // Opaque: the plain programs first, near to far, then the costly effect programs (water, lava,
  // picture reveals), each grouped, near to far. The software rasteriser shades every pixel that
  // passes the depth test, so overdraw is what a frame costs: drawn in this order, the depth
  // test spares the pixels that nearer things cover. Transparent: far to near.
  for (DrawItem& item : frame.opaque)
    item.costTier = ShaderCostTier(item.material->ShaderName());
  // Shader names are compared only among the costly programs. Equal depths fall back to material
  // and then mesh id, which keeps items with the same state together.
  std::sort(frame.opaque.begin(), frame.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.costTier != b.costTier) return a.costTier < b.costTier;
    if (a.costTier != 0 && a.material->ShaderName() != b.material->ShaderName()) {
      return a.material->ShaderName() < b.material->ShaderName();
    }
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.material != b.material) return a.material < b.material;
    return a.mesh->Id() < b.mesh->Id();
  });
  std::sort(frame.transparent.begin(), frame.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

  const glm::vec3 right = cameraTransform.Right();
  const glm::vec3 up = cameraTransform.Up();
  ForEachActiveComponent<ParticleSystem>(engine, [&](ParticleSystem& system) {
    AddParticles(system, right, up, frame.cameraPosition, frame.cameraForward, frame);
  });
  // Only the batch records move; their vertex ranges stay valid because the vertices keep their
  // places.
  std::sort(frame.particleBatches.begin(), frame.particleBatches.end(),
            [](const ParticleBatch& a, const ParticleBatch& b) { return a.depth > b.depth; });
}

}  // namespace qr

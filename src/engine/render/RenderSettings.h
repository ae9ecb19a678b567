#pragma once

#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace qr {

class Engine;

// The look of a scene beyond its objects: ambient light, the sky and fog. One per scene, on any
// object; the renderer reads the first active one (defaults when a scene has none), so a scene
// load brings its own settings.
class RenderSettings : public Component {
 public:
  enum class FogMode { Linear, Exponential, ExponentialSquared };

  // Editor values. Ambient light comes from above in the sky colour and from below in the
  // ground colour, blended by the surface's normal.
  glm::vec3 ambientSkyColor{0.48f, 0.52f, 0.64f};
  glm::vec3 ambientGroundColor{0.36f, 0.32f, 0.30f};
  float ambientIntensity = 1.0f;

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  glm::vec4 fogColor{0.78f, 0.86f, 0.95f, 1.0f};
  // For the exponential modes; about 0.01 to 0.03 for a gentle haze over a stage.
  float fogDensity = 0.015f;
  // For the linear mode, distances from the camera in scene units.
  float fogStartDistance = 20.0f;
  float fogEndDistance = 120.0f;

  // The sky drawn behind everything by cameras that clear to the skybox (a "Sky" material:
  // "_SkyColor" top, "_HorizonColor", "_GroundColor" below the horizon, "_Exponent" curve).
  [[nodiscard]] Material* Skybox() { return _skybox ? &*_skybox : nullptr; }
  [[nodiscard]] const Material* Skybox() const { return _skybox ? &*_skybox : nullptr; }
  void SetSkybox(Material material) { _skybox = std::move(material); }
  void ClearSkybox() { _skybox.reset(); }

  // The first active settings of the loaded scene (then the kept scene); null when none.
  [[nodiscard]] static RenderSettings* Find(const Engine& engine);

 private:
  std::optional<Material> _skybox;
};

}  // namespace qr

#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace qr {

class Engine;

// A perspective camera looking along its object's +Z (Forward), up along +Y.
//
// Screen points are in pixels of the Screen service (the window's drawable size, 720x1280 when
// there is no Screen): origin at the TOP-LEFT corner, x to the right, y DOWN. These are the same
// pixels as the interface draw list and the pointer positions of the input service.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor };

  // Editor values. Field of view is vertical, in degrees; clip distances in scene units.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  // Straight RGBA 0..1; shown where nothing is drawn when clearing to a colour, and behind the
  // sky otherwise.
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Among several cameras the one with the lowest depth is the main one if none is tagged.
  int depth = 0;

  // The size the projection is built for: the Screen service, or 720x1280 without one.
  [[nodiscard]] glm::vec2 PixelSize() const;
  [[nodiscard]] float Aspect() const;

  // World to GL eye space (right-handed, looking down -Z): the left-handed world is mirrored in
  // Z on the way, so front faces (clockwise seen from outside) stay clockwise on screen.
  [[nodiscard]] glm::mat4 ViewMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix(float aspect) const;
  // ProjectionMatrix() * ViewMatrix(), kept while the camera's placement, lens and screen stay
  // as they were (name labels project through it many times a frame).
  [[nodiscard]] glm::mat4 ViewProjectionMatrix() const;

  // The ray from the near plane through a screen point (x, y in pixels from the top left; any z
  // is ignored). Its direction is unit length.
  [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
  [[nodiscard]] Ray ScreenPointToRay(const glm::vec3& screenPoint) const {
    return ScreenPointToRay(glm::vec2{screenPoint});
  }
  // A world point in screen pixels from the top left; z is the distance in front of the camera
  // along its Forward, in scene units (negative behind it, where x and y mean nothing).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: a screen point (pixels from the top left) at distance z in front of the camera.
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

  // The camera the game sees through: the first active one tagged "MainCamera", else the active
  // one with the lowest depth; null when no camera is active.
  [[nodiscard]] static Camera* Main(const Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the kept view-projection was built from.
  struct ViewProjectionInputs {
    glm::vec3 position{0.0f};
    glm::vec4 rotation{0.0f};
    glm::vec4 lens{0.0f};
    bool operator==(const ViewProjectionInputs&) const = default;
  };
  mutable ViewProjectionInputs _viewProjectionInputs;
  mutable glm::mat4 _viewProjection{1.0f};
  mutable bool _viewProjectionKept = false;
};

}  // namespace qr

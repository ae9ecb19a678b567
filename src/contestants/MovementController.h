#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// Moves its object by the drag joystick: along the world axes by the deflection and turned toward
// it, with the animator's float "walkSpeed" following the deflection's length.
class MovementController : public Component {
 public:
  // Units per second at full deflection.
  float movementSpeed = 4.0f;
  // Blend factor per second toward the target rotation.
  float rotationSpeed = 8.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void OnJoystickMoved(glm::vec2 deflection);

 private:
  glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<Animator> _animator;
  int _listenerToken = 0;
};

}  // namespace qr

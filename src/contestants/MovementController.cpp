/*
 * Moves the object from inside the joystick signal's handler, while Update separately eases the
 * rotation toward the last target the handler stored.
 */
#include "contestants/MovementController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "contestants/JoystickInputManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace qr {

void MovementController::Awake() {
  _animator = gameObject().GetComponent<Animator>();
  // The signal is static and the handler captures this, so the token must be kept for OnDestroy to
  // remove it.
  _listenerToken = JoystickInputManager::OnJoystickMoved().Add(
      [this](glm::vec2 deflection) { OnJoystickMoved(deflection); });
}

void MovementController::OnDestroy() {
  JoystickInputManager::OnJoystickMoved().Remove(_listenerToken);
}

void MovementController::OnJoystickMoved(glm::vec2 deflection) {
  const float step = GetTime().DeltaTime() * movementSpeed;
  transform().Translate(step *
                        (deflection.x * glm::vec3{1, 0, 0} + deflection.y * glm::vec3{0, 0, 1}));
  // A squared length of 0.1 is a deflection of about 0.32; smaller ones move the object but keep
  // its heading.
  if (glm::dot(deflection, deflection) >= 0.1f) {
    _targetRotation =
        Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(deflection.x, deflection.y)), 0.0f});
  }
  if (_animator) _animator->SetFloat("walkSpeed", glm::length(deflection));
}

void MovementController::Update() {
  transform().SetRotation(
      Mathf::Lerp(transform().Rotation(), _targetRotation, GetTime().DeltaTime() * rotationSpeed));
}

}  // namespace qr

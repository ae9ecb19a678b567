/*
 * Turns pointer drags into deflections and raises them on one static signal shared by every
 * instance. A press stores the centre, and each held frame measures the drag from it.
 */
#include "contestants/JoystickInputManager.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace qr {

Signal<glm::vec2>& JoystickInputManager::OnJoystickMoved() {
  static Signal<glm::vec2> event;
  return event;
}

glm::vec2 JoystickInputManager::ComputeDeflection(glm::vec2 drag, float screenHeight,
                                                  const JoystickConfig& config) {
  const float length = glm::length(drag);
  // A zero length would divide by zero in the last line.
  if (length <= 0.0f || screenHeight <= 0.0f) return {0.0f, 0.0f};
  // With the default settings and a height of 1280, a 64 pixel drag is 0.05 of the height, 0.025
  // beyond the dead zone, and so half deflection.
  const float beyondDeadZone = Mathf::Clamp01(length / screenHeight - config.joystickDeadzone);
  const float t =
      Mathf::InverseLerp(0.0f, config.joystickSize - config.joystickDeadzone, beyondDeadZone);
  return t * (drag / length);
}

void JoystickInputManager::Update() {
  const Input* input = GetEngine().GetService<Input>();
  if (!input) return;
  const glm::vec2 pointer = input->PointerPosition();
  if (input->PointerPressedThisFrame()) _mouseStartPosition = {pointer, 0.0f};
  if (input->PointerHeld()) {
    const Screen* screen = GetEngine().GetService<Screen>();
    const float height = screen ? static_cast<float>(screen->Height()) : 1280.0f;
    // Screen pixels grow downward; the joystick's y grows upward (dragging up means forward).
    const glm::vec2 drag{pointer.x - _mouseStartPosition.x, _mouseStartPosition.y - pointer.y};
    OnJoystickMoved().Raise(ComputeDeflection(drag, height, _config));
  }
  // Without this closing zero, MovementController would leave "walkSpeed" at the last deflection.
  if (input->PointerReleasedThisFrame()) OnJoystickMoved().Raise({0.0f, 0.0f});
}

}  // namespace qr

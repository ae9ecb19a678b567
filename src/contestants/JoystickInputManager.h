#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "contestants/JoystickConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace qr {

// A drag joystick without a drawn knob: pressing anywhere sets the centre, dragging deflects it.
// Each frame the pointer is held the deflection is raised on OnJoystickMoved; the release
// raises (0, 0).
class JoystickInputManager : public Component {
 public:
  // The process-wide event the movement controllers listen to (x right, y forward).
  [[nodiscard]] static Signal<glm::vec2>& OnJoystickMoved();

  // The deflection of a drag of `drag` pixels (x right, y up) on a screen `screenHeight` pixels
  // high: zero inside the dead zone, growing linearly to a unit vector at the joystick size.
  [[nodiscard]] static glm::vec2 ComputeDeflection(glm::vec2 drag, float screenHeight,
                                                   const JoystickConfig& config);

  void Update() override;

  JoystickConfig _config;
  // Where the current drag began, screen pixels.
  glm::vec3 _mouseStartPosition{0.0f};
};

}  // namespace qr

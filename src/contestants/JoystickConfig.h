#pragma once

namespace qr {

// The drag joystick's shared settings, as fractions of the screen height: a drag shorter than
// the dead zone reads as zero, and the output reaches full deflection at the size.
struct JoystickConfig {
  float joystickSize = 0.075f;
  float joystickDeadzone = 0.025f;
};

}  // namespace qr

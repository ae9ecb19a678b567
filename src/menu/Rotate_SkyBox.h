#pragma once

#include "engine/core/Component.h"

namespace qr {

// Turns the sky: RotateSkyBox sets the scene sky's float "_Rotation" to the game time since the
// component started x RotateSpeed (degrees). Nothing runs it every frame: the sky stands still
// unless a caller asks for it.
class Rotate_SkyBox : public Component {
 public:
  float RotateSpeed = 1.2f;

  void Start() override;
  void RotateSkyBox();

 private:
  float _startTime = 0.0f;
};

}  // namespace qr

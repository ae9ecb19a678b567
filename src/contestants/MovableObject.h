#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"

namespace qr {

// A hazard prop that spins about its vertical axis once its random start delay has passed; a
// prop of type None never spins.
class MovableObject : public Component {
 public:
  Enums::SurpriseDoorObjectType objectType = Enums::SurpriseDoorObjectType::None;
  // Seconds before spinning starts, drawn uniformly in [min, max]; a max of 0 starts at once.
  float minStartDelay = 0.0f;
  float maxStartDelay = 1.0f;
  // Degrees per second, drawn uniformly in [min, max] at the first activation.
  float minSpeed = 3.0f;
  float maxSpeed = 4.0f;
  float speed = 4.0f;
  bool canPlay = false;

  void Start() override;
  void LateUpdate() override;

 private:
  Sequence StartAfterDelay(float delay);
};

}  // namespace qr

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

// Walks its object back and forth along X with a bouncing step, turning to face where it goes.
// `body` bobs and squashes; `shadow` stays on the floor under the walker.
class ShowcaseWalker : public Component {
 public:
  float fromX = -2.5f;
  float toX = 2.5f;
  float speed = 1.6f;   // units per second
  float floorY = 0.0f;  // where the feet and the shadow are
  Ref<GameObject> body;
  Ref<GameObject> shadow;

  void Update() override;

 private:
  float _direction = 1.0f;
  float _turn = 90.0f;  // current yaw, degrees
  float _phase = 0.0f;
};

}  // namespace qr

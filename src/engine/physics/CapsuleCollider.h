#pragma once

#include "engine/physics/Collider.h"

namespace qr {

// A capsule of `radius` and total `height` (end caps included) along one of the object's axes
// (`direction`: 0 = X, 1 = Y, 2 = Z). The radius scales with the larger of the two other axes'
// scales, the height with the axis' own.
class CapsuleCollider : public Collider {
 public:
  [[nodiscard]] float Radius() const { return _radius; }
  void SetRadius(float value) { _radius = value; }
  [[nodiscard]] float Height() const { return _height; }
  void SetHeight(float value) { _height = value; }
  [[nodiscard]] int Direction() const { return _direction; }
  void SetDirection(int axis) { _direction = (axis >= 0 && axis <= 2) ? axis : 1; }

  [[nodiscard]] WorldShape Shape() const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace qr

#pragma once

#include "engine/physics/Collider.h"

namespace qr {

// A ball of `radius` (scaled by the largest axis of the object's scale).
class SphereCollider : public Collider {
 public:
  [[nodiscard]] float Radius() const { return _radius; }
  void SetRadius(float value) { _radius = value; }

  [[nodiscard]] WorldShape Shape() const override;

 private:
  float _radius = 0.5f;
};

}  // namespace qr

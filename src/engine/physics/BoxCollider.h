#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace qr {

// A box of `size` along the object's axes (scaled with the object).
class BoxCollider : public Collider {
 public:
  [[nodiscard]] const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& value) { _size = value; }

  [[nodiscard]] WorldShape Shape() const override;

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace qr

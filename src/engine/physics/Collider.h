#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace qr {

class Rigidbody;

// A volume on its object, placed by the object's transform (position, rotation and scale) plus a
// local `center` offset, on the object's layer. Colliders do not push each other; they are met by
// ray casts, and a trigger collider reports bodies entering it (OnTriggerEnter) when either side
// belongs to a Rigidbody. Colliders take part while enabled and active and the Physics service is
// installed.
class Collider : public Component {
 public:
  [[nodiscard]] const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& value) { _center = value; }
  [[nodiscard]] bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool value) { _isTrigger = value; }

  // The volume in world space now.
  [[nodiscard]] virtual WorldShape Shape() const = 0;
  // The Rigidbody on this object or the nearest parent that has one; null for a static collider.
  [[nodiscard]] Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec3 _center{0.0f};
  bool _isTrigger = false;
};

}  // namespace qr

/*
 * Integrates a dynamic body's velocity and position, and keeps its registration with the physics
 * world in step with being enabled; without a Physics service nothing is registered.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace qr {

void Rigidbody::AddForce(const glm::vec3& force, float seconds) {
  if (_isKinematic || _mass <= 0.0f) return;
  _velocity += force * seconds / _mass;
}

void Rigidbody::Integrate(const glm::vec3& gravity, float deltaTime) {
  if (_isKinematic || deltaTime <= 0.0f) return;
  if (_useGravity) _velocity += gravity * deltaTime;
  // The clamp keeps strong drag from reversing the motion: drag 5 over 0.25 s gives 1 - 1.25, so
  // the factor becomes 0.
  _velocity *= std::max(0.0f, 1.0f - _drag * deltaTime);
  transform().Translate(_velocity * deltaTime);
}

void Rigidbody::OnEnable() {
  if (Physics* physics = GetEngine().GetService<Physics>()) physics->Register(*this);
}

void Rigidbody::OnDisable() {
  if (Physics* physics = GetEngine().GetService<Physics>()) physics->Unregister(*this);
}

}  // namespace qr

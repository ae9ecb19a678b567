/*
 * Ties a collider to the Physics service while it is enabled, and finds the body it moves with.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace qr {

Rigidbody* Collider::AttachedRigidbody() const {
  // Starts at the collider's own object. A disabled body is passed over and the search goes on
  // upwards.
  for (const Transform* at = &transform(); at; at = at->Parent()) {
    Rigidbody* body = at->gameObject().GetComponent<Rigidbody>();
    if (body && body->IsActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() {
  // Without the service nothing happens here; Physics::Install later registers colliders that are
  // already active.
  if (Physics* physics = GetEngine().GetService<Physics>()) physics->Register(*this);
}

void Collider::OnDisable() {
  if (Physics* physics = GetEngine().GetService<Physics>()) physics->Unregister(*this);
}

}  // namespace qr

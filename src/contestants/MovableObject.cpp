/*
 * Start draws a speed and sets canPlay, at once or after a waiting sequence, and LateUpdate turns
 * the object only while that flag is set.
 */
#include "contestants/MovableObject.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"

namespace qr {

void MovableObject::Start() {
  if (objectType == Enums::SurpriseDoorObjectType::None) return;
  speed = GetRandom().Range(minSpeed, maxSpeed);
  if (maxStartDelay > 0.0f) {
    StartSequence(StartAfterDelay(GetRandom().Range(minStartDelay, maxStartDelay)));
  } else {
    canPlay = true;
  }
}

Sequence MovableObject::StartAfterDelay(float delay) {
  co_await Wait(delay);
  canPlay = true;
}

void MovableObject::LateUpdate() {
  if (!canPlay) return;
  const auto type = static_cast<int>(objectType);
  // Relies on the enum's order: a type outside Shark to Tumbleweed stays still even with canPlay
  // set.
  if (type < static_cast<int>(Enums::SurpriseDoorObjectType::Shark) ||
      type > static_cast<int>(Enums::SurpriseDoorObjectType::Tumbleweed)) {
    return;
  }
  glm::vec3 euler = transform().EulerAngles();
  euler.y -= GetTime().DeltaTime() * speed;
  transform().SetEulerAngles(euler);
}

}  // namespace qr

#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace qr {

class Collider;
class Engine;
class GameObject;
class Rigidbody;

// The engine's small physics world: moves dynamic bodies, reports trigger entries and answers
// ray casts. It steps once per frame, in the physics phase (after Update and the sequences, before
// LateUpdate), by the frame time:
//   1. each dynamic body: velocity += gravity x dt when it uses gravity, then velocity x= max(0,
//      1 - drag x dt), then position += velocity x dt;
//   2. trigger entries: a trigger collider and another collider, at least one of them on a
//      Rigidbody (kinematic or not) and not both on the same one, that overlap now and did not at
//      the last step: OnTriggerEnter(other object) runs on every component, enabled or not, of
//      each side's object (and of its Rigidbody's object when that is another one), while that
//      object stays active; the trigger's side hears first. A pair reports again only after it
//      stopped overlapping.
// Bodies and colliders take part while enabled and active (those already in the scenes when the
// service is installed join then).
class Physics : public EngineService {
 public:
  // Adds the service and its physics-phase step to `engine`; a second call returns the first.
  static Physics& Install(Engine& engine);

  [[nodiscard]] const glm::vec3& Gravity() const { return _gravity; }
  void SetGravity(const glm::vec3& value) { _gravity = value; }

  // The nearest collider the ray enters within `maxDistance` whose object's layer is in `layers`
  // (trigger colliders included unless `hitTriggers` is false). A ray that starts inside a
  // collider does not hit it.
  [[nodiscard]] std::optional<RaycastHit> Raycast(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
      const LayerMask& layers = LayerMask::Everything(), bool hitTriggers = true) const;
  [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                                  std::string_view layer,
                                                  bool hitTriggers = true) const;

  void Step(float deltaTime);

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  [[nodiscard]] size_t ColliderCount() const { return _colliders.size(); }

 private:
  void ReportTriggerEntries();

  // What the pair test reads of one collider; a collider's body and shape are worked out only
  // when a pair needs them (a pair without a trigger needs neither, one without a body no shape).
  struct PairSide {
    Collider* collider;
    const GameObject* object;
    bool trigger;
    bool bodyFound = false;
    bool shaped = false;
    Rigidbody* body = nullptr;
    WorldShape shape;
    float reach = 0.0f;  // the shape's bounding radius
  };

  glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> _colliders;
  std::vector<Rigidbody*> _bodies;
  // Trigger pairs overlapping at the last step, the trigger first (sorted during a step).
  std::vector<std::pair<Collider*, Collider*>> _touching;
  // Kept between steps for their storage only: a step runs every frame.
  std::vector<PairSide> _sides;
  std::vector<std::pair<Collider*, Collider*>> _touchingNow;
};

}  // namespace qr

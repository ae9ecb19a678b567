/*
 * Keeps the registered colliders and bodies, steps them once per frame and answers ray casts. A
 * step integrates the bodies, then tests collider pairs and compares the touching ones with those
 * of the step before, so OnTriggerEnter goes out when contact begins and not while it lasts.
 * Colliders and bodies are held as plain pointers, so they must unregister before they die. Ray
 * casts read the colliders directly and do not depend on a step having run.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qr {
namespace {

// The trigger first; of two triggers, the one registered first (`a`).
std::pair<Collider*, Collider*> TriggerFirst(Collider* a, Collider* b) {
  return a->IsTrigger() ? std::pair{a, b} : std::pair{b, a};
}

// Runs OnTriggerEnter(other) on every component of `target` (disabled ones too, as the design's
// runtime does), as long as both objects live and `target` stays active.
void SendTriggerEnter(const Ref<GameObject>& target, const Ref<GameObject>& other) {
  if (!target || !other) return;
  // The list is copied as references first, since a handler may add or remove components while it
  // is being walked.
  std::vector<Ref<Component>> components;
  for (const auto& component : target->Components())
    components.emplace_back(*component);
  for (const Ref<Component>& component : components) {
    if (!target || !other || !target->ActiveInHierarchy()) return;
    if (component) component->OnTriggerEnter(*other);
  }
}

// One new contact. It holds references instead of pointers so that objects destroyed by an earlier
// handler are noticed; a body entry is null when that side has no Rigidbody.
struct TriggerEntry {
  Ref<GameObject> first;
  Ref<GameObject> firstBody;
  Ref<GameObject> second;
  Ref<GameObject> secondBody;
};

}  // namespace

// Calling it again returns the existing service, so the frame hook is not added twice and bodies
// are not stepped twice per frame.
Physics& Physics::Install(Engine& engine) {
  if (Physics* existing = engine.GetService<Physics>()) return *existing;
  Physics& physics = engine.AddService<Physics>(std::make_unique<Physics>());
  // Bodies and colliders made before the service existed join now.
  for (Scene* scene : {&engine.Scenes().KeptScene(), &engine.Scenes().ActiveScene()}) {
    for (GameObject* object : scene->Objects()) {
      for (const auto& component : object->Components()) {
        // Inactive components are left out here; a collider joins later through its OnEnable.
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* collider = dynamic_cast<Collider*>(component.get())) physics.Register(*collider);
        if (auto* body = dynamic_cast<Rigidbody*>(component.get())) physics.Register(*body);
      }
    }
  }
  engine.AddFrameHook(FramePhase::Physics, [](Engine& running) {
    // The service is looked up on each frame instead of captured, so the hook does nothing when
    // there is none.
    if (Physics* installed = running.GetService<Physics>()) {
      installed->Step(running.GetTime().DeltaTime());
    }
  });
  return physics;
}

// Duplicates are ignored. The order of this list decides the order in which trigger entries are
// reported.
void Physics::Register(Collider& collider) {
  if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) {
    _colliders.push_back(&collider);
  }
}

// Touching pairs go too, so no pointer to the collider is left behind and one that is enabled
// again inside a trigger reports a fresh entry.
void Physics::Unregister(Collider& collider) {
  std::erase(_colliders, &collider);
  std::erase_if(_touching, [&](const auto& pair) {
    return pair.first == &collider || pair.second == &collider;
  });
}

void Physics::Register(Rigidbody& body) {
  if (std::find(_bodies.begin(), _bodies.end(), &body) == _bodies.end()) _bodies.push_back(&body);
}

void Physics::Unregister(Rigidbody& body) {
  std::erase(_bodies, &body);
}

void Physics::Step(float deltaTime) {
  for (Rigidbody* body : _bodies)
    body->Integrate(_gravity, deltaTime);
  ReportTriggerEntries();
}

// Tests each pair of colliders once, with the cheap rejections first. Bodies and shapes are looked
// up on first need and cached per collider for this step, since a collider appears in many pairs.
void Physics::ReportTriggerEntries() {
  const size_t count = _colliders.size();
  _sides.clear();
  for (Collider* collider : _colliders)
    _sides.push_back({collider, &collider->gameObject(), collider->IsTrigger()});
  std::vector<PairSide>& sides = _sides;
  const auto bodyOf = [](PairSide& side) {
    // A separate flag is needed because null is a valid cached answer: the collider is static.
    if (!side.bodyFound) {
      side.body = side.collider->AttachedRigidbody();
      side.bodyFound = true;
    }
    return side.body;
  };
  const auto shape = [](PairSide& side) -> PairSide& {
    if (!side.shaped) {
      side.shape = side.collider->Shape();
      side.reach = side.shape.BoundingRadius();
      side.shaped = true;
    }
    return side;
  };
  std::vector<std::pair<Collider*, Collider*>>& touching = _touchingNow;
  touching.clear();
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      PairSide& a = sides[i];
      PairSide& b = sides[j];
      if (!a.trigger && !b.trigger) continue;
      Rigidbody* bodyA = bodyOf(a);
      Rigidbody* bodyB = bodyOf(b);
      if (!bodyA && !bodyB) continue;
      // Colliders of one body or one object do not trigger each other. Two null bodies were
      // already ruled out above.
      if (bodyA == bodyB || a.object == b.object) continue;
      const PairSide& first = shape(a);
      const PairSide& second = shape(b);
      // The bounding balls apart: the shapes are (Overlaps would find the same).
      const glm::vec3 between = second.shape.center - first.shape.center;
      const float reach = first.reach + second.reach;
      // Compared as squares to avoid a root: radii 1 and 2 with centres 4 apart give 16 > 9, so
      // the pair is skipped.
      if (glm::dot(between, between) > reach * reach) continue;
      if (first.shape.Overlaps(second.shape)) {
        touching.push_back(TriggerFirst(a.collider, b.collider));
      }
    }
  }

  // Entries are reported in registration order, the trigger's side first.
  std::vector<std::pair<Collider*, Collider*>>& before = _touching;
  // Sorted for the binary search below. The current list stays unsorted, as its order is the order
  // of the reports.
  std::sort(before.begin(), before.end());
  std::vector<TriggerEntry> entries;
  for (const auto& pair : touching) {
    if (std::binary_search(before.begin(), before.end(), pair)) continue;
    Rigidbody* firstBody = pair.first->AttachedRigidbody();
    Rigidbody* secondBody = pair.second->AttachedRigidbody();
    entries.push_back({pair.first->gameObject(),
                       firstBody ? Ref<GameObject>(firstBody->gameObject()) : nullptr,
                       pair.second->gameObject(),
                       secondBody ? Ref<GameObject>(secondBody->gameObject()) : nullptr});
  }
  // Must happen before the handlers run: Unregister erases from _touching, so a collider removed
  // by a handler also leaves the set that the next step compares with.
  std::swap(_touching, _touchingNow);

  // Handlers may deactivate or destroy objects (and so unregister colliders): the events were
  // gathered first and every object is checked before each call.
  for (const TriggerEntry& entry : entries) {
    SendTriggerEnter(entry.first, entry.second);
    // A body on a parent object hears of the contact too; when it sits on the collider's own
    // object, that object was already told.
    if (entry.firstBody && entry.firstBody != entry.first) {
      SendTriggerEnter(entry.firstBody, entry.second);
    }
    SendTriggerEnter(entry.second, entry.first);
    if (entry.secondBody && entry.secondBody != entry.second) {
      SendTriggerEnter(entry.secondBody, entry.first);
    }
  }
}

// Shapes are computed afresh, so a ray sees objects where they are now and not where the last step
// found them.
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           const LayerMask& layers, bool hitTriggers) const {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : _colliders) {
    if (!hitTriggers && collider->IsTrigger()) continue;
    if (!layers.Contains(collider->gameObject().Layer())) continue;
    // Each hit shortens the reach for the colliders after it. The assignment below compares no
    // distances, so it relies on the shape reporting no hit beyond this reach.
    const float reach = nearest ? nearest->distance : maxDistance;
    if (auto hit = collider->Shape().Raycast(ray, reach)) {
      nearest = RaycastHit{collider, hit->point, hit->normal, hit->distance};
    }
  }
  return nearest;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance,
                                           std::string_view layer, bool hitTriggers) const {
  return Raycast(ray, maxDistance, LayerMask::Of({layer}), hitTriggers);
}

}  // namespace qr

/*
 * Paces between two X limits and animates the step from a single phase, so body and shadow stay in
 * time with each other.
 */
#include "showcase/ShowcaseWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace qr {

void ShowcaseWalker::Update() {
  const float dt = GetTime().DeltaTime();
  glm::vec3 p = transform().Position();
  p.x += _direction * speed * dt;
  // An overshoot is put back on the limit before turning round.
  if (p.x > toX) {
    p.x = toX;
    _direction = -1.0f;
  } else if (p.x < fromX) {
    p.x = fromX;
    _direction = 1.0f;
  }
  // Ease the turn instead of snapping it: 90 degrees faces +X, -90 faces -X.
  const float targetYaw = _direction > 0.0f ? 90.0f : -90.0f;
  // The cap keeps a frame longer than 1/8 s from swinging past the target.
  _turn += (targetYaw - _turn) * std::min(1.0f, dt * 8.0f);
  _phase += dt * speed * 5.5f;
  const float hop = std::abs(std::sin(_phase));
  p.y = floorY;
  transform().SetPosition(p);
  transform().SetEulerAngles({0.0f, _turn, 0.0f});
  if (GameObject* b = body.Get()) {
    // Lowest at landing, 0.93; widening X and Z by 1/sqrt(squash) keeps the volume constant.
    const float squash = 1.0f - 0.07f * (1.0f - hop);
    b->transform().SetLocalPosition({0.0f, 0.7f + 0.18f * hop, 0.0f});
    b->transform().SetLocalScale({1.0f / std::sqrt(squash), squash, 1.0f / std::sqrt(squash)});
    b->transform().SetLocalEulerAngles({0.0f, 0.0f, 6.0f * std::sin(_phase)});
  }
  if (GameObject* s = shadow.Get()) {
    s->transform().SetPosition({p.x, floorY + 0.02f, p.z});
    // Shrinks from 1.1 on the ground to 0.85 at the top.
    const float size = 1.1f - 0.25f * hop;
    s->transform().SetLocalScale({size, size, 1.0f});
  }
}

}  // namespace qr

#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qr {

// Makes its object a body. A kinematic body is moved by the game (or its navigation agent) and
// never by physics; a dynamic one is moved every physics step by its velocity, which gravity
// (when `useGravity`) and linear drag change. Bodies do not collide with each other or with the
// stage; they pass trigger volumes, which report them.
class Rigidbody final : public Component {
 public:
  [[nodiscard]] bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool value) { _isKinematic = value; }
  [[nodiscard]] bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool value) { _useGravity = value; }
  // Per second: each step scales the velocity by 1 - drag x frame time, never below 0.
  [[nodiscard]] float Drag() const { return _drag; }
  void SetDrag(float value) { _drag = value; }
  // Kilograms; only AddForce reads it.
  [[nodiscard]] float Mass() const { return _mass; }
  void SetMass(float value) { _mass = value; }
  // Units per second.
  [[nodiscard]] const glm::vec3& Velocity() const { return _velocity; }
  void SetVelocity(const glm::vec3& value) { _velocity = value; }
  // Changes the velocity of a dynamic body by `force` x `seconds` / mass.
  void AddForce(const glm::vec3& force, float seconds);

  // One step of `deltaTime` seconds under `gravity`; Physics calls it.
  void Integrate(const glm::vec3& gravity, float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0.0f;
  float _mass = 1.0f;
  glm::vec3 _velocity{0.0f};
};

}  // namespace qr

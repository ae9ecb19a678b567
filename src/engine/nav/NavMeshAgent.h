#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshPathStatus.h"

namespace qr {

class NavCorridor;
class NavMesh;

// Walks its object over the engine's NavMesh. Paths are computed at once (never pending) and
// followed through a polygon corridor; agents do not avoid each other.
//
// Each LateUpdate the agent moves by its velocity, kept on the mesh surface: by the velocity the
// game wrote since the last move when it wrote one (contestants copy the desired velocity every
// frame), otherwise by its own velocity, which turns toward the desired velocity at
// `acceleration`. The desired velocity points at the next path corner at `speed`, slowing so the
// agent stops on the path's end (with auto braking, no faster than the acceleration allows, and
// never overshooting within one frame). Reaching the end keeps the path until ResetPath or a new
// one; the game decides what arrival means.
//
// Moving the object's transform by hand (placing a contestant at its spot, dropping it on a random
// mesh point) is noticed at the next query or step: the agent snaps to the mesh there and, when it
// had a path, plans again to the same end. A disabled agent does nothing and forgets its path;
// enabling it snaps it to the mesh.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Units per second.
  [[nodiscard]] float Speed() const { return _speed; }
  void SetSpeed(float value) { _speed = value; }
  // Units per second squared; used for the agent's own velocity changes and auto braking.
  [[nodiscard]] float Acceleration() const { return _acceleration; }
  void SetAcceleration(float value) { _acceleration = value; }
  // Degrees per second, for UpdateRotation.
  [[nodiscard]] float AngularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float value) { _angularSpeed = value; }
  // The desired velocity falls to zero this far from the path's end.
  [[nodiscard]] float StoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float value) { _stoppingDistance = value; }
  [[nodiscard]] bool AutoBraking() const { return _autoBraking; }
  void SetAutoBraking(bool value) { _autoBraking = value; }
  // Turns the object about +Y toward its horizontal motion.
  [[nodiscard]] bool UpdateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool value) { _updateRotation = value; }

  [[nodiscard]] const glm::vec3& Velocity() const { return _velocity; }
  // The next move goes by this velocity.
  void SetVelocity(const glm::vec3& value);
  [[nodiscard]] const glm::vec3& DesiredVelocity() const { return _desiredVelocity; }

  [[nodiscard]] const glm::vec3& Destination() const { return _destination; }
  // Plans to `target` and follows the path, complete or partial; false (path unchanged) when no
  // path exists.
  bool SetDestination(const glm::vec3& target);
  // Fills `path` with a path from the agent to `target`; false for an invalid path.
  bool CalculatePath(const glm::vec3& target, NavMeshPath& path);
  // Follows `path` (from CalculatePath); false when it is invalid or from another mesh build.
  bool SetPath(const NavMeshPath& path);
  void ResetPath();
  // Moves the agent to the mesh point nearest `point` and forgets its path; false (and nothing
  // changes) when the mesh is not within reach of `point`.
  bool Warp(const glm::vec3& point);

  [[nodiscard]] bool HasPath() const { return _hasPath; }
  [[nodiscard]] static constexpr bool PathPending() { return false; }
  [[nodiscard]] NavMeshPathStatus PathStatus() const { return _pathStatus; }
  // The current path from the agent's position to its end; no corners without a path.
  [[nodiscard]] NavMeshPath Path();
  // Along the path's corners; 0 without a path.
  [[nodiscard]] float RemainingDistance();
  [[nodiscard]] bool IsOnNavMesh();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // One move by `deltaTime` seconds; LateUpdate calls it with the frame time.
  void Step(float deltaTime);

 private:
  [[nodiscard]] NavMesh* Mesh() const;
  // Re-snaps when the mesh was rebuilt or the transform was moved by hand.
  void SyncWithTransform();
  void SnapTo(const glm::vec3& point, bool keepPath);
  void ApplyPath(const NavMeshPath& path);
  void ClearPath();
  void UpdateDesiredVelocity(float deltaTime);
  void TurnToward(const glm::vec3& motion, float deltaTime);
  void PlaceAt(const glm::vec3& position);
  // Corners after the agent's position; returns their count and whether the last is the end.
  int FindCorners(std::span<glm::vec3> corners, bool& reachesEnd);

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _stoppingDistance = 0.0f;
  bool _autoBraking = true;
  bool _updateRotation = true;

  glm::vec3 _velocity{0.0f};
  glm::vec3 _desiredVelocity{0.0f};
  bool _velocityWritten = false;
  glm::vec3 _destination{0.0f};
  bool _hasPath = false;
  NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathComplete;

  bool _onMesh = false;
  uint64_t _polygon = 0;
  uint64_t _generation = 0;
  // Where the agent last put its object; any other position was set by hand.
  glm::vec3 _placedAt{0.0f};
  // Made by the mesh's backend when the agent gets onto a mesh; null before.
  std::unique_ptr<NavCorridor> _corridor;
};

}  // namespace qr

/*
 * Moves an object along the mesh by steering a corridor and copying the corridor's position back
 * to the transform. Step and the path queries first call SyncWithTransform, which goes through
 * SnapTo when the mesh or the transform has changed underneath the agent; only then may the
 * corridor be used. Planning fills the corridor through ApplyPath, and UpdateDesiredVelocity turns
 * its corners into a velocity. Step computes that velocity last, so the game can read it and write
 * its own before the next move.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBackend.h"
#include "engine/nav/NavMesh.h"

namespace qr {
namespace {

// Corners looked at for steering and the remaining distance.
constexpr int kMaxCorners = 32;
// A hand-made move smaller than this (squared units) is rounding, not a teleport.
constexpr float kMovedSquared = 1e-6f;

glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() = default;

// Looked up on each call, not cached, since the service can be replaced. An unbuilt mesh counts as
// no mesh.
NavMesh* NavMeshAgent::Mesh() const {
  NavMesh* mesh = GetEngine().GetService<NavMesh>();
  return (mesh && mesh->IsBuilt()) ? mesh : nullptr;
}

void NavMeshAgent::OnEnable() {
  _onMesh = false;
  _velocity = glm::vec3(0.0f);
  _desiredVelocity = glm::vec3(0.0f);
  SnapTo(transform().Position(), false);
}

void NavMeshAgent::OnDisable() {
  ClearPath();
  _velocity = glm::vec3(0.0f);
  _velocityWritten = false;
}

void NavMeshAgent::LateUpdate() {
  Step(GetTime().DeltaTime());
}

// The flag lasts for one Step; after that the agent's own steering resumes from this velocity.
void NavMeshAgent::SetVelocity(const glm::vec3& value) {
  _velocity = value;
  _velocityWritten = true;
}

void NavMeshAgent::PlaceAt(const glm::vec3& position) {
  transform().SetPosition(position);
  // Reads the position back instead of keeping the argument, so a difference introduced by the
  // transform itself is not taken for a move by hand.
  _placedAt = transform().Position();
}

// Puts the agent on the mesh near the point with a new corridor. The old target has to be read
// first, because the corridor that holds it is replaced below.
void NavMeshAgent::SnapTo(const glm::vec3& point, bool keepPath) {
  NavMesh* mesh = Mesh();
  const bool hadPath = keepPath && _hasPath;
  // The corridor's target is only set once a path was given.
  const glm::vec3 end = hadPath ? _corridor->Target() : point;
  // Cleared up front so that both early returns leave the agent marked as off the mesh.
  _onMesh = false;
  _polygon = 0;
  if (!mesh) return;
  glm::vec3 nearest;
  const uint64_t polygon =
      mesh->FindNearestPolygon(point, mesh->AgentSearchExtents(), NavMesh::kAllAreas, nearest);
  _generation = mesh->Generation();
  if (!polygon) {
    ClearPath();
    return;
  }
  _onMesh = true;
  _polygon = polygon;
  // A fresh corridor each time: the mesh may have been rebuilt, or replaced by another backend.
  _corridor = mesh->Implementation().CreateCorridor();
  _corridor->Reset(polygon, nearest);
  PlaceAt(nearest);
  // The new corridor has no route yet, so the path counts as lost until planning to the old end
  // succeeds.
  _hasPath = false;
  if (hadPath) {
    NavMeshPath path;
    if (mesh->PathFromPolygon(polygon, nearest, end, path, NavMesh::kAllAreas)) ApplyPath(path);
  }
  UpdateDesiredVelocity(GetTime().DeltaTime());
}

void NavMeshAgent::SyncWithTransform() {
  NavMesh* mesh = Mesh();
  if (!mesh) {
    _onMesh = false;
    return;
  }
  const glm::vec3 position = transform().Position();
  const glm::vec3 moved = position - _placedAt;
  // A mesh service installed anew may repeat a generation number, but not with the other
  // backend's corridor.
  const bool otherBackend = _corridor && _corridor->Kind() != mesh->Backend();
  // An agent off the mesh searches again on every call, so it recovers once the mesh comes within
  // reach. The movement threshold is squared: 1e-6 means 0.001 units.
  if (!_onMesh || _generation != mesh->Generation() || otherBackend ||
      glm::dot(moved, moved) > kMovedSquared) {
    SnapTo(position, true);
  }
}

bool NavMeshAgent::IsOnNavMesh() {
  if (!IsActiveAndEnabled()) return false;
  SyncWithTransform();
  return _onMesh;
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) {
  path.ClearCorners();
  // This call may replace the corridor, so it has to come before the corridor is read. When it
  // returns true, Mesh() is not null and the corridor exists.
  if (!IsOnNavMesh()) return false;
  return Mesh()->PathFromPolygon(_corridor->FirstPolygon(), _corridor->Position(), target, path,
                                 NavMesh::kAllAreas);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  NavMeshPath path;
  if (!CalculatePath(target, path)) return false;
  ApplyPath(path);
  // Keeps the point as requested; the corridor's target is the path's last corner, which can
  // differ.
  _destination = target;
  UpdateDesiredVelocity(GetTime().DeltaTime());
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  // IsOnNavMesh comes before the generation test because it brings the agent up to date and rules
  // out a null mesh.
  if (path.Status() == NavMeshPathStatus::PathInvalid || path._polygons.empty() ||
      path._corners.empty() || !IsOnNavMesh() || path._generation != Mesh()->Generation()) {
    return false;
  }
  // Only the first polygon is compared, so a path planned from another spot on the same polygon is
  // followed as it is.
  if (path._polygons.front() == _corridor->FirstPolygon()) {
    ApplyPath(path);
  } else {
    // Computed from elsewhere: plan from here to the same end.
    NavMeshPath fromHere;
    if (!Mesh()->PathFromPolygon(_corridor->FirstPolygon(), _corridor->Position(),
                                 path._corners.back(), fromHere, NavMesh::kAllAreas)) {
      return false;
    }
    ApplyPath(fromHere);
  }
  _destination = path._corners.back();
  UpdateDesiredVelocity(GetTime().DeltaTime());
  return true;
}

void NavMeshAgent::ApplyPath(const NavMeshPath& path) {
  _corridor->SetCorridor(path._corners.back(), path._polygons);
  _hasPath = true;
  _pathStatus = path.Status();
}

void NavMeshAgent::ClearPath() {
  _hasPath = false;
  _desiredVelocity = glm::vec3(0.0f);
  // Resetting to the corridor's own polygon and position drops the route but keeps the agent's
  // place. SnapTo clears _onMesh beforehand, so there the old corridor is left alone.
  if (_onMesh && _corridor) _corridor->Reset(_corridor->FirstPolygon(), _corridor->Position());
}

void NavMeshAgent::ResetPath() {
  ClearPath();
}

bool NavMeshAgent::Warp(const glm::vec3& point) {
  NavMesh* mesh = Mesh();
  if (!IsActiveAndEnabled() || !mesh) return false;
  glm::vec3 nearest;
  // Tested before any state changes, so a point out of reach leaves the current path and velocity
  // as they were.
  if (!mesh->FindNearestPolygon(point, mesh->AgentSearchExtents(), NavMesh::kAllAreas, nearest)) {
    return false;
  }
  ClearPath();
  _velocity = glm::vec3(0.0f);
  _velocityWritten = false;
  SnapTo(point, false);
  return _onMesh;
}

int NavMeshAgent::FindCorners(std::span<glm::vec3> corners, bool& reachesEnd) {
  reachesEnd = false;
  NavMesh* mesh = Mesh();
  if (!_hasPath || !_onMesh || !mesh || !_corridor) return 0;
  // The count can be 0 even with a path, when the agent already stands on its end.
  return _corridor->FindCorners(mesh->Implementation(), corners, reachesEnd);
}

NavMeshPath NavMeshAgent::Path() {
  NavMeshPath path;
  if (!IsOnNavMesh() || !_hasPath) return path;
  std::array<glm::vec3, kMaxCorners> corners;
  bool reachesEnd = false;
  const int count = FindCorners(corners, reachesEnd);
  path._status = _pathStatus;
  path._corners.push_back(_corridor->Position());
  path._corners.insert(path._corners.end(), corners.begin(), corners.begin() + count);
  // Standing on the end: the end is still the path's last corner.
  if (count == 0) path._corners.push_back(_corridor->Target());
  path._polygons = _corridor->Polygons();
  path._generation = _generation;
  return path;
}

float NavMeshAgent::RemainingDistance() {
  if (!IsOnNavMesh() || !_hasPath) return 0.0f;
  std::array<glm::vec3, kMaxCorners> corners;
  bool reachesEnd = false;
  const int count = FindCorners(corners, reachesEnd);
  float distance = 0.0f;
  glm::vec3 from = _corridor->Position();
  // Adds up the legs from the agent through each corner, heights included, for at most kMaxCorners
  // corners.
  for (int i = 0; i < count; ++i) {
    const glm::vec3 corner = corners[static_cast<size_t>(i)];
    distance += glm::distance(from, corner);
    from = corner;
  }
  return distance;
}

void NavMeshAgent::UpdateDesiredVelocity(float deltaTime) {
  _desiredVelocity = glm::vec3(0.0f);
  std::array<glm::vec3, kMaxCorners> corners;
  bool reachesEnd = false;
  const int count = FindCorners(corners, reachesEnd);
  if (count == 0) return;
  const glm::vec3 position = _corridor->Position();
  float remaining = 0.0f;
  glm::vec3 from = position;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 corner = corners[static_cast<size_t>(i)];
    // Measured without height because the desired velocity is horizontal too.
    remaining += glm::distance(Horizontal(from), Horizontal(corner));
    from = corner;
  }
  float speed = _speed;
  // Slowing applies only when the last corner found is the path's end; otherwise more path follows
  // and full speed is kept.
  if (reachesEnd) {
    const float left = remaining - _stoppingDistance;
    if (left <= 0.0f) return;
    if (_autoBraking && _acceleration > 0.0f) {
      // The speed from which a constant deceleration stops in the distance left, v = sqrt(2ad):
      // with acceleration 8 and 1 unit left, that is 4.
      speed = std::min(speed, std::sqrt(2.0f * _acceleration * left));
    }
    // Caps the step at the distance left: 0.05 units at a frame time of 0.02 allows a speed of
    // 2.5.
    if (deltaTime > 0.0f) speed = std::min(speed, left / deltaTime);
  }
  const glm::vec3 toCorner = Horizontal(corners[0] - position);
  const float length = glm::length(toCorner);
  // A corner straight above or below has no horizontal direction, and dividing by its zero length
  // must be avoided.
  if (length <= 0.0f || speed <= 0.0f) return;
  _desiredVelocity = toCorner / length * speed;
}

void NavMeshAgent::TurnToward(const glm::vec3& motion, float deltaTime) {
  const glm::vec3 flat = Horizontal(motion);
  if (glm::dot(flat, flat) < 1e-6f) return;
  constexpr float kDegrees = 57.29577951308232f;
  const glm::vec3 forward = transform().Forward();
  const float current = std::atan2(forward.x, forward.z) * kDegrees;
  const float wanted = std::atan2(flat.x, flat.z) * kDegrees;
  // Takes the shorter way round: from -170 to 170 degrees the plain difference is 340, which
  // becomes -20.
  const float difference = std::remainder(wanted - current, 360.0f);
  const float limit = std::max(0.0f, _angularSpeed * deltaTime);
  const float turned = current + std::clamp(difference, -limit, limit);
  // Builds the rotation from yaw alone, so pitch and roll are set to zero.
  transform().SetRotation(Transform::EulerToQuat({0.0f, turned, 0.0f}));
}

void NavMeshAgent::Step(float deltaTime) {
  if (!IsActiveAndEnabled()) return;
  SyncWithTransform();
  NavMesh* mesh = Mesh();
  if (!_onMesh || !mesh) return;
  if (!_velocityWritten) {
    // The agent's own steering: turn the velocity toward the desired one at the acceleration.
    const glm::vec3 change = _desiredVelocity - _velocity;
    const float length = glm::length(change);
    const float most = _acceleration * deltaTime;
    // Changes the velocity by at most acceleration times time, 0.16 for 8 and 0.02 seconds, and
    // takes the desired value outright when it is within that, which also avoids dividing by zero.
    _velocity =
        (length <= most || length <= 0.0f) ? _desiredVelocity : _velocity + change / length * most;
  }
  _velocityWritten = false;
  const glm::vec3 motion = _velocity * deltaTime;
  if (deltaTime > 0.0f && glm::dot(motion, motion) > 0.0f) {
    // The corridor may slide along an edge or stop short, so the polygon and the object's position
    // are taken from it afterwards, not from the motion asked for.
    _corridor->MovePosition(mesh->Implementation(), _corridor->Position() + motion);
    _polygon = _corridor->FirstPolygon();
    PlaceAt(_corridor->Position());
    if (_updateRotation) TurnToward(motion, deltaTime);
  }
  UpdateDesiredVelocity(deltaTime);
}

}  // namespace qr

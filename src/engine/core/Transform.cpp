/*
 * Stores placement as local values and derives world values from them through the parent chain.
 * The world matrix and world rotation are cached on first read and stay valid until a local value
 * or a parent changes, which marks the whole subtree stale. World setters convert their argument
 * to local values through the parent, so nothing is ever set in world form. Parent changes also
 * advance a counter shared by all transforms.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace qr {

namespace {

// Relaxed is enough: a stamp only has to differ from the one a cache was taken with.
std::atomic<std::uint64_t>& HierarchyCounter() {
  static std::atomic<std::uint64_t> counter{0};
  return counter;
}

void BumpHierarchyStamp() {
  HierarchyCounter().fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t Transform::HierarchyStamp() {
  return HierarchyCounter().load(std::memory_order_relaxed);
}

namespace {

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270. A
// tiny negative such as -0.000001 rounds to exactly 360 after the addition, which the last test
// turns into 0.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3{1, 0, 0});
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3{0, 1, 0});
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3{0, 0, 1});
  // QuatToEuler takes angles apart for exactly this order, so the two must change together.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Close to X = 90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart. Z
  // then stays 0 and Y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0), the same
  // rotation.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  const glm::vec3 deg = glm::degrees(glm::vec3{x, y, z});
  return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}

glm::vec3 Transform::LocalEulerAngles() const {
  return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  _localRotation = EulerToQuat(degrees);
  MarkWorldStale();
}

glm::mat4 Transform::LocalMatrix() const {
  // Points are scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  if (_worldStale) {
    // The recursion refreshes stale ancestors first, which keeps the rule MarkWorldStale depends
    // on: a current cache has current ancestors.
    _world = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    _worldStale = false;
  }
  return _world;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
  // Goes through the parent's matrix, so this object's own cache is neither needed nor refreshed.
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  MarkWorldStale();
}

glm::quat Transform::Rotation() const {
  if (_rotationStale) {
    // Normalising at each level stops rounding errors from growing down a deep chain.
    _rotation = _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
    _rotationStale = false;
  }
  return _rotation;
}

void Transform::SetRotation(const glm::quat& world) {
  // World is parent times local, so the parent's inverse goes on the left.
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world);
  MarkWorldStale();
}

glm::vec3 Transform::EulerAngles() const {
  return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3{0, 0, 1};
}
glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3{1, 0, 0};
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3{0, 1, 0};
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 forward = worldTarget - Position();
  // A target within a millionth of a unit gives no usable direction to normalise, so the rotation
  // is left alone.
  if (glm::dot(forward, forward) < 1e-12f) return;
  // quatLookAtLH points +Z at the target, matching Forward().
  SetRotation(glm::quatLookAtLH(glm::normalize(forward), worldUp));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns about the object's own axes, not the parent's.
  SetLocalRotation(_localRotation * EulerToQuat(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  // Only rotation is applied, so the length is kept and position and scale have no effect.
  return Rotation() * local;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return true;
  // A cycle would make the upward walks in Root and IsChildOf run forever.
  if (parent && (parent == this || parent->IsChildOf(*this))) return false;
  // World values have to be read while the old parent is still linked.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const glm::vec3 worldScale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // Dividing by the new parent's scale keeps the size: world scale 6 under a parent of scale 2
    // gives local scale 3.
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3{1.0f};
    for (int axis = 0; axis < 3; ++axis) {
      // A zero parent scale cannot be divided out; keep the local value on that axis.
      if (std::abs(parentScale[axis]) > 1e-12f)
        _localScale[axis] = worldScale[axis] / parentScale[axis];
    }
  }
  // A former root that keeps its local values has not been marked by any step above, and its cache
  // would still hold the old placement.
  MarkWorldStale();
  BumpHierarchyStamp();
  _gameObject.OnParentChanged();
  return true;
}

// Local values are left as they are, so the world placement may change unless the caller restores
// it, as SetParent can.
void Transform::DetachFromParent() {
  if (!_parent) return;
  std::erase(_parent->_children, this);
  _parent = nullptr;
  MarkWorldStale();
  BumpHierarchyStamp();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent)
    t = t->_parent;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->gameObject().Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // If the rest of the path is missing here, the search goes on to the next child of the same
    // name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  std::erase(siblings, this);
  // The limit is taken after removal, so the index is the final position: moving A to 5 in A, B, C
  // clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // Any index past the end is clamped to the last place.
  SetSiblingIndex(static_cast<int>(1 << 30));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at the parent, so a transform is not its own child; SetParent tests that case
  // separately.
  for (const Transform* t = _parent; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace qr

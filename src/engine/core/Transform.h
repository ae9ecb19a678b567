#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace qr {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Axes: Y up, X right, +Z forward; rotations in Euler angles are degrees applied about Z, then X,
// then Y. World values are computed from the parent chain on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return _gameObject; }

  [[nodiscard]] const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& value) {
    _localPosition = value;
    MarkWorldStale();
  }
  [[nodiscard]] const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& value) {
    _localRotation = glm::normalize(value);
    MarkWorldStale();
  }
  [[nodiscard]] const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& value) {
    _localScale = value;
    MarkWorldStale();
  }
  [[nodiscard]] glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  [[nodiscard]] glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  [[nodiscard]] glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  [[nodiscard]] glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // The product of the scales up the chain (exact only without rotated, non-uniform parents).
  [[nodiscard]] glm::vec3 LossyScale() const;

  [[nodiscard]] glm::vec3 Forward() const;
  [[nodiscard]] glm::vec3 Right() const;
  [[nodiscard]] glm::vec3 Up() const;
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(const glm::vec3& localEulerDegrees);

  [[nodiscard]] glm::mat4 LocalMatrix() const;
  [[nodiscard]] glm::mat4 LocalToWorldMatrix() const;
  [[nodiscard]] glm::mat4 WorldToLocalMatrix() const;
  [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Hierarchy. With worldPositionStays the object keeps its world placement; otherwise its local
  // values are kept and it moves with the new parent. A null parent makes it a root. A parent
  // that is this object or one of its descendants is refused (returns false).
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform* Parent() const { return _parent; }
  [[nodiscard]] Transform& Root();
  [[nodiscard]] int ChildCount() const { return static_cast<int>(_children.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] const std::vector<Transform*>& Children() const { return _children; }
  // The first direct child with that name; a path "a/b" descends.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

  // Euler conversion in this transform's convention, degrees.
  [[nodiscard]] static glm::quat EulerToQuat(const glm::vec3& degrees);
  // Grows whenever any transform gains, loses or changes its parent: whoever caches something
  // that depends on the ancestors of an object compares it to the value it cached with.
  [[nodiscard]] static std::uint64_t HierarchyStamp();
  [[nodiscard]] static glm::vec3 QuatToEuler(const glm::quat& rotation);

 private:
  friend class Engine;
  friend class GameObject;
  void DetachFromParent();
  // The cached world values of this transform and everything below it are out of date. A
  // transform whose cache is current has current ancestors, so the walk stops at a stale one.
  void MarkWorldStale() {
    if (_worldStale && _rotationStale) return;
    _worldStale = true;
    _rotationStale = true;
    for (Transform* child : _children)
      child->MarkWorldStale();
  }

  GameObject& _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  // LocalToWorldMatrix and Rotation as last computed (the same arithmetic as computing them
  // afresh): positions are read far more often than they change.
  mutable glm::mat4 _world{1.0f};
  mutable glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool _worldStale = true;
  mutable bool _rotationStale = true;
};

}  // namespace qr

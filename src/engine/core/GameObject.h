#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Liveness.h"
#include "engine/core/Transform.h"

namespace qr {

class Engine;
class Scene;

// A scene object: a name, an active flag, a layer name, a Transform and components. Created and
// owned by a Scene (Scene::CreateGameObject); destroyed through Engine::Destroy at the end of a
// frame, together with its children.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Layers are names ("Ball", "Ocean"); physics and ray casts filter by them.
  [[nodiscard]] const std::string& Layer() const { return _layer; }
  void SetLayer(std::string layer) { _layer = std::move(layer); }
  [[nodiscard]] const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Deactivating runs OnDisable of every enabled component below and stops their sequences.
  void SetActive(bool value);

  [[nodiscard]] Transform& transform() { return _transform; }
  [[nodiscard]] const Transform& transform() const { return _transform; }
  [[nodiscard]] Scene& GetScene() const { return *_scene; }
  [[nodiscard]] Engine& GetEngine() const;
  [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }

  // Adds a component; its Awake and OnEnable run before this returns (when the object is active).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    added._exactType = ExactTypeKey<T>();
    Attach(std::move(component));
    return added;
  }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    // A final class has no subclasses: its exact type identifies it, without a dynamic_cast (a
    // string comparison per class in the hierarchy where type names are not merged).
    if constexpr (std::is_final_v<T>) {
      for (const auto& component : _components) {
        if (!component->_destroyed && component->_exactType == ExactTypeKey<T>()) {
          return static_cast<T*>(component.get());
        }
      }
    } else {
      for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
      }
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : _transform.Children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* object = this; object;
         object = object->_transform.Parent() ? &object->_transform.Parent()->gameObject()
                                              : nullptr) {
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const {
    return _components;
  }
  [[nodiscard]] const std::shared_ptr<Liveness>& LifeToken() const { return _life; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  // Recomputes the active-in-hierarchy flag below this object and runs the transitions.
  void RefreshActiveInHierarchy();
  void MarkDestroyPending();
  // Runs OnDisable / OnDestroy of the components and empties every Ref; children first.
  void TearDown();
  void RemoveDestroyedComponents();

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& component : _components) {
      if (component->_destroyed) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const Transform* child : _transform.Children()) {
      child->gameObject().CollectInChildren(found, includeInactive);
    }
  }

  Scene* _scene;
  std::string _name;
  std::string _layer = "Default";
  std::string _tag = "Untagged";
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  // Shared with every Ref to this object.
  std::shared_ptr<Liveness> _life = std::make_shared<Liveness>();
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  bool _tornDown = false;
};

}  // namespace qr

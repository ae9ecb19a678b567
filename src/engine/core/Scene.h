#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace qr {

class Engine;

// The objects of one loaded scene, in creation order. Every object belongs to exactly one scene:
// the loaded one, or the engine's scene of objects kept across loads.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& Name() const { return _name; }
  // Position in the build list; -1 for scenes loaded by name only and the kept-objects scene.
  [[nodiscard]] int BuildIndex() const { return _buildIndex; }
  [[nodiscard]] Engine& GetEngine() const { return _engine; }

  // A new, active object; a child of `parent` when given (and then in the parent's scene).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

  // The first object with that name, searched in creation order (destroyed ones excluded).
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] std::vector<GameObject*> RootObjects() const;
  [[nodiscard]] std::vector<GameObject*> Objects() const;
  [[nodiscard]] size_t ObjectCount() const;

  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : _objects) {
      if (!object || object->IsDestroyPending()) continue;
      if (!includeInactive && !object->ActiveInHierarchy()) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  // Moves `object` and its descendants into this scene.
  void Adopt(GameObject& object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  // Runs the teardown of every object (OnDisable, OnDestroy) and frees them.
  void DestroyAll();
  // Frees torn-down objects and closes the gaps left by moves; between frame phases only.
  void Compact();

  Engine& _engine;
  std::string _name;
  int _buildIndex;
  // Slots may be empty between compactions (an object moved out mid-frame).
  std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace qr

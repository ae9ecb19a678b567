/*
 * Owns a scene's objects in one list and handles their creation, lookup, moves between scenes and
 * teardown. Moving an object out leaves an empty slot, so loops over the list allow for null until
 * Compact closes the gaps. Creating or adopting an object raises the engine's structure version.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace qr {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
  DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  // The parent's scene becomes the owner even when this is called on another scene, so the new
  // child needs no move when SetParent links it.
  Scene& owner = parent ? parent->gameObject().GetScene() : *this;
  owner._objects.push_back(std::make_unique<GameObject>(owner, std::move(name)));
  ++_engine._structureVersion;
  GameObject& created = *owner._objects.back();
  if (parent) created.transform().SetParent(parent, false);
  return created;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : _objects) {
    if (object && !object->IsDestroyPending() && object->Name() == name) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : _objects) {
    if (object && !object->IsDestroyPending() && !object->transform().Parent()) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> all;
  for (const auto& object : _objects) {
    if (object && !object->IsDestroyPending()) all.push_back(object.get());
  }
  return all;
}

size_t Scene::ObjectCount() const {
  return Objects().size();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  for (auto& slot : _objects) {
    // The slot is emptied, not erased, so later objects keep their positions under a loop that is
    // walking the list.
    if (slot.get() == &object) return std::move(slot);
  }
  return nullptr;
}

void Scene::Adopt(GameObject& object) {
  if (object._scene != this) {
    if (auto owned = object._scene->Release(object)) {
      object._scene = this;
      _objects.push_back(std::move(owned));
      ++_engine._structureVersion;
    }
  }
  // Descendants are visited even when this object already belongs here, since one of them may
  // still be in another scene.
  for (Transform* child : object.transform().Children())
    Adopt(child->gameObject());
}

void Scene::DestroyAll() {
  // Roots first: teardown runs children before their parent's own components.
  for (size_t i = 0; i < _objects.size(); ++i) {
    GameObject* object = _objects[i].get();
    if (object && !object->transform().Parent()) object->TearDown();
  }
  // Picks up objects the root pass did not reach, such as ones created during teardown. The size
  // is read again on each step because the list can grow, and TearDown returns at once for objects
  // already done.
  for (size_t i = 0; i < _objects.size(); ++i) {
    if (_objects[i]) _objects[i]->TearDown();
  }
  // A teardown may have asked to destroy objects of this scene; they go with it now.
  _engine.ForgetDestructionsIn(*this);
  _objects.clear();
}

void Scene::Compact() {
  std::erase_if(_objects, [](const auto& object) { return !object || object->_tornDown; });
}

}  // namespace qr

/*
 * Keeps an object's active state, scene membership and teardown consistent as its parent and
 * components change. Active-in-hierarchy is a cached flag, so SetActive and OnParentChanged both
 * end in RefreshActiveInHierarchy, which carries the change down the tree. Destruction has two
 * stages: TearDown notifies the components and ends the life token while the memory stays, and the
 * destructor later unlinks the transform.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace qr {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  _life->alive = false;
  // Children are owned by the scene, not by their parent; unlink both ways so neither dangles.
  for (Transform* child : _transform._children) {
    child->_parent = nullptr;
    child->MarkWorldStale();
  }
  _transform._children.clear();
  _transform.DetachFromParent();
}

Engine& GameObject::GetEngine() const {
  return _scene->GetEngine();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set and the component stored before RefreshActivation, because Awake may run
  // there and look up its object or siblings.
  component->_gameObject = this;
  Component& added = *component;
  _components.push_back(std::move(component));
  ++GetEngine()._structureVersion;
  added.RefreshActivation();
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  _activeSelf = value;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
  Transform* parent = _transform.Parent();
  // A child lives in its parent's scene, so it is unloaded or kept with it.
  if (parent && &parent->gameObject().GetScene() != _scene) {
    parent->gameObject().GetScene().Adopt(*this);
  }
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = _transform.Parent();
  const bool parentActive = !parent || parent->gameObject().ActiveInHierarchy();
  const bool now = _activeSelf && parentActive;
  if (now != _activeInHierarchy) {
    _activeInHierarchy = now;
    if (!now) {
      for (const auto& component : _components)
        GetEngine().Sequences().StopAllOwnedBy(component.get());
    }
    // Index loop: a transition may add components.
    for (size_t i = 0; i < _components.size(); ++i)
      _components[i]->RefreshActivation();
  }
  // Children are copied first: a transition may reparent.
  const std::vector<Transform*> children = _transform.Children();
  // Runs even when this object's own flag did not change; a child whose flag is already right only
  // passes the call on.
  for (Transform* child : children)
    child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::MarkDestroyPending() {
  _destroyPending = true;
  for (Transform* child : _transform.Children())
    child->gameObject().MarkDestroyPending();
}

void GameObject::TearDown() {
  if (_tornDown) return;
  // Set before any work, so a call made from a component's teardown returns at once;
  // Scene::DestroyAll also relies on this when it goes over its objects twice.
  _tornDown = true;
  const std::vector<Transform*> children = _transform.Children();
  for (Transform* child : children)
    child->gameObject().TearDown();
  Engine& engine = GetEngine();
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& component = *_components[i];
    if (component._destroyed) continue;
    engine.TearDownComponent(component);
  }
  // Ended last, so a Ref to this object still reads it while its children and components are torn
  // down.
  _life->alive = false;
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(_components, [](const auto& component) { return component->_destroyed; });
}

}  // namespace qr

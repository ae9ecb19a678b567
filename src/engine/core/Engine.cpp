#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qr {

Engine::Engine(EngineSettings settings)
    : _settings(std::move(settings)),
      _random(_settings.seed),
      _scenes(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
  // Scene objects go first (their OnDestroy may still use services and stop sequences).
  _scenes.reset();
  _services.clear();
}

size_t Engine::NextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

int Engine::AddFrameHook(FramePhase phase, FrameHook hook) {
  const int id = _nextHookId++;
  _hooks.push_back({id, phase, std::make_shared<FrameHook>(std::move(hook))});
  ++_hooksVersion;
  return id;
}

void Engine::RemoveFrameHook(int id) {
  if (std::erase_if(_hooks, [id](const HookEntry& entry) { return entry.id == id; }) > 0) {
    ++_hooksVersion;
  }
}

void Engine::RunHooks(FramePhase phase) {
  // The hooks as they stand when the pass begins: one added during it waits for the next pass
  // (ids rise, so it is the one past `lastId`), one removed during it does not run.
  const int lastId = _nextHookId - 1;
  size_t i = 0;
  while (i < _hooks.size() && _hooks[i].id <= lastId) {
    if (_hooks[i].phase != phase) {
      ++i;
      continue;
    }
    const int id = _hooks[i].id;
    const std::shared_ptr<FrameHook> hook = _hooks[i].hook;
    const uint64_t version = _hooksVersion;
    (*hook)(*this);
    if (_hooksVersion == version) {
      ++i;
      continue;
    }
    // The list changed: go on with the first hook whose id is above this one's.
    const auto next = std::upper_bound(_hooks.begin(), _hooks.end(), id,
                                       [](int value, const HookEntry& e) { return value < e.id; });
    i = static_cast<size_t>(next - _hooks.begin());
  }
}

template <class Visit>
void Engine::ForEachLiveComponent(Visit&& visit) {
  for (Scene* scene : {&_scenes->KeptScene(), &_scenes->ActiveScene()}) {
    // Objects and components added during the pass wait for the next frame.
    const size_t objectCount = scene->_objects.size();
    for (size_t i = 0; i < objectCount && i < scene->_objects.size(); ++i) {
      GameObject* object = scene->_objects[i].get();
      if (!object || object->_destroyPending || !object->_activeInHierarchy) continue;
      const size_t componentCount = object->_components.size();
      for (size_t j = 0; j < componentCount && j < object->_components.size(); ++j) {
        Component& component = *object->_components[j];
        if (component._destroyPending || !component._onEnabled) continue;
        visit(component);
        // The visit may have deactivated the object; its remaining components wait.
        if (!object->_activeInHierarchy || object->_destroyPending) break;
      }
    }
  }
}

void Engine::StartPending() {
  if (!_startsPending) return;
  // Cleared first: components enabled during this pass (the walk may not reach them) set it
  // again for the next frame.
  _startsPending = false;
  ForEachLiveComponent([](Component& component) {
    if (component._started) return;
    component._started = true;
    component.Start();
  });
}

template <class Wants>
void Engine::RefreshFrameList(FrameList& list, Wants&& wants) {
  if (list.version == _structureVersion) return;
  list.version = _structureVersion;
  list.entries.clear();
  for (Scene* scene : {&_scenes->KeptScene(), &_scenes->ActiveScene()}) {
    for (const auto& object : scene->_objects) {
      if (!object) continue;
      for (const auto& component : object->_components) {
        if (wants(*component)) {
          list.entries.push_back({component.get(), object.get(), component->_life});
        }
      }
    }
  }
}

// Calls `call` on each live entry of the list as it stands when the pass begins: objects and
// components added during the pass wait for the next frame, as in ForEachLiveComponent.
template <class Call>
void Engine::RunFrameList(FrameList& list, Call&& call) {
  const size_t count = list.entries.size();
  for (size_t i = 0; i < count; ++i) {
    const FrameEntry& entry = list.entries[i];
    if (!entry.life->alive) continue;
    // A live component is on the object it was listed with (components never change objects).
    const GameObject& object = *entry.object;
    if (object._destroyPending || !object._activeInHierarchy) continue;
    Component& component = *entry.component;
    if (component._destroyPending || component._destroyed || !component._onEnabled) continue;
    if (!component._started) continue;
    call(component);
  }
}

void Engine::UpdateAll() {
  RefreshFrameList(_updateList, [](const Component& c) { return !c._inheritsUpdate; });
  // The list is not rebuilt during the pass (a visit may add objects): a copy is not needed.
  RunFrameList(_updateList, [](Component& component) {
    if (!component._inheritsUpdate) component.Update();
  });
}

void Engine::LateUpdateAll() {
  RefreshFrameList(_lateUpdateList, [](const Component& c) { return !c._inheritsLateUpdate; });
  RunFrameList(_lateUpdateList, [](Component& component) {
    if (!component._inheritsLateUpdate) component.LateUpdate();
  });
}

void Engine::RunFrame(double deltaTime) {
  _time.BeginFrame(deltaTime);
  _sequences.BeginFrame(_time.GameTimeExact(), _time.FrameCount());
  _inFrame = true;
  RunHooks(FramePhase::Input);
  StartPending();
  UpdateAll();
  _sequences.Tick();
  RunHooks(FramePhase::Physics);
  LateUpdateAll();
  ProcessDestroyed();
  _scenes->EndOfFrame();
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Present);
  _inFrame = false;
  RunHooks(FramePhase::Persist);
}

void Engine::Destroy(GameObject& object) {
  if (object._destroyPending) return;
  object.MarkDestroyPending();
  _destroyQueue.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component._destroyPending) return;
  component._destroyPending = true;
  _componentDestroyQueue.push_back(&component);
}

void Engine::TearDownComponent(Component& component) {
  if (component._destroyed) return;
  _sequences.StopAllOwnedBy(&component);
  if (component._onEnabled) {
    component._onEnabled = false;
    component.OnDisable();
  }
  component._destroyed = true;
  component._life->alive = false;
  // Only components that woke up are told they are going.
  if (component._awoken) component.OnDestroy();
  _sequences.StopAllOwnedBy(&component);
}

void Engine::ForgetDestructionsIn(const Scene& scene) {
  std::erase_if(_destroyQueue,
                [&](const GameObject* object) { return &object->GetScene() == &scene; });
  std::erase_if(_componentDestroyQueue, [&](const Component* component) {
    return &component->gameObject().GetScene() == &scene;
  });
}

void Engine::ProcessDestroyed() {
  // Objects leave their scene's list only when some were torn down: most frames destroy none,
  // and the compaction is a walk over every object.
  bool objectsWent = false;
  // OnDestroy may destroy more; loop until the queues stay empty.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    objectsWent = objectsWent || !_destroyQueue.empty();
    std::vector<Component*> components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    std::vector<GameObject*> objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    std::vector<GameObject*> touched;
    for (Component* component : components) {
      if (component->_destroyed) continue;
      TearDownComponent(*component);
      touched.push_back(component->_gameObject);
    }
    for (GameObject* object : objects) {
      object->TearDown();
      object->_transform.DetachFromParent();
    }
    for (GameObject* object : touched) {
      if (!object->_tornDown) object->RemoveDestroyedComponents();
    }
  }
  if (!objectsWent) return;
  _scenes->KeptScene().Compact();
  _scenes->ActiveScene().Compact();
}

}  // namespace qr

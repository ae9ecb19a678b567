#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qr {

// Calls `visit(T&)` for every active and enabled component of type T in the loaded scene, then
// in the scene of kept objects, in creation order.
template <class T, class Visit>
void ForEachActiveComponent(const Engine& engine, Visit&& visit) {
  SceneManager& scenes = const_cast<Engine&>(engine).Scenes();
  for (Scene* scene : {&scenes.ActiveScene(), &scenes.KeptScene()}) {
    for (GameObject* object : scene->Objects()) {
      if (!object || object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
      for (const auto& component : object->Components()) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && match->Enabled()) {
          visit(*match);
        }
      }
    }
  }
}

// The first active and enabled component of type T, or null.
template <class T>
[[nodiscard]] T* FindActiveComponent(const Engine& engine) {
  T* found = nullptr;
  ForEachActiveComponent<T>(engine, [&](T& component) {
    if (!found) found = &component;
  });
  return found;
}

}  // namespace qr

#pragma once

#include <memory>

#include "engine/core/Liveness.h"
#include "engine/core/SceneReferences.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Engine;
class GameObject;
class Random;
class Scene;
class SceneManager;
class Time;
class Transform;

// A behaviour attached to a GameObject. Lifecycle, in the order the engine calls it:
//   Awake      once, when added to an object that is active in the hierarchy (else at the first
//              activation)
//   OnEnable   each time it becomes enabled and active
//   Start      once, before its first Update (never at creation)
//   Update     every frame while enabled and active
//   LateUpdate every frame after physics
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when its destruction takes effect at the end of a frame
// A component's sequences stop when it is destroyed or its object is deactivated.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  [[nodiscard]] GameObject& gameObject() const { return *_gameObject; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Engine& GetEngine() const;

  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // Runs `sequence` at once up to its first wait; it then resumes on game time.
  SequenceHandle StartSequence(Sequence sequence);
  // Stops the sequence if it still runs and empties the handle.
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();

  [[nodiscard]] const std::shared_ptr<Liveness>& LifeToken() const { return _life; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // An override must not call these base versions: they tell the engine that the component has
  // nothing to do every frame, and it is not called again.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A body entered a trigger volume on this object (physics reports it; `other` is the entering
  // object).
  virtual void OnTriggerEnter(GameObject& other) { (void)other; }
  // The references this component's scene must supply (see SceneReferences); none by default.
  virtual void DeclareSceneReferences(SceneReferences& references) const { (void)references; }

 protected:
  // Engine services, for the component's own logic.
  [[nodiscard]] const Time& GetTime() const;
  [[nodiscard]] Random& GetRandom() const;
  [[nodiscard]] SceneManager& Scenes() const;
  // Destruction takes effect at the end of the frame.
  void Destroy(GameObject& object) const;
  void Destroy(Component& component) const;

 private:
  friend class GameObject;
  friend class Engine;

  // Brings OnEnable / OnDisable (and a pending Awake) in line with the current state.
  void RefreshActivation();

  GameObject* _gameObject = nullptr;
  // Shared with every Ref to this component.
  std::shared_ptr<Liveness> _life = std::make_shared<Liveness>();
  bool _enabled = true;
  bool _awoken = false;
  bool _onEnabled = false;
  bool _started = false;
  bool _destroyPending = false;
  bool _destroyed = false;
  // Set by the base Update / LateUpdate: the frame loop skips the call from then on.
  bool _inheritsUpdate = false;
  bool _inheritsLateUpdate = false;
  // ExactTypeKey of the class it was created as (GameObject::AddComponent).
  const void* _exactType = nullptr;
};

// One address per class: identifies a component's exact type without RTTI.
template <class T>
[[nodiscard]] const void* ExactTypeKey() {
  static const char key = 0;
  return &key;
}

}  // namespace qr

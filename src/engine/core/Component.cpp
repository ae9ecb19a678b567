/*
 * Turns changes in a component's enabled flag and its object's activity into Awake, OnEnable and
 * OnDisable calls. State flags record what was already sent, so repeated refreshes send nothing
 * twice. The other methods forward to the engine through the owning object, so `_gameObject` must
 * be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qr {

Component::~Component() {
  // The engine's frame lists share this token and skip entries that read dead.
  _life->alive = false;
}

Transform& Component::transform() const {
  return _gameObject->transform();
}
Engine& Component::GetEngine() const {
  return _gameObject->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  RefreshActivation();
}

void Component::RefreshActivation() {
  if (_destroyed) return;
  const bool objectActive = _gameObject->ActiveInHierarchy();
  if (objectActive && !_awoken) {
    // Set before the call, so SetEnabled inside Awake cannot run Awake again.
    _awoken = true;
    Awake();
  }
  // Awake may have changed the state; read it again.
  const bool shouldBeEnabled = _enabled && !_destroyed && _gameObject->ActiveInHierarchy();
  if (shouldBeEnabled && !_onEnabled) {
    _onEnabled = true;
    // StartPending returns early without this flag, and an unstarted component gets no Update.
    if (!_started) GetEngine()._startsPending = true;
    OnEnable();
  } else if (!shouldBeEnabled && _onEnabled) {
    _onEnabled = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // An object that is inactive cannot run sequences, as a destroyed one cannot.
  if (_destroyed || !_gameObject->ActiveInHierarchy()) return {};
  return GetEngine().Sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceHandle& handle) {
  handle.Stop();
}

void Component::StopAllSequences() {
  GetEngine().Sequences().StopAllOwnedBy(this);
}

void Component::Update() {
  // Not overridden: the engine stops calling it.
  _inheritsUpdate = true;
}

void Component::LateUpdate() {
  _inheritsLateUpdate = true;
}

const Time& Component::GetTime() const {
  return GetEngine().GetTime();
}
Random& Component::GetRandom() const {
  return GetEngine().GetRandom();
}
SceneManager& Component::Scenes() const {
  return GetEngine().Scenes();
}
void Component::Destroy(GameObject& object) const {
  GetEngine().Destroy(object);
}
void Component::Destroy(Component& component) const {
  GetEngine().Destroy(component);
}

}  // namespace qr

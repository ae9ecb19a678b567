/*
 * Switches scenes by name while a second, kept scene holds objects that outlast the switch.
 * LoadScene only records a request, and LoadSceneAsync adds a frame count to it; EndOfFrame counts
 * down and then calls Activate, which LoadSceneNow calls directly. There is one pending slot, so a
 * later request replaces an earlier one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace qr {

// Both scenes exist from the start, so ActiveScene and KeptScene can be dereferenced before the
// first load.
SceneManager::SceneManager(Engine& engine)
    : _engine(engine),
      _kept(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)),
      _active(std::make_unique<Scene>(engine, "", -1)) {}

// Defined here because destroying the scene pointers needs the full Scene type. Members go in
// reverse order, so the active scene is torn down while the kept one still exists.
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
  _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return _builders.find(name) != _builders.end();
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
  _buildList = std::move(names);
}

std::optional<std::string> SceneManager::NameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) return std::nullopt;
  return _buildList[static_cast<size_t>(buildIndex)];
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    LogError("scenes: no scene named \"{}\"", name);
    return false;
  }
  // Zero frames make EndOfFrame skip the countdown and load on its next call.
  _pending = PendingLoad{std::string(name), std::make_shared<SceneLoadOperation>(), 0, 0};
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const auto name = NameAt(buildIndex);
  if (!name) {
    LogError("scenes: no scene at build position {}", buildIndex);
    return false;
  }
  return LoadScene(*name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                 int frames) {
  if (!LoadScene(name)) return nullptr;
  // A count of zero or less becomes 1, which loads at the next EndOfFrame just as a plain
  // LoadScene does.
  _pending->framesTotal = std::max(1, frames);
  _pending->framesLeft = _pending->framesTotal;
  return _pending->operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, int frames) {
  const auto name = NameAt(buildIndex);
  if (!name) {
    LogError("scenes: no scene at build position {}", buildIndex);
    return nullptr;
  }
  return LoadSceneAsync(*name, frames);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!IsRegistered(name)) {
    LogError("scenes: no scene named \"{}\"", name);
    return false;
  }
  Activate(std::string(name));
  return true;
}

const std::string& SceneManager::ActiveSceneName() const {
  return _active->Name();
}
int SceneManager::ActiveSceneBuildIndex() const {
  return _active->BuildIndex();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().Parent()) return;
  _kept->Adopt(object);
}

void SceneManager::EndOfFrame() {
  if (!_pending) return;
  PendingLoad& load = *_pending;
  // With 4 frames, progress reads 0.25, 0.5 and 0.75 after the first three calls, and the fourth
  // performs the load.
  if (load.framesLeft > 0) {
    --load.framesLeft;
    load.operation->_progress = static_cast<float>(load.framesTotal - load.framesLeft) /
                                static_cast<float>(load.framesTotal);
    if (load.framesLeft > 0) return;
  }
  // Taken out of the slot before Activate, so a load requested by a teardown or a builder is kept
  // as a new request.
  PendingLoad finished = std::move(*_pending);
  _pending.reset();
  Activate(finished.name);
  finished.operation->_progress = 1.0f;
  finished.operation->_done = true;
}

// The name must be registered: at() throws for an unknown one, and by then the old scene is gone.
// A name missing from the build list gets index -1; one listed twice gets its first position.
void SceneManager::Activate(const std::string& name) {
  const auto position = std::find(_buildList.begin(), _buildList.end(), name);
  const int buildIndex =
      position == _buildList.end() ? -1 : static_cast<int>(position - _buildList.begin());
  // The old scene goes first, so its managers' OnDestroy run before the new scene's Awake.
  _active->DestroyAll();
  _active = std::make_unique<Scene>(_engine, name, buildIndex);
  LogDebug("scenes: loading \"{}\"", name);
  // The builder runs after _active is replaced, so code it triggers already sees the new scene as
  // active.
  _builders.at(name)(*_active);
}

}  // namespace qr

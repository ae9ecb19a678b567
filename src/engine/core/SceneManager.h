#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneLoadOperation.h"

namespace qr {

class Engine;
class GameObject;
class Scene;

// Scenes by name, each built by a registered builder (the stand-in for a stored scene), and a
// build list so a scene can be loaded by position. One scene is loaded at a time, plus the scene
// of objects kept across loads.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  void Register(std::string name, Builder builder);
  [[nodiscard]] bool IsRegistered(std::string_view name) const;
  // Scene names by build position.
  void SetBuildList(std::vector<std::string> names);
  [[nodiscard]] const std::vector<std::string>& BuildList() const { return _buildList; }

  // Requests a load; it takes effect at the end of the current frame (the old scene's objects
  // are destroyed, then the builder runs). Returns false, and changes nothing, for an unknown
  // scene or position.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Loads at once; for start-up and tests, never from inside a frame.
  bool LoadSceneNow(std::string_view name);
  // A load spread over `frames` frames; null for an unknown scene.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, int frames = 10);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, int frames = 10);

  [[nodiscard]] Scene& ActiveScene() const { return *_active; }
  [[nodiscard]] const std::string& ActiveSceneName() const;
  [[nodiscard]] int ActiveSceneBuildIndex() const;
  // The scene of objects kept across loads.
  [[nodiscard]] Scene& KeptScene() const { return *_kept; }
  // Moves an object (with its children) to the kept scene; only roots can be kept.
  void DontDestroyOnLoad(GameObject& object);

  // Engine side: advances background loads and performs a requested load.
  void EndOfFrame();

 private:
  struct PendingLoad {
    std::string name;
    // Shared with the caller, who polls it while the load runs on our side.
    std::shared_ptr<SceneLoadOperation> operation;
    int framesLeft = 0;
    int framesTotal = 0;
  };

  [[nodiscard]] std::optional<std::string> NameAt(int buildIndex) const;
  void Activate(const std::string& name);

  Engine& _engine;
  std::map<std::string, Builder, std::less<>> _builders;
  std::vector<std::string> _buildList;
  std::unique_ptr<Scene> _kept;
  std::unique_ptr<Scene> _active;
  std::optional<PendingLoad> _pending;
};

}  // namespace qr

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Liveness.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/sequence/SequenceRunner.h"

namespace qr {

class Component;
class GameObject;

struct EngineSettings {
  uint64_t seed = 1;
  // The private data folder (save files, analytics, screenshots).
  std::filesystem::path dataDir;
  bool headless = true;
};

// The parts of the frame that other modules hook into, in frame order. Present runs after every
// Render hook (the interface submits its drawing there), so a window shows a complete frame.
// Persist runs last, outside the frame (InFrame() is false): what the frame asked to keep on disk
// is written there, before the next frame takes its input.
enum class FramePhase { Input, Physics, Render, Present, Persist };

// One running game: its time, random generator, scenes, sequences, templates and services.
// RunFrame performs one frame, in this order:
//   input hooks; Start of components not started yet; Update; sequences whose wait is over;
//   physics hooks (trigger events); LateUpdate; destruction of objects removed this frame and a
//   requested scene load; render hooks; present hooks.
class Engine {
 public:
  using FrameHook = std::function<void(Engine&)>;

  explicit Engine(EngineSettings settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  [[nodiscard]] const EngineSettings& Settings() const { return _settings; }
  [[nodiscard]] Time& GetTime() { return _time; }
  [[nodiscard]] Random& GetRandom() { return _random; }
  [[nodiscard]] SceneManager& Scenes() { return *_scenes; }
  [[nodiscard]] SequenceRunner& Sequences() { return _sequences; }
  [[nodiscard]] TemplateLibrary& Templates() { return _templates; }

  // Runs one frame that advances game time by `deltaTime` seconds.
  void RunFrame(double deltaTime);
  // True from the frame's input to the end of its Present hooks: work asked for now can wait
  // for the frame's Persist hooks.
  [[nodiscard]] bool InFrame() const { return _inFrame; }

  // Hooks of a phase run in the order added. A hook added while its phase runs waits for the
  // next frame; one removed while its phase runs is not run again, even in that pass.
  int AddFrameHook(FramePhase phase, FrameHook hook);
  void RemoveFrameHook(int id);

  // Destruction takes effect at the end of the frame (children with their parent). Calling it
  // outside a frame takes effect at the end of the next one.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // Searches the loaded scene, then the kept scene.
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;

  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& added = *service;
    _services[std::type_index(typeid(T))] = std::move(service);
    const size_t slot = ServiceSlot<T>();
    if (slot >= _serviceSlots.size()) _serviceSlots.resize(slot + 1, nullptr);
    _serviceSlots[slot] = &added;
    return added;
  }
  // Many components ask for services every frame: a look-up is an index, not a search by type
  // name.
  template <class T>
  [[nodiscard]] T* GetService() const {
    const size_t slot = ServiceSlot<T>();
    return slot < _serviceSlots.size() ? static_cast<T*>(_serviceSlots[slot]) : nullptr;
  }

  // Whether anything shows this game's frames (a window, an offscreen view, a screenshot). A run
  // that draws nothing turns it off, and components then skip the work that only changes how
  // things look (poses, name tags, labels turned to the camera): nothing the game's results
  // depend on. Looks pick up from the current state when it is turned on again. On by default.
  [[nodiscard]] bool LooksShown() const { return _looksShown; }
  void SetLooksShown(bool value) { _looksShown = value; }

  // Grows whenever an object or a component is added or an object changes scene: whoever keeps
  // what a walk over the scenes found compares it to the value it walked at.
  [[nodiscard]] uint64_t StructureVersion() const { return _structureVersion; }

  void RequestQuit() { _quitRequested = true; }
  [[nodiscard]] bool QuitRequested() const { return _quitRequested; }

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  struct HookEntry {
    int id;
    FramePhase phase;
    // Shared so a hook that removes itself (or another) is not destroyed while it runs.
    std::shared_ptr<FrameHook> hook;
  };

  // The position of service type T in _serviceSlots, the same in every engine; handed out on
  // first use.
  static size_t NextServiceSlot();
  template <class T>
  static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }

  // Drops the queued destructions of `scene`'s objects and components: the scene is being torn
  // down whole (an OnDestroy may still have asked for more) and frees them itself.
  void ForgetDestructionsIn(const Scene& scene);
  void RunHooks(FramePhase phase);
  void StartPending();
  void UpdateAll();
  void LateUpdateAll();
  void ProcessDestroyed();
  void TearDownComponent(Component& component);
  template <class Visit>
  void ForEachLiveComponent(Visit&& visit);

  // The components whose class has its own Update (or LateUpdate), in frame order (the kept
  // scene's objects, then the active scene's, each object's components in order). Rebuilt when
  // objects or components were added or moved between scenes (_structureVersion); a removed
  // component reads as dead through its liveness token, so the list never dangles.
  struct FrameEntry {
    Component* component;
    // The component's object, read first: many entries belong to inactive objects, and this
    // spares loading the component itself for them.
    const GameObject* object;
    std::shared_ptr<Liveness> life;
  };
  struct FrameList {
    std::vector<FrameEntry> entries;
    uint64_t version = ~uint64_t{0};
  };
  template <class Wants>
  void RefreshFrameList(FrameList& list, Wants&& wants);
  template <class Call>
  void RunFrameList(FrameList& list, Call&& call);

  EngineSettings _settings;
  Time _time;
  Random _random;
  // Declared before the scenes: sequences must outlive the components that own them.
  SequenceRunner _sequences;
  TemplateLibrary _templates;
  // Owns the services (destroyed in this map's order); _serviceSlots indexes them by type.
  std::map<std::type_index, std::unique_ptr<EngineService>> _services;
  std::vector<EngineService*> _serviceSlots;
  std::unique_ptr<SceneManager> _scenes;
  // In the order added, so ids rise along the list.
  std::vector<HookEntry> _hooks;
  int _nextHookId = 1;
  // Bumped when a hook is added or removed, so a running pass finds its place again.
  uint64_t _hooksVersion = 0;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  bool _quitRequested = false;
  bool _inFrame = false;
  bool _looksShown = true;
  // A component was enabled before its Start ran: the next frame looks for components to
  // start (most frames have none, and the look is a walk over every component).
  bool _startsPending = true;
  // Bumped when an object or component is added or an object changes scene.
  uint64_t _structureVersion = 0;
  FrameList _updateList;
  FrameList _lateUpdateList;
};

}  // namespace qr

#include "engine/core/Scene.h"

namespace qr {

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  if (T* found = _scenes->ActiveScene().FindObjectOfType<T>(includeInactive)) return found;
  return _scenes->KeptScene().FindObjectOfType<T>(includeInactive);
}

}  // namespace qr

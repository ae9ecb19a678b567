#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace qr {

class Component;
class Scene;

// The references a component needs its scene to supply: the fields a scene editor would fill
// and a scene builder sets. A component lists them in DeclareSceneReferences (most through
// QR_SCENE_REFERENCES); the wiring check reads the list after the scene is built and has run,
// and names every one left empty. A component that can do without a field does not list it.
class SceneReferences {
 public:
  struct Entry {
    std::string field;
    bool set = false;
  };

  // A reference is set when it reads a live object.
  template <class T>
  void Require(std::string_view field, const Ref<T>& ref) {
    Add(std::string(field), ref.IsAlive());
  }
  // A list is set when it has entries; each entry that reads no object is named by its index.
  template <class T>
  void Require(std::string_view field, const std::vector<Ref<T>>& list) {
    Add(std::string(field), !list.empty());
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) Add(std::string(field) + "[" + std::to_string(i) + "]", false);
    }
  }
  // A shared service object (a picture library) is set when there is one.
  template <class T>
  void Require(std::string_view field, const std::shared_ptr<T>& shared) {
    Add(std::string(field), shared != nullptr);
  }
  // Anything else a component knows how to judge (a picture, a list of values).
  void Require(std::string_view field, bool isSet) { Add(std::string(field), isSet); }

  // `names` is the comma-separated list of the fields that follow, as the macro writes it.
  template <class... Fields>
  void RequireAll(std::string_view names, const Fields&... fields) {
    (Require(NextName(names), fields), ...);
  }

  [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }

 private:
  void Add(std::string field, bool set) { _entries.push_back({std::move(field), set}); }
  // Takes the first name off `names`.
  static std::string_view NextName(std::string_view& names);

  std::vector<Entry> _entries;
};

// One line per reference a component of `scene` (active or not) leaves unset, as
// "SCENE: OBJECT/Component: field is unset", with OBJECT the object's path from its root; each
// line once, in the order the objects were created. `sceneLabel` names the scene in the lines.
[[nodiscard]] std::vector<std::string> FindUnsetSceneReferences(const Scene& scene,
                                                                std::string_view sceneLabel);

// The class name of a component as the wiring check prints it ("LogicManager").
[[nodiscard]] std::string ComponentClassName(const Component& component);

}  // namespace qr

// Declares the listed fields as the references the scene must supply, inside a component's
// class: QR_SCENE_REFERENCES(logicManager, player).
#define QR_SCENE_REFERENCES(...)                                                  \
  void DeclareSceneReferences(::qr::SceneReferences& references) const override { \
    references.RequireAll(#__VA_ARGS__, __VA_ARGS__);                             \
  }

// The same for a class whose base declares references of its own: the base's come first.
#define QR_SCENE_REFERENCES_WITH_BASE(Base, ...)                                  \
  void DeclareSceneReferences(::qr::SceneReferences& references) const override { \
    Base::DeclareSceneReferences(references);                                     \
    references.RequireAll(#__VA_ARGS__, __VA_ARGS__);                             \
  }

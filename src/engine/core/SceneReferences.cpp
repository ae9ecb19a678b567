/*
 * Reports the references that components need from their scene but find unset.
 * FindUnsetSceneReferences walks the objects, has each component fill a fresh SceneReferences, and
 * turns unset entries into lines built from the object's path and the component's class name.
 * NextName supports the declaring side by matching names in one string to the fields passed with
 * it.
 */
#include "engine/core/SceneReferences.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace qr {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

std::string ObjectPath(const GameObject& object) {
  std::string path = object.Name();
  for (const Transform* parent = object.transform().Parent(); parent != nullptr;
       parent = parent->Parent()) {
    path = parent->gameObject().Name() + "/" + path;
  }
  return path;
}

}  // namespace

std::string_view SceneReferences::NextName(std::string_view& names) {
  // For "logicManager, player" the first call returns "logicManager" and leaves " player"; the
  // second trims that and leaves nothing. Every comma splits, so a field expression must not
  // contain one.
  const size_t comma = names.find(',');
  const std::string_view name = Trimmed(names.substr(0, comma));
  names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  return name;
}

std::string ComponentClassName(const Component& component) {
  // Component is polymorphic, so typeid on the reference gives the class of the actual object, not
  // the base.
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler returns a malloc buffer, hence std::free as the deleter. If demangling fails,
  // the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::vector<std::string> FindUnsetSceneReferences(const Scene& scene, std::string_view sceneLabel) {
  std::vector<std::string> lines;
  std::set<std::string> seen;
  for (const GameObject* object : scene.Objects()) {
    if (object == nullptr || object->IsDestroyPending()) continue;
    for (const auto& component : object->Components()) {
      if (!component) continue;
      SceneReferences references;
      component->DeclareSceneReferences(references);
      for (const SceneReferences::Entry& entry : references.Entries()) {
        if (entry.set) continue;
        std::string line = std::string(sceneLabel) + ": " + ObjectPath(*object) + "/" +
                           ComponentClassName(*component) + ": " + entry.field + " is unset";
        // Objects with the same path and component class give identical text, which is kept once.
        // The set stores its own copy, so the line can then be moved.
        if (seen.insert(line).second) lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

}  // namespace qr

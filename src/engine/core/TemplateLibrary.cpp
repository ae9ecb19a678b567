/*
 * Maps names to builders, which must be registered before an object is asked for by name.
 */
#include "engine/core/TemplateLibrary.h"

#include "engine/platform/Log.h"

namespace qr {

void TemplateLibrary::Register(std::string name, Builder builder) {
  // Registering a name again replaces its earlier builder.
  _builders[std::move(name)] = std::move(builder);
}

bool TemplateLibrary::Has(std::string_view name) const {
  return _builders.find(name) != _builders.end();
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, Scene& scene,
                                         Transform* parent) const {
  // The map's transparent comparison looks up the view without making a string.
  const auto it = _builders.find(name);
  if (it == _builders.end()) {
    LogError("templates: no template named \"{}\"", name);
    return nullptr;
  }
  return &it->second(scene, parent);
}

}  // namespace qr

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qr {

class GameObject;
class Scene;
class Transform;

// Named factories that build an object tree: the stand-in for stored object templates.
class TemplateLibrary {
 public:
  // Builds the tree in `scene` (under `parent` when given) and returns its root.
  using Builder = std::function<GameObject&(Scene& scene, Transform* parent)>;

  void Register(std::string name, Builder builder);
  [[nodiscard]] bool Has(std::string_view name) const;
  // Null, with a log line, for an unknown template.
  GameObject* Instantiate(std::string_view name, Scene& scene, Transform* parent = nullptr) const;

 private:
  std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace qr

#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace qr {

class Mesh;
class Scene;
class Transform;

// Small helpers the game scene builders share.
namespace SceneParts {

// A lit material of one colour.
[[nodiscard]] Material Lit(const glm::vec3& color, const char* name = "M_Lit", float gloss = 0.25f);
[[nodiscard]] Material Unlit(const glm::vec3& color, const char* name = "M_Unlit");

// An object with a mesh renderer at a local position and Euler angles under `parent`.
GameObject& Place(Scene& scene, const char* name, std::shared_ptr<const Mesh> mesh,
                  Material material, const glm::vec3& position,
                  const glm::vec3& euler = glm::vec3{0.0f}, Transform* parent = nullptr);

// A reference to an anchor object for a field held either as Ref<GameObject> or as
// Ref<Transform>; empty while transforms cannot be referenced.
template <class T>
[[nodiscard]] Ref<T> AnchorRef(GameObject& object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Ref<T>(object);
  } else if constexpr (requires(T & t) { t.LifeToken(); }) {
    return Ref<T>(object.transform());
  } else {
    return Ref<T>();
  }
}

}  // namespace SceneParts

}  // namespace qr

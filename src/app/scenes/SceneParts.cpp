/*
 * Makes the single-colour materials and the mesh objects from which the stage templates assemble
 * their doors, platforms and creatures.
 */
#include "app/scenes/SceneParts.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace qr::SceneParts {

Material Lit(const glm::vec3& color, const char* name, float gloss) {
  Material material("Standard", name);
  material.SetColor(Material::kColor, glm::vec4(color, 1.0f));
  material.SetFloat("_Glossiness", gloss);
  return material;
}

Material Unlit(const glm::vec3& color, const char* name) {
  Material material("Unlit", name);
  material.SetColor(Material::kColor, glm::vec4(color, 1.0f));
  return material;
}

// The mesh and material are taken by value and moved into the renderer. Scale is not set here; a
// caller that needs one sets it on the returned object, as the asteroid does.
GameObject& Place(Scene& scene, const char* name, std::shared_ptr<const Mesh> mesh,
                  Material material, const glm::vec3& position, const glm::vec3& euler,
                  Transform* parent) {
  GameObject& object = scene.CreateGameObject(name, parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(euler);
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

}  // namespace qr::SceneParts

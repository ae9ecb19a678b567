/*
 * Tints a model by finding the body material on each of its renderers by name prefix.
 */
#include "contestants/CharacterColorChange.h"

#include "engine/render/MeshRenderer.h"

namespace qr {

void CharacterColorChange::SetNewColor(const glm::vec4& color) {
  for (const Ref<MeshRenderer>& renderer : rends) {
    if (!renderer) continue;
    for (size_t i = 0; i < renderer->Materials().size(); ++i) {
      Material* material = renderer->GetMaterial(i);
      if (!material || !material->Name().starts_with(kBodyMaterialPrefix)) continue;
      material->SetColor("_Color", glm::vec4{1.0f});
      material->SetColor("_EmissionColor", color * 0.7f);
      // Stops at the first match, so further body materials on the same renderer keep their
      // colours.
      break;
    }
  }
}

}  // namespace qr

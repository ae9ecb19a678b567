/*
 * Swaps the face picture by editing a copy of the renderer's material list and handing it back.
 */
#include "contestants/CharacterFaceChange.h"

#include <vector>

#include "engine/render/MeshRenderer.h"

namespace qr {

void CharacterFaceChange::SetNewFace(Enums::CharacterFaceTypes faceType) {
  if (!faceRend) return;
  std::vector<Material> materials = faceRend->Materials();
  for (Material& material : materials) {
    if (!material.Name().starts_with(kFaceMaterialPrefix)) continue;
    material = baseFaceMaterial;
    material.SetTexture(Material::kMainTexture,
                        faceType == Enums::CharacterFaceTypes::Sad ? sadTexture : happyTexture);
    // The list is moved away here, so the loop must end at once; later face materials stay
    // unchanged.
    faceRend->SetMaterials(std::move(materials));
    return;
  }
}

}  // namespace qr

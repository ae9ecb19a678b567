#include "contestants/Ball.h"

#include "engine/render/MeshRenderer.h"

namespace qr {

void Ball::UpdateDoorTexture(const std::shared_ptr<Texture>& tex) {
  for (const Ref<MeshRenderer>& renderer : doorsRenderers) {
    if (!renderer) continue;
    // The renderer's materials are its own copies: the door changes alone.
    renderer->GetMaterial().SetTexture(Material::kMainTexture, tex);
  }
}

}  // namespace qr

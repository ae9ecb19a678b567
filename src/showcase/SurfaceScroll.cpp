/*
 * Computes the offset from total game time instead of adding steps, so it does not depend on frame
 * rate.
 */
#include "showcase/SurfaceScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace qr {

void SurfaceScroll::Update() {
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
    renderer->GetMaterial().SetTextureOffset(Material::kMainTexture, speed * GetTime().GameTime());
  }
}

}  // namespace qr

/*
 * Animates the main texture's scale and offset on one material. Start records the laid-out values,
 * ExpendPicture runs a timed coroutine from them to scale 1 and offset 0, and PictureBackToDefault
 * cancels that coroutine and writes them back. The shared _zoom handle keeps two zooms from
 * writing the material at once.
 */
#include "services/LoadingAnimations.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sequence/Wait.h"

namespace qr {

void LoadingAnimations::Start() {
  if (!rend) return;
  const Material& material = rend->GetMaterial();
  mainTextureScale = material.GetTextureScale(Material::kMainTexture);
  mainTextureOffset = material.GetTextureOffset(Material::kMainTexture);
}

void LoadingAnimations::Apply(const glm::vec2& scale, const glm::vec2& offset) {
  if (!rend) return;
  Material& material = rend->GetMaterial();
  material.SetTextureScale(Material::kMainTexture, scale);
  material.SetTextureOffset(Material::kMainTexture, offset);
}

void LoadingAnimations::ExpendPicture() {
  StopSequence(_zoom);
  _zoom = StartSequence(ZoomPictureLerp());
}

void LoadingAnimations::PictureBackToDefault() {
  StopSequence(_zoom);
  Apply(mainTextureScale, mainTextureOffset);
}

Sequence LoadingAnimations::ZoomPictureLerp() {
  const glm::vec2 startScale = mainTextureScale;
  const glm::vec2 startOffset = mainTextureOffset;
  float elapsed = 0.0f;
  while (elapsed < kZoomSeconds) {
    co_await Wait(kStepSeconds);
    elapsed += kStepSeconds;
    // The last float step can pass the end; the picture never zooms beyond its full size.
    const float t = std::min(elapsed / kZoomSeconds, 1.0f);
    // Scale moves toward 1 and offset toward 0: from scale 0.4 and offset 0.3, t = 0.5 gives 0.7
    // and 0.15.
    Apply(startScale + (glm::vec2(1.0f) - startScale) * t, startOffset - startOffset * t);
  }
  Apply(glm::vec2(1.0f), glm::vec2(0.0f));
}

}  // namespace qr

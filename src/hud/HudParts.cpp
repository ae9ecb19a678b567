/*
 * Adds a tinted image component to an object and sets a canvas group's opacity, doing nothing when
 * the group reference is empty.
 */
#include "hud/HudParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace qr::HudParts {

Image& AddImage(GameObject& object, const Sprite& sprite, const glm::vec4& color) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  // A sprite without borders keeps the image's default type.
  if (sprite.HasBorder()) image.SetType(Image::Type::Sliced);
  return image;
}

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

}  // namespace qr::HudParts

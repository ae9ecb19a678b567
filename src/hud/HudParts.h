#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"

namespace qr {

class CanvasGroup;
class GameObject;
class Image;
struct Sprite;

// Small helpers the gift wheel and bonus-mode panels share for the images and groups they build.
namespace HudParts {

// An image of `sprite` tinted `color` on `object` that lets the pointer through; 9-slice sprites
// (with borders) are drawn sliced so rounded corners keep their size.
Image& AddImage(GameObject& object, const Sprite& sprite, const glm::vec4& color);
// Sets the group's alpha; a missing group is left alone.
void SetAlpha(const Ref<CanvasGroup>& group, float alpha);

}  // namespace HudParts
}  // namespace qr

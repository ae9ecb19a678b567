#pragma once

#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace qr {

// A picture for an image: a texture, the part of it to show, and how it stretches. A value type;
// copies share the texture (shared because many images and sprite lists show one picture).
struct Sprite {
  std::shared_ptr<Texture> texture;
  // Texture coordinates of the shown part: top left and bottom right, 0..1 (rows top down).
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  // The 9-slice border in texture pixels: left, bottom, right, top. Corners keep their size, edges
  // stretch along one axis, the centre along both.
  glm::vec4 border{0.0f};
  // Texture pixels per canvas unit: a border of 48 pixels at 2 draws 24 canvas units wide.
  float pixelsPerUnit = 1.0f;

  [[nodiscard]] explicit operator bool() const { return texture != nullptr; }
  // Size of the shown part in texture pixels.
  [[nodiscard]] glm::vec2 PixelSize() const {
    if (!texture) return {0.0f, 0.0f};
    return (uvMax - uvMin) * glm::vec2(texture->Width(), texture->Height());
  }
  [[nodiscard]] bool HasBorder() const {
    return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
  }

  [[nodiscard]] static Sprite FromTexture(std::shared_ptr<Texture> texture) {
    Sprite sprite;
    sprite.texture = std::move(texture);
    return sprite;
  }
};

}  // namespace qr

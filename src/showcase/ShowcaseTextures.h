#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace qr {

// Pictures the showcase draws itself, so it runs before any picture set was prepared.
class ShowcaseTextures {
 public:
  // A bright landscape (sky, sun, hills, a tree and a house), `size` pixels square.
  [[nodiscard]] static std::shared_ptr<Texture> TestPicture(int size = 256);
  // A soft black disc fading to transparent at the rim: the blob shadow under a character.
  [[nodiscard]] static std::shared_ptr<Texture> BlobShadow(int size = 64);
};

}  // namespace qr

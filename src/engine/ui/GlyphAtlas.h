#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace qr {

struct GlyphBitmap;

// Where a glyph sits in an atlas, pixels: its box in the texture and its offset from the pen
// (left, and top above the baseline).
struct AtlasGlyph {
  glm::ivec2 position{0};
  glm::ivec2 size{0};
  glm::ivec2 bearing{0};
};

// The glyphs of one face at one pixel size and weight, packed in rows into one texture (coverage
// in the red channel, and copied to the others, for DrawList2D's alphaMask). Starts small and
// doubles its height as glyphs arrive, up to `maxHeight`, and its width when a glyph is wider
// than a row, up to kMaxWidth; a glyph that no longer fits is left out (logged once). Glyphs
// keep their pixel positions as it grows (uv is taken from Size() when drawn). New glyphs reach
// the texture at the next Flush. A screen shows some thirty sizes, most with a few glyphs, each
// drawn a texel to a pixel: the atlas starts at 256 x 32, and keeps its own copy as one byte of
// coverage per pixel (the texture's four-channel copy is made for an upload and freed after it).
class GlyphAtlas {
 public:
  static constexpr int kMaxWidth = 2048;

  GlyphAtlas(std::string name, int width = 256, int height = 32, int maxHeight = 4096);

  [[nodiscard]] const AtlasGlyph* Find(uint32_t glyph) const;
  // Packs the bitmap; returns null when the atlas is full. An empty bitmap (a space) is stored
  // with size 0 and takes no room.
  const AtlasGlyph* Add(uint32_t glyph, const GlyphBitmap& bitmap);
  // Hands pending pixels to the texture (a new revision for the renderer to upload).
  void Flush();

  [[nodiscard]] const Texture& GetTexture() const { return *_texture; }
  [[nodiscard]] glm::vec2 Size() const {
    return {static_cast<float>(_width), static_cast<float>(_height)};
  }
  [[nodiscard]] size_t GlyphCount() const { return _glyphs.size(); }

 private:
  bool Reserve(int w, int h, glm::ivec2& at);
  // Doubles the width until a row takes `w` pixels and its padding; false past kMaxWidth.
  bool Widen(int w);

  // Owned here; draw lists borrow it for a frame.
  std::unique_ptr<Texture> _texture;
  std::vector<uint8_t> _coverage;
  int _width;
  int _height;
  int _maxHeight;
  int _shelfX = 1;
  int _shelfY = 1;
  int _shelfHeight = 0;
  bool _dirty = false;
  bool _reportedFull = false;
  std::unordered_map<uint32_t, AtlasGlyph> _glyphs;
};

}  // namespace qr

#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/ui/FontFace.h"

namespace qr {

namespace {
// Empty pixels around each glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(std::string name, int width, int height, int maxHeight)
    : _width(width), _height(height), _maxHeight(std::max(maxHeight, height)) {
  _coverage.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
  _texture = std::make_unique<Texture>(
      std::move(name), _width, _height,
      std::vector<uint8_t>(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0));
}

const AtlasGlyph* GlyphAtlas::Find(uint32_t glyph) const {
  const auto it = _glyphs.find(glyph);
  return it == _glyphs.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Widen(int w) {
  int width = _width;
  while (w + 2 * kPadding > width) {
    if (width * 2 > kMaxWidth) return false;
    width *= 2;
  }
  if (width == _width) return true;
  std::vector<uint8_t> wider(static_cast<size_t>(width) * static_cast<size_t>(_height), 0);
  for (int y = 0; y < _height; ++y) {
    std::copy_n(_coverage.begin() + static_cast<std::ptrdiff_t>(y) * _width, _width,
                wider.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  _coverage = std::move(wider);
  _width = width;
  _dirty = true;
  return true;
}

bool GlyphAtlas::Reserve(int w, int h, glm::ivec2& at) {
  if (!Widen(w)) return false;
  if (_shelfX + w + kPadding > _width) {
    _shelfY += _shelfHeight + kPadding;
    _shelfX = kPadding;
    _shelfHeight = 0;
  }
  while (_shelfY + h + kPadding > _height) {
    if (_height * 2 > _maxHeight) return false;
    // Rows are stored top down, so growing downwards keeps every packed glyph in place.
    _height *= 2;
    _coverage.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    _dirty = true;
  }
  at = {_shelfX, _shelfY};
  _shelfX += w + kPadding;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

const AtlasGlyph* GlyphAtlas::Add(uint32_t glyph, const GlyphBitmap& bitmap) {
  if (const AtlasGlyph* existing = Find(glyph)) return existing;
  AtlasGlyph placed;
  placed.size = {bitmap.width, bitmap.height};
  placed.bearing = {bitmap.left, bitmap.top};
  if (bitmap.width > 0 && bitmap.height > 0) {
    if (!Reserve(bitmap.width, bitmap.height, placed.position)) {
      if (!_reportedFull) {
        LogWarn("ui: glyph atlas {} is full at {}x{}; further glyphs are not drawn",
                _texture->Name(), _width, _height);
        _reportedFull = true;
      }
      return nullptr;
    }
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const uint8_t c =
            bitmap.coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                            static_cast<size_t>(x)];
        _coverage[static_cast<size_t>(placed.position.y + y) * static_cast<size_t>(_width) +
                  static_cast<size_t>(placed.position.x + x)] = c;
      }
    }
    _dirty = true;
  }
  return &_glyphs.emplace(glyph, placed).first->second;
}

void GlyphAtlas::Flush() {
  if (!_dirty) return;
  // The texture makes its four channels from the coverage when read, and the renderer frees them
  // once uploaded: between new glyphs the atlas holds one byte a pixel. Glyphs added after this
  // Flush may have grown the atlas by then; pixels keep their places as it grows, so the texture's
  // own size is read by position.
  _texture->SetPixelSource(_width, _height, [this, width = _width, height = _height] {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = _coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(_width);
      uint8_t* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
      for (int x = 0; x < width; ++x)
        std::fill_n(out + static_cast<size_t>(x) * 4, 4, row[x]);
    }
    return rgba;
  });
  _dirty = false;
}

}  // namespace qr

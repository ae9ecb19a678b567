#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace qr {

// A glyph of a font: which face of the chain has it, and its index there.
struct FontGlyph {
  uint16_t face = 0;
  uint32_t index = 0;

  friend bool operator==(const FontGlyph&, const FontGlyph&) = default;
};

// A font as texts use it: a chain of faces tried in order for each character (the title face,
// then faces with wider coverage), with one glyph atlas per face, pixel size and weight. The
// faces belong to the FontLibrary; the atlases to this font.
class Font {
 public:
  Font(std::string name, std::vector<FontFace*> faces);

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] const std::vector<FontFace*>& Faces() const { return _faces; }

  // The first face of the chain that has the character; characters no face has show the
  // replacement character, or '?'.
  [[nodiscard]] FontGlyph Resolve(char32_t codePoint);
  // Line measures come from the first face, so mixed faces share one baseline.
  [[nodiscard]] LineMetrics Line(int pixelSize) { return _faces.front()->Line(pixelSize); }
  [[nodiscard]] float Advance(FontGlyph glyph, int pixelSize, bool bold) {
    return _faces[glyph.face]->Advance(glyph.index, pixelSize, bold);
  }
  // Kerning only applies between glyphs of the same face.
  [[nodiscard]] float Kerning(FontGlyph left, FontGlyph right, int pixelSize) {
    if (left.face != right.face) return 0.0f;
    return _faces[left.face]->Kerning(left.index, right.index, pixelSize);
  }

  // The glyph in its atlas, rasterised on first use; null when it cannot be drawn. `atlas` is
  // set to the atlas holding it.
  const AtlasGlyph* Glyph(FontGlyph glyph, int pixelSize, bool bold, const GlyphAtlas*& atlas);
  // Hands new glyphs of every atlas to their textures.
  void FlushAtlases();
  [[nodiscard]] size_t AtlasCount() const { return _atlases.size(); }

 private:
  std::string _name;
  std::vector<FontFace*> _faces;
  std::unordered_map<char32_t, FontGlyph> _resolved;
  std::map<std::tuple<uint16_t, int, bool>, std::unique_ptr<GlyphAtlas>> _atlases;
  GlyphBitmap _scratch;
};

}  // namespace qr

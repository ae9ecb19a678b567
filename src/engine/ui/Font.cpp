/*
 * Maps characters to a face and glyph index, then serves those glyphs from atlases created on
 * demand. Glyph needs the result of Resolve, and pixels it adds reach the textures only through
 * FlushAtlases.
 */
#include "engine/ui/Font.h"

#include "engine/core/Assert.h"

namespace qr {

Font::Font(std::string name, std::vector<FontFace*> faces)
    : _name(std::move(name)), _faces(std::move(faces)) {
  QR_ASSERT(!_faces.empty(), "a font has at least one face");
}

FontGlyph Font::Resolve(char32_t codePoint) {
  if (const auto it = _resolved.find(codePoint); it != _resolved.end()) return it->second;
  FontGlyph found;
  bool have = false;
  // Each candidate is tried in the whole chain before the next, so a real glyph in the last face
  // beats U+FFFD in the first.
  for (const char32_t candidate : {codePoint, char32_t{0xFFFD}, char32_t{'?'}}) {
    for (size_t i = 0; i < _faces.size() && !have; ++i) {
      if (const uint32_t index = _faces[i]->GlyphIndex(candidate)) {
        found = {static_cast<uint16_t>(i), index};
        have = true;
      }
    }
    if (have) break;
  }
  // A miss is remembered too, as face 0, index 0.
  _resolved.emplace(codePoint, found);
  return found;
}

const AtlasGlyph* Font::Glyph(FontGlyph glyph, int pixelSize, bool bold, const GlyphAtlas*& atlas) {
  auto& slot = _atlases[{glyph.face, pixelSize, bold}];
  if (!slot) {
    slot = std::make_unique<GlyphAtlas>(_name + "-" + std::to_string(glyph.face) + "-" +
                                        std::to_string(pixelSize) + (bold ? "b" : ""));
  }
  atlas = slot.get();
  if (const AtlasGlyph* cached = slot->Find(glyph.index)) return cached;
  // The shared scratch bitmap is overwritten by each rasterisation, so Add must take its pixels at
  // once.
  if (!_faces[glyph.face]->Rasterize(glyph.index, pixelSize, bold, _scratch)) return nullptr;
  return slot->Add(glyph.index, _scratch);
}

void Font::FlushAtlases() {
  for (auto& [key, atlas] : _atlases)
    atlas->Flush();
}

}  // namespace qr

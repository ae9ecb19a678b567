/*
 * Opens a font file through FreeType, measures its glyphs and renders them to coverage bitmaps.
 * The FreeType face is shared mutable state: it has one current size and one glyph slot, which
 * each load overwrites. Methods therefore select the size first and copy what they need out of the
 * slot before returning. Advances, kerning and line measures are cached by size; bitmaps are not,
 * so a caller should keep them.
 */
#include "engine/ui/FontFace.h"

#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

namespace qr {

namespace {

// Light hinting: snaps vertical metrics to the pixel grid (crisp baselines and x-height) while
// keeping the designed glyph shapes and widths.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// FreeType measures in 1/64 pixel: 608 becomes 9.5.
float FromFixed(FT_Pos value) {
  return static_cast<float>(value) / 64.0f;
}

// The glyph fills bits 0 to 31, the size starts at bit 32 and bold is bit 63, so sizes must not be
// negative or they would run into the bold bit.
uint64_t GlyphKey(uint32_t glyph, int pixelSize, bool bold) {
  return static_cast<uint64_t>(glyph) | (static_cast<uint64_t>(pixelSize) << 32) |
         (static_cast<uint64_t>(bold ? 1 : 0) << 63);
}

}  // namespace

Result<std::unique_ptr<FontFace>> FontFace::Load(FT_LibraryRec_* library,
                                                 const std::filesystem::path& file) {
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Face(library, file.c_str(), 0, &face);
  if (error != 0) {
    return Error{"ui: " + file.string() + ": FreeType cannot open it as a font (error " +
                 std::to_string(error) + ")"};
  }
  // GlyphIndex passes Unicode code points, so a face without that map is refused. No FontFace owns
  // the handle yet, hence the explicit release.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return Error{"ui: " + file.string() + ": the font has no Unicode character map"};
  }
  return std::unique_ptr<FontFace>(new FontFace(face, file));
}

FontFace::FontFace(FT_FaceRec_* face, std::filesystem::path file)
    : _face(face), _file(std::move(file)) {
  _family = face->family_name ? face->family_name : _file.stem().string();
  _hasKerning = FT_HAS_KERNING(face);
}

FontFace::~FontFace() {
  FT_Done_Face(_face);
}

uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
  return FT_Get_Char_Index(_face, static_cast<FT_ULong>(codePoint));
}

void FontFace::UseSize(int pixelSize) {
  if (_currentSize == pixelSize) return;
  // A width of 0 tells FreeType to use the same value as the height.
  FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
  _currentSize = pixelSize;
}

bool FontFace::LoadGlyph(uint32_t glyph, int pixelSize, bool bold) {
  UseSize(pixelSize);
  if (FT_Load_Glyph(_face, glyph, kLoadFlags) != 0) return false;
  // Emboldening alters the loaded slot, so it must come after the load and before anyone reads the
  // advance or renders.
  if (bold) FT_GlyphSlot_Embolden(_face->glyph);
  return true;
}

float FontFace::Advance(uint32_t glyph, int pixelSize, bool bold) {
  const uint64_t key = GlyphKey(glyph, pixelSize, bold);
  if (const auto it = _advances.find(key); it != _advances.end()) return it->second;
  const float advance =
      LoadGlyph(glyph, pixelSize, bold) ? FromFixed(_face->glyph->advance.x) : 0.0f;
  // A glyph that fails to load is cached with advance 0 and not tried again.
  _advances.emplace(key, advance);
  return advance;
}

float FontFace::Kerning(uint32_t left, uint32_t right, int pixelSize) {
  if (!_hasKerning || left == 0 || right == 0) return 0.0f;
  // Keys stay distinct while glyph indices fit in 24 bits and the size in 16.
  const uint64_t key = (static_cast<uint64_t>(left) << 40) ^ (static_cast<uint64_t>(right) << 16) ^
                       static_cast<uint64_t>(pixelSize);
  if (const auto it = _kerning.find(key); it != _kerning.end()) return it->second;
  UseSize(pixelSize);
  FT_Vector delta{0, 0};
  float value = 0.0f;
  if (FT_Get_Kerning(_face, left, right, FT_KERNING_DEFAULT, &delta) == 0) {
    value = FromFixed(delta.x);
  }
  _kerning.emplace(key, value);
  return value;
}

LineMetrics FontFace::Line(int pixelSize) {
  if (const auto it = _lines.find(pixelSize); it != _lines.end()) return it->second;
  UseSize(pixelSize);
  const FT_Size_Metrics& m = _face->size->metrics;
  // Whole pixels keep successive baselines on the grid: an ascender of 14.6 becomes 15.
  const LineMetrics line{std::round(FromFixed(m.ascender)), std::round(FromFixed(m.descender)),
                         std::round(FromFixed(m.height))};
  _lines.emplace(pixelSize, line);
  return line;
}

bool FontFace::Rasterize(uint32_t glyph, int pixelSize, bool bold, GlyphBitmap& out) {
  if (!LoadGlyph(glyph, pixelSize, bold)) return false;
  FT_GlyphSlot slot = _face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int row = 0; row < out.height; ++row) {
    // FreeType's row stride can differ from the width, so rows are copied one by one into a
    // tightly packed buffer.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::memcpy(out.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width),
                source, static_cast<size_t>(out.width));
  }
  return true;
}

}  // namespace qr

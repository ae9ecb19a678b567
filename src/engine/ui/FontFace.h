#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qr {

// Vertical measures of a face at one pixel size, in pixels: ascender above the baseline
// (positive), descender below it (negative), and the distance between baselines.
struct LineMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;
  float lineHeight = 0.0f;
};

// One rasterised glyph: 8-bit coverage, rows top down; `left`/`top` place its top-left corner
// relative to the pen on the baseline (top is upwards).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;
};

// One font file opened with FreeType. Metrics are cached per glyph, pixel size and weight, so
// laying text out (also headless) costs a hash lookup once a glyph has been seen.
class FontFace {
 public:
  // The error names the file.
  [[nodiscard]] static Result<std::unique_ptr<FontFace>> Load(FT_LibraryRec_* library,
                                                              const std::filesystem::path& file);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  [[nodiscard]] const std::filesystem::path& File() const { return _file; }
  [[nodiscard]] const std::string& FamilyName() const { return _family; }

  // 0 when the face has no glyph for the character.
  [[nodiscard]] uint32_t GlyphIndex(char32_t codePoint) const;
  // Horizontal advance in pixels (hinted, so whole pixels at small sizes). `bold` is the
  // synthetic emboldening of rich-text <b>, which widens glyphs slightly.
  [[nodiscard]] float Advance(uint32_t glyph, int pixelSize, bool bold);
  // Pair adjustment in pixels from the face's kerning table (0 for faces without one).
  [[nodiscard]] float Kerning(uint32_t left, uint32_t right, int pixelSize);
  [[nodiscard]] LineMetrics Line(int pixelSize);
  // False when FreeType cannot load or render the glyph.
  [[nodiscard]] bool Rasterize(uint32_t glyph, int pixelSize, bool bold, GlyphBitmap& out);

 private:
  FontFace(FT_FaceRec_* face, std::filesystem::path file);
  void UseSize(int pixelSize);
  bool LoadGlyph(uint32_t glyph, int pixelSize, bool bold);

  FT_FaceRec_* _face;
  std::filesystem::path _file;
  std::string _family;
  int _currentSize = 0;
  bool _hasKerning = false;
  std::unordered_map<uint64_t, float> _advances;
  std::unordered_map<uint64_t, float> _kerning;
  std::unordered_map<int, LineMetrics> _lines;
};

}  // namespace qr

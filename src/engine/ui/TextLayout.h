#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace qr {

// Where text sits in its box: vertical (upper, middle, lower) then horizontal.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextLayoutSettings {
  int pixelSize = 16;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Break lines at spaces (and between CJK characters) to stay within the box width; a word
  // longer than the line is broken between characters.
  bool wrap = true;
  // Drop the lines that do not fit the box height.
  bool truncate = false;
  float lineSpacing = 1.0f;
  // The box in pixels.
  glm::vec2 box{0.0f};
  // The whole text in synthetic bold (rich-text <b> adds it per run).
  bool bold = false;
};

// One glyph placed in the box: `pen` is its origin on the baseline, pixels from the box's top
// left (y down). `color` is the rich-text colour, empty for the text's own.
struct LaidOutGlyph {
  FontGlyph glyph;
  glm::vec2 pen{0.0f};
  std::optional<glm::vec4> color;
  bool bold = false;
};

struct TextLayoutResult {
  std::vector<LaidOutGlyph> glyphs;
  // Width of the widest line and height of the lines, pixels.
  glm::vec2 size{0.0f};
  int lineCount = 0;
  // Every line within the box width and the lines within its height.
  bool fits = true;
};

// Lays styled text out in a box with one font at one pixel size: UTF-8 decoding, kerning, line
// breaks ('\n' always breaks), wrapping and the 9-way alignment. Needs the font's metrics only,
// so it runs headless; nothing is rasterised here.
class TextLayout {
 public:
  [[nodiscard]] static TextLayoutResult Layout(Font& font, const std::vector<RichTextRun>& runs,
                                               const TextLayoutSettings& settings);
};

}  // namespace qr

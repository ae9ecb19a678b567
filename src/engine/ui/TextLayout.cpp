/*
 * Turns styled runs into positioned glyphs, in pixels from the box's top left with y down. Layout
 * decodes the runs into one flat list of items with advances and kerning, BreakLines cuts that
 * list into half-open index ranges, and a last pass walks the ranges and places the visible items.
 * Because the list is flat, lines break and letters kern across a change of style.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace qr {

namespace {

// `color` points into the caller's runs, so items must not outlive the Layout call.
struct Item {
  char32_t codePoint;
  FontGlyph glyph;
  float advance;
  float kern;  // adjustment against the previous item on the same line
  const std::optional<glm::vec4>* color;
  bool bold;
};

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

struct Line {
  size_t begin;
  size_t end;
  float width;
};

float Width(const std::vector<Item>& items, size_t begin, size_t end) {
  // Trailing spaces hang past the edge and do not count.
  while (end > begin && IsSpace(items[end - 1].codePoint))
    --end;
  float width = 0.0f;
  for (size_t i = begin; i < end; ++i)
    width += (i > begin ? items[i].kern : 0.0f) + items[i].advance;
  return width;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, const TextLayoutSettings& settings) {
  std::vector<Line> lines;
  const float maxWidth = settings.box.x;
  size_t lineStart = 0;
  auto skipLeadingSpaces = [&] {
    while (lineStart < items.size() && IsSpace(items[lineStart].codePoint))
      ++lineStart;
  };
  size_t i = 0;
  float x = 0.0f;
  // Best break so far on this line: the line ends before breakEnd, the next starts at breakNext.
  size_t breakEnd = 0;
  size_t breakNext = 0;
  bool haveBreak = false;
  // Records the break this item allows: a space is dropped between the lines, while a hyphen or a
  // letter of the scripts above stays and the break follows it. A later break replaces an earlier
  // one.
  auto noteBreak = [&](size_t at) {
    const char32_t c = items[at].codePoint;
    if (IsSpace(c) && at > lineStart) {
      breakEnd = at;
      breakNext = at + 1;
      haveBreak = true;
    } else if (BreaksAnywhere(c) && at > lineStart) {
      breakEnd = breakNext = at;
      haveBreak = true;
    }
    if (c == '-' || BreaksAnywhere(c)) {
      breakEnd = breakNext = at + 1;
      haveBreak = true;
    }
  };
  while (i < items.size()) {
    const Item& item = items[i];
    if (item.codePoint == '\n') {
      lines.push_back({lineStart, i, Width(items, lineStart, i)});
      lineStart = i + 1;
      x = 0.0f;
      haveBreak = false;
      i = lineStart;
      continue;
    }
    const float w = (i > lineStart ? item.kern : 0.0f) + item.advance;
    // Needs an item already on the line, so each wrapped line takes at least one and the loop
    // moves on even in a box of zero width. A space never triggers a wrap.
    if (settings.wrap && i > lineStart && x + w > maxWidth + 0.01f && !IsSpace(item.codePoint)) {
      if (haveBreak && breakEnd > lineStart && breakNext <= i) {
        // With every item 10 pixels wide, "aaa bbb" in a box of 55 overflows at item 5: this line
        // is 0 to 3 with width 30, and the next starts at 4.
        lines.push_back({lineStart, breakEnd, Width(items, lineStart, breakEnd)});
        lineStart = breakNext;
      } else {
        lines.push_back({lineStart, i, Width(items, lineStart, i)});
        lineStart = i;
      }
      // Only a wrapped line loses its leading spaces; after a newline they stay as an indent.
      skipLeadingSpaces();
      // Start the new line over from its first item.
      x = 0.0f;
      haveBreak = false;
      i = lineStart;
      continue;
    }
    noteBreak(i);
    x += w;
    ++i;
  }
  // Pushed even when empty: an empty text has one line, and a text ending in a newline has an
  // empty last one.
  lines.push_back({lineStart, items.size(), Width(items, lineStart, items.size())});
  return lines;
}

float AlignFactor(int column) {
  return static_cast<float>(column) * 0.5f;
}

}  // namespace

TextLayoutResult TextLayout::Layout(Font& font, const std::vector<RichTextRun>& runs,
                                    const TextLayoutSettings& settings) {
  TextLayoutResult result;
  const int px = std::max(settings.pixelSize, 1);
  std::vector<Item> items;
  for (const RichTextRun& run : runs) {
    const bool bold = settings.bold || run.bold;
    for (size_t at = 0; at < run.text.size();) {
      const char32_t cp = Utf8::Decode(run.text, at);
      // Dropping the carriage return makes a CR LF pair count as one line end.
      if (cp == '\r') continue;
      Item item{cp, {}, 0.0f, 0.0f, &run.color, bold};
      if (cp != '\n') {
        item.glyph = font.Resolve(cp == '\t' ? U' ' : cp);
        item.advance = font.Advance(item.glyph, px, bold);
        if (!items.empty() && items.back().codePoint != '\n') {
          item.kern = font.Kerning(items.back().glyph, item.glyph, px);
        }
      }
      items.push_back(item);
    }
  }

  std::vector<Line> lines = BreakLines(items, settings);
  const LineMetrics metrics = font.Line(px);
  const float step = std::round(metrics.lineHeight * settings.lineSpacing);
  const float firstLine = metrics.ascender - metrics.descender;
  if (settings.truncate) {
    // The first line needs firstLine, each further one step. With 30, 32 and a box of 100 that is
    // floor(70 / 32) + 1 = 3 lines, 94 pixels high.
    const auto fitting =
        settings.box.y < firstLine
            ? size_t{0}
            : static_cast<size_t>(std::floor((settings.box.y - firstLine) / std::max(step, 1.0f))) +
                  1;
    if (lines.size() > fitting) lines.resize(fitting);
  }

  result.lineCount = static_cast<int>(lines.size());
  float widest = 0.0f;
  for (const Line& line : lines)
    widest = std::max(widest, line.width);
  const float height =
      lines.empty() ? 0.0f : firstLine + step * static_cast<float>(lines.size() - 1);
  result.size = {widest, height};
  result.fits = widest <= settings.box.x + 0.01f && height <= settings.box.y + 0.01f;

  // The alignment is read as a grid of three columns, row by row: 5 is column 2 in row 1, so the
  // factors are 1 and 0.5.
  const int index = static_cast<int>(settings.alignment);
  const float alignX = AlignFactor(index % 3);
  const float alignY = AlignFactor(index / 3);
  const float top = std::round((settings.box.y - height) * alignY);
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float baseline = top + metrics.ascender + step * static_cast<float>(l);
    float x = std::round((settings.box.x - line.width) * alignX);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (i > line.begin) x += item.kern;
      // Spaces leave no glyph but still move x.
      if (!IsSpace(item.codePoint)) {
        result.glyphs.push_back({item.glyph, {x, baseline}, *item.color, item.bold});
      }
      x += item.advance;
    }
  }
  return result;
}

}  // namespace qr

/*
 * Lays out a label at the canvas's pixel scale, caches the result and draws its glyphs as textured
 * quads. PrepareDraw runs LayoutAt, which rebuilds the runs, the font size and the layout when its
 * key differs from the last one. Draw is const and only reads what that left behind, so
 * PrepareDraw has to come first. Sizes are canvas units until SettingsAt turns them into pixels,
 * and the layout stays in pixels until DrawGlyphs places it. Setters that affect the layout raise
 * the revision in the key, which makes the next LayoutAt start over.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace qr {

void Text::SetText(std::string value) {
  // No Touch() is needed, as the key holds the text itself.
  _text = std::move(value);
}
void Text::SetFont(Font* font) {
  _font = font;
  Touch();
}
void Text::SetFontSize(float value) {
  _fontSize = std::max(value, 1.0f);
  Touch();
}
void Text::SetAlignment(TextAnchor value) {
  _alignment = value;
  Touch();
}
void Text::SetHorizontalOverflow(HorizontalOverflow value) {
  _horizontal = value;
  Touch();
}
void Text::SetVerticalOverflow(VerticalOverflow value) {
  _vertical = value;
  Touch();
}
void Text::SetLineSpacing(float value) {
  _lineSpacing = value;
  Touch();
}
void Text::SetRichTextEnabled(bool value) {
  _richText = value;
  Touch();
}
void Text::SetBold(bool value) {
  _bold = value;
  Touch();
}
void Text::SetBestFit(bool enabled, float minSize, float maxSize) {
  _bestFit = enabled;
  _minSize = std::max(minSize, 1.0f);
  _maxSize = std::max(maxSize, _minSize);
  Touch();
}
void Text::SetShadow(const glm::vec4& color, const glm::vec2& offset) {
  _shadowColor = color;
  _shadowOffset = offset;
}

Font* Text::GetFont() const {
  if (_font) return _font;
  return FontLibrary::Of(GetEngine()).DefaultFont();
}

TextLayoutSettings Text::SettingsAt(float size, float pixelsPerUnit,
                                    const glm::vec2& boxUnits) const {
  TextLayoutSettings settings;
  // A size of 28 at 1.5 pixels per unit gives 42. The result is a whole number of at least 1.
  settings.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
  settings.alignment = _alignment;
  settings.wrap = _horizontal == HorizontalOverflow::Wrap;
  settings.truncate = _vertical == VerticalOverflow::Truncate;
  settings.lineSpacing = _lineSpacing;
  settings.box = boxUnits * pixelsPerUnit;
  settings.bold = _bold;
  return settings;
}

const TextLayoutResult& Text::Layout() {
  const Canvas* canvas = rectTransform().GetCanvas();
  return LayoutAt(canvas ? canvas->ScaleFactor() : 1.0f);
}

float Text::ScaledSize(Font& font, float scale, float pixelsPerUnit, const glm::vec2& box) const {
  const float target = _fontSize * scale;
  // The text scale only enlarges here: at 1 or below the label keeps its own size.
  if (target <= _fontSize) return _fontSize;
  const glm::vec2 room = box * pixelsPerUnit + glm::vec2(0.01f);
  const auto measure = [&](float size) {
    return TextLayout::Layout(font, _runs, SettingsAt(size, pixelsPerUnit, box)).size;
  };
  // Wrapping breaks a word longer than the line between its letters; growing must not be what
  // makes a word break ("ANSWE" / "R"). The words, each with its run's style.
  std::vector<RichTextRun> words;
  if (_horizontal == HorizontalOverflow::Wrap) {
    for (const RichTextRun& run : _runs) {
      size_t start = 0;
      while (start <= run.text.size()) {
        const size_t end = std::min(run.text.find_first_of(" \n", start), run.text.size());
        // Two spaces in a row give an empty piece, which is skipped. The colour is left out since
        // it has no bearing on the width.
        if (end > start) words.push_back({run.text.substr(start, end - start), {}, run.bold});
        start = end + 1;
      }
    }
  }
  const auto wordsFit = [&](float size) {
    TextLayoutSettings one = SettingsAt(size, pixelsPerUnit, box);
    // Without wrapping, the measured width is that of the whole word instead of its broken pieces.
    one.wrap = false;
    for (const RichTextRun& word : words) {
      if (TextLayout::Layout(font, {word}, one).size.x > room.x) return false;
    }
    return true;
  };
  const glm::vec2 designed = measure(_fontSize);
  // A text that already spills out of its box's height at its own size keeps it: its box is no
  // guide to how far it may grow. One that may overflow sideways and does is free sideways.
  if (designed.y > room.y) return _fontSize;
  const bool limitWidth = _horizontal == HorizontalOverflow::Wrap || designed.x <= room.x;
  // A word too wide even at the designed size breaks anyway, so it must not hold back the growth.
  const bool keepWords = !words.empty() && wordsFit(_fontSize);
  const auto fits = [&](float size) {
    const glm::vec2 laid = measure(size);
    return (!limitWidth || laid.x <= room.x) && laid.y <= room.y && (!keepWords || wordsFit(size));
  };
  if (fits(target)) return target;
  // The largest whole step above the designed size that still fits.
  int low = 1;
  // Covers the steps strictly between the two sizes: from 28 to 42, high is 13, for 29 to 41, as
  // the target itself has just failed. If none fits, best stays 0 and the size stays 28.
  int high = static_cast<int>(std::ceil(target - _fontSize)) - 1;
  int best = 0;
  while (low <= high) {
    const int mid = (low + high) / 2;
    if (fits(_fontSize + static_cast<float>(mid))) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return _fontSize + static_cast<float>(best);
}

const TextLayoutResult& Text::LayoutAt(float pixelsPerUnit) {
  Font* font = GetFont();
  const glm::vec2 box = rectTransform().Rect().Size();
  const float scale = FontLibrary::Of(GetEngine()).TextScale();
  LayoutKey key{_text, font, box, pixelsPerUnit, scale, _revision};
  // The key starts with revision -1 while _revision starts at 0, so the first call does not match
  // and does the work.
  if (key == _key) return _layout;
  _key = std::move(key);
  _layout = {};
  // ScaledSize reads _runs, so they must be parsed before the size is chosen.
  _runs = _richText ? RichText::Parse(_text) : std::vector<RichTextRun>{{_text, {}, false}};
  _resolvedSize = _fontSize;
  if (!font) {
    _pixelSize = 0;
    return _layout;
  }
  if (_bestFit) {
    // The largest whole size that fits; the smallest when none does.
    int low = static_cast<int>(std::ceil(_minSize));
    // With sizes 10 to 60 and a text scale of 1.5 the search runs from 10 to 90. Halving the range
    // relies on smaller sizes fitting whenever a larger one does.
    int high = static_cast<int>(std::floor(_maxSize * scale));
    int best = low;
    while (low <= high) {
      const int mid = (low + high) / 2;
      if (TextLayout::Layout(*font, _runs, SettingsAt(static_cast<float>(mid), pixelsPerUnit, box))
              .fits) {
        best = mid;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    _resolvedSize = static_cast<float>(best);
  } else {
    _resolvedSize = ScaledSize(*font, scale, pixelsPerUnit, box);
  }
  const TextLayoutSettings settings = SettingsAt(_resolvedSize, pixelsPerUnit, box);
  _pixelSize = settings.pixelSize;
  _layout = TextLayout::Layout(*font, _runs, settings);
  return _layout;
}

float Text::ResolvedFontSize() {
  (void)Layout();
  return _resolvedSize;
}

glm::vec2 Text::PreferredSize() {
  Font* font = GetFont();
  if (!font) return {0.0f, 0.0f};
  const Canvas* canvas = rectTransform().GetCanvas();
  const float ppu = canvas ? canvas->ScaleFactor() : 1.0f;
  const float scale = FontLibrary::Of(GetEngine()).TextScale();
  // A box of a million units acts as no limit, so the measure is not cut short by truncation.
  // Dividing by ppu below turns the pixels back into canvas units.
  TextLayoutSettings settings = SettingsAt(_fontSize * scale, ppu, {1e6f, 1e6f});
  settings.wrap = false;
  const auto runs =
      _richText ? RichText::Parse(_text) : std::vector<RichTextRun>{{_text, {}, false}};
  return TextLayout::Layout(*font, runs, settings).size / ppu;
}

void Text::PrepareDraw(float pixelsPerUnit) {
  const TextLayoutResult& layout = LayoutAt(pixelsPerUnit);
  Font* font = GetFont();
  if (!font) return;
  const GlyphAtlas* atlas = nullptr;
  for (const LaidOutGlyph& g : layout.glyphs)
    (void)font->Glyph(g.glyph, _pixelSize, g.bold, atlas);
}

void Text::Draw(UiDrawContext& context) const {
  if (_layout.glyphs.empty()) return;
  glm::vec4 color = DrawColor();
  color.a *= context.Alpha();
  if (color.a <= 0.0f) return;
  if (_shadowColor.a > 0.0f) {
    glm::vec4 shadow = _shadowColor;
    shadow.a *= color.a;
    // Four taps half a pixel apart at a quarter strength each read as a slightly soft shadow.
    const float half = 0.5f / std::max(context.PixelsPerUnit(), 1e-6f);
    const glm::vec2 taps[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
    glm::vec4 tap = shadow;
    // Layered blending compounds: four taps of alpha t cover 1 - (1 - t)^4, and this t makes that
    // equal shadow.a. For 0.5 a tap is about 0.16; a plain quarter, 0.125, would only reach about
    // 0.41.
    tap.a = 1.0f - std::pow(1.0f - shadow.a, 0.25f);
    for (const glm::vec2& t : taps)
      DrawGlyphs(context, tap, _shadowOffset + t, true);
  }
  DrawGlyphs(context, color, {0.0f, 0.0f}, false);
}

void Text::DrawGlyphs(UiDrawContext& context, const glm::vec4& baseColor, const glm::vec2& shift,
                      bool useOwnColorOnly) const {
  // The font the layout was made with, since the glyphs in _layout were resolved against it.
  Font* font = _key.font;
  if (!font) return;
  const float ppu = std::max(context.PixelsPerUnit(), 1e-6f);
  const UiRect& rect = context.Rect();
  // The box's top left in element space; glyph offsets are pixels from there (y down).
  const glm::vec2 origin{rect.min.x + shift.x, rect.max.y + shift.y};
  // Rounding to whole pixels would swallow the half-pixel offsets of the shadow taps, so only the
  // unshifted text snaps.
  const bool snap = context.IsPixelAligned() && shift == glm::vec2(0.0f);
  const glm::vec2 screenOrigin = context.ToScreenPoint(origin);
  for (const LaidOutGlyph& g : _layout.glyphs) {
    const GlyphAtlas* atlas = nullptr;
    const AtlasGlyph* placed = font->Glyph(g.glyph, _pixelSize, g.bold, atlas);
    if (!placed || placed->size.x == 0 || !atlas) continue;
    glm::vec4 color = baseColor;
    // The shadow keeps its one colour. For the text itself, markup replaces the colour but still
    // fades with the label's alpha.
    if (!useOwnColorOnly && g.color) {
      color = *g.color;
      color.a *= baseColor.a;
    }
    const glm::vec2 atlasSize = atlas->Size();
    const glm::vec2 uvMin = glm::vec2(placed->position) / atlasSize;
    const glm::vec2 uvMax = glm::vec2(placed->position + placed->size) / atlasSize;
    // Top-left of the glyph's bitmap in pixels from the box's top left.
    const glm::vec2 offset{g.pen.x + static_cast<float>(placed->bearing.x),
                           g.pen.y - static_cast<float>(placed->bearing.y)};
    if (snap) {
      // With the corner on a whole pixel and the quad as large as the bitmap, one texel covers one
      // pixel and the glyph stays sharp.
      const glm::vec2 topLeft = glm::round(screenOrigin + offset);
      context.ScreenQuad(&atlas->GetTexture(), topLeft, topLeft + glm::vec2(placed->size), uvMin,
                         uvMax, color, true);
    } else {
      // Offsets run down while element space runs up: at ppu 2, an offset.y of 10 and a height of
      // 16 put the top 5 units and the bottom 13 units below the origin.
      const glm::vec2 min{origin.x + offset.x / ppu,
                          origin.y - (offset.y + static_cast<float>(placed->size.y)) / ppu};
      const glm::vec2 max{origin.x + (offset.x + static_cast<float>(placed->size.x)) / ppu,
                          origin.y - offset.y / ppu};
      context.Quad(&atlas->GetTexture(), min, max, uvMin, uvMax, color, true);
    }
  }
}

}  // namespace qr

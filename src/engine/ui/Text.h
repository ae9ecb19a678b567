#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace qr {

class Font;

// A label. Sizes are canvas units; glyphs are rasterised at the canvas's real pixel size (font
// size x canvas scale, rounded), so text stays crisp on any screen. With rich text on, the
// markup of RichText applies. Best fit picks the largest whole size from minSize to maxSize at
// which the text fits its rectangle.
//
// The player's text size (FontLibrary::TextScale) enlarges every text, and its box still wins:
// best fit searches up to maxSize x scale and may still shrink to minSize; any other text takes
// the largest size from its own up to its own x scale that stays inside its box (free sideways
// when it may overflow sideways and already does), and keeps its own size when it spills out of
// its box's height even at that size.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Overflow, Truncate };

  [[nodiscard]] const std::string& GetText() const { return _text; }
  void SetText(std::string value);
  // Null uses the FontLibrary's default font.
  [[nodiscard]] Font* GetFont() const;
  void SetFont(Font* font);
  [[nodiscard]] float FontSize() const { return _fontSize; }
  void SetFontSize(float value);
  [[nodiscard]] TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor value);
  [[nodiscard]] HorizontalOverflow GetHorizontalOverflow() const { return _horizontal; }
  void SetHorizontalOverflow(HorizontalOverflow value);
  [[nodiscard]] VerticalOverflow GetVerticalOverflow() const { return _vertical; }
  void SetVerticalOverflow(VerticalOverflow value);
  [[nodiscard]] float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float value);
  [[nodiscard]] bool RichTextEnabled() const { return _richText; }
  void SetRichTextEnabled(bool value);
  [[nodiscard]] bool Bold() const { return _bold; }
  void SetBold(bool value);
  [[nodiscard]] bool BestFit() const { return _bestFit; }
  void SetBestFit(bool enabled, float minSize = 10.0f, float maxSize = 60.0f);

  // A drop shadow drawn under the glyphs, offset in canvas units (y up); softened by drawing it
  // at a few sub-pixel offsets. Alpha 0 turns it off.
  void SetShadow(const glm::vec4& color, const glm::vec2& offset = {0.0f, -3.0f});
  [[nodiscard]] const glm::vec4& ShadowColor() const { return _shadowColor; }

  // The layout for the current rectangle at the canvas scale (the canvas this text is on, or 1
  // outside a canvas); recomputed only when something it depends on changed.
  [[nodiscard]] const TextLayoutResult& Layout();
  [[nodiscard]] const TextLayoutResult& LayoutAt(float pixelsPerUnit);
  // The font size used after best fit, canvas units.
  [[nodiscard]] float ResolvedFontSize();
  // Size the text takes without wrapping at its own size times the text scale, canvas units.
  [[nodiscard]] glm::vec2 PreferredSize();

  void PrepareDraw(float pixelsPerUnit) override;
  void Draw(UiDrawContext& context) const override;

 private:
  struct LayoutKey {
    std::string text;
    Font* font = nullptr;
    glm::vec2 box{0.0f};
    float pixelsPerUnit = 0.0f;
    float textScale = 0.0f;
    int revision = -1;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
  };
  [[nodiscard]] TextLayoutSettings SettingsAt(float size, float pixelsPerUnit,
                                              const glm::vec2& boxUnits) const;
  void Touch() { ++_revision; }
  // The size a text without best fit takes at `scale`.
  [[nodiscard]] float ScaledSize(Font& font, float scale, float pixelsPerUnit,
                                 const glm::vec2& box) const;
  void DrawGlyphs(UiDrawContext& context, const glm::vec4& baseColor, const glm::vec2& shift,
                  bool useOwnColorOnly) const;

  std::string _text;
  Font* _font = nullptr;  // owned by the FontLibrary service, which outlives scene objects
  float _fontSize = 28.0f;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalOverflow _horizontal = HorizontalOverflow::Wrap;
  VerticalOverflow _vertical = VerticalOverflow::Overflow;
  float _lineSpacing = 1.0f;
  bool _richText = true;
  bool _bold = false;
  bool _bestFit = false;
  float _minSize = 10.0f;
  float _maxSize = 60.0f;
  glm::vec4 _shadowColor{0.0f};
  glm::vec2 _shadowOffset{0.0f, -3.0f};

  int _revision = 0;
  LayoutKey _key;
  TextLayoutResult _layout;
  std::vector<RichTextRun> _runs;
  float _resolvedSize = 0.0f;
  int _pixelSize = 0;
};

}  // namespace qr

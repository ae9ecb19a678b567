#pragma once

#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"

namespace qr {

// A sprite or a plain colour filling the element's rectangle, tinted by the colour.
//   Simple  the sprite stretched over the rectangle (or fitted, with preserveAspect);
//   Sliced  9-slice: the sprite's border keeps its size, the rest stretches (falls back to
//           Simple for a sprite without a border);
//   Filled  a part of the sprite: horizontal or vertical from one side, or radial 360 from a
//           start side, `fillAmount` 0..1.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the side
  // at whose middle the sweep begins.
  enum class FillOrigin { Left, Right, Bottom, Top };

  [[nodiscard]] const Sprite& GetSprite() const { return _sprite; }
  // Warns once per picture when the sprite's texture never loaded.
  void SetSprite(Sprite sprite);
  [[nodiscard]] Type GetType() const { return _type; }
  void SetType(Type value) { _type = value; }
  [[nodiscard]] FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod value) { _fillMethod = value; }
  [[nodiscard]] FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin value) { _fillOrigin = value; }
  [[nodiscard]] bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool value) { _fillClockwise = value; }
  // 0..1 (clamped).
  [[nodiscard]] float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float value);
  [[nodiscard]] bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value) { _preserveAspect = value; }
  // Scales the sprite's pixels per unit for Sliced: 2 draws the border half as wide.
  [[nodiscard]] float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float value) { _pixelsPerUnitMultiplier = value; }

  // Sizes the rectangle to the sprite's pixels over its pixels per unit.
  void SetNativeSize();

  // The rectangle the picture covers inside `rect`, after preserveAspect (pivot-anchored).
  [[nodiscard]] UiRect DrawRect(const UiRect& rect) const;

  void Draw(UiDrawContext& context) const override;

 private:
  void DrawSimple(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;
  void DrawSliced(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;
  void DrawLinearFill(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;
  void DrawRadialFill(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;

  Sprite _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Left;
  bool _fillClockwise = true;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
  float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace qr

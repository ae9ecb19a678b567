/*
 * Draws a sprite into the element's rectangle as a plain quad, as nine slices or as a partial
 * fill. Draw works out the final colour and the fitted rectangle, then passes both to the helper
 * for the image type, which emits quads or triangles into the draw context. Rectangles have y up
 * while texture rows run down, so the helpers pair the top of the rectangle with uvMin.y.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace qr {

namespace {

// Texture coordinate of a point of `rect` for a sprite spanning it (y up in the rectangle,
// rows down in the texture).
glm::vec2 UvAt(const Sprite& sprite, const UiRect& rect, const glm::vec2& p) {
  // The lower bound on the size avoids a division by zero for a flat rectangle.
  const glm::vec2 t = (p - rect.min) / glm::max(rect.Size(), glm::vec2(1e-6f));
  // Only v is flipped: with uv from 0 to 1, a point a quarter of the way up gets v 0.75.
  return {sprite.uvMin.x + (sprite.uvMax.x - sprite.uvMin.x) * t.x,
          sprite.uvMax.y - (sprite.uvMax.y - sprite.uvMin.y) * t.y};
}

// Where a ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the
// rectangle.
glm::vec2 RectEdgePoint(const UiRect& rect, float angle) {
  const glm::vec2 c = rect.Center();
  const glm::vec2 half = rect.Size() * 0.5f;
  const glm::vec2 dir{std::cos(angle), std::sin(angle)};
  // The nearer side ends the ray. With half sizes 50 and 20 at 45 degrees, ty is about 28 and tx
  // about 71, so the point is (20, 20) from the centre. A ray parallel to a side gets a huge
  // distance instead of a division by zero.
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
  return c + dir * std::min(tx, ty);
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
  if (sprite.texture) sprite.texture->WarnIfShownUnloaded("image \"" + gameObject().Name() + "\"");
  _sprite = std::move(sprite);
}

void Image::SetFillAmount(float value) {
  // The radial fill relies on this range: its sweep never exceeds one full turn.
  _fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!_sprite) return;
  RectTransform& rect = rectTransform();
  // Pixels become canvas units here: 200 pixels at 100 pixels per unit give 2.
  const glm::vec2 size = _sprite.PixelSize() / std::max(_sprite.pixelsPerUnit, 1e-6f);
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(size);
}

UiRect Image::DrawRect(const UiRect& rect) const {
  if (!_preserveAspect || !_sprite) return rect;
  const glm::vec2 spriteSize = _sprite.PixelSize();
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) return rect;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  const glm::vec2 size = rect.Size();
  glm::vec2 fitted = size;
  // A rectangle wider than the sprite keeps its height and loses width; otherwise the height
  // shrinks. A square sprite in 200 x 100 is fitted to 100 x 100.
  if (size.x / std::max(size.y, 1e-6f) > spriteAspect) {
    fitted.x = size.y * spriteAspect;
  } else {
    fitted.y = size.x / spriteAspect;
  }
  // The spare room is shared out around the pivot, which sits at the element's local origin.
  const glm::vec2 pivot = -rect.min / glm::max(size, glm::vec2(1e-6f));
  // For x from -100 to 100 the pivot is 0.5, so 100 spare units put the fitted left edge at -50.
  // With the pivot at the left edge the image stays against that edge.
  const glm::vec2 min = rect.min + (size - fitted) * pivot;
  return {min, min + fitted};
}

void Image::Draw(UiDrawContext& context) const {
  glm::vec4 color = DrawColor();
  color.a *= context.Alpha();
  if (color.a <= 0.0f) return;
  const UiRect rect = DrawRect(context.Rect());
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
  switch (_type) {
    case Type::Simple:
      DrawSimple(context, rect, color);
      break;
    case Type::Sliced:
      if (_sprite.HasBorder()) {
        DrawSliced(context, rect, color);
      } else {
        DrawSimple(context, rect, color);
      }
      break;
    case Type::Filled:
      // An empty fill must stop here, since the radial fill divides by its sweep.
      if (_fillAmount <= 0.0f) return;
      if (_fillMethod == FillMethod::Radial360) {
        DrawRadialFill(context, rect, color);
      } else {
        DrawLinearFill(context, rect, color);
      }
      break;
  }
}

void Image::DrawSimple(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const {
  context.Quad(_sprite.texture.get(), rect.min, rect.max, _sprite.uvMin, _sprite.uvMax, color);
}

void Image::DrawSliced(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const {
  // A larger multiplier gives thinner borders: 20 pixels at 100 per unit and multiplier 2 become
  // 0.1 units.
  const float ppu = std::max(_sprite.pixelsPerUnit * _pixelsPerUnitMultiplier, 1e-6f);
  // Border widths in canvas units (left, bottom, right, top), shrunk together when the
  // rectangle is smaller than the two borders, as a small pill still looks round.
  glm::vec4 b = _sprite.border / ppu;
  const glm::vec2 size = rect.Size();
  // Each axis shrinks on its own. Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20
  // each, leaving no middle column.
  const float fitX = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
  const float fitY = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
  b.x *= fitX;
  b.z *= fitX;
  b.y *= fitY;
  b.w *= fitY;

  const glm::vec2 texSize{static_cast<float>(_sprite.texture->Width()),
                          static_cast<float>(_sprite.texture->Height())};
  // The low corner pairs left with top and the high one right with bottom, as v starts at the top
  // row. These use the unshrunk border, so squeezed corners still show their whole artwork.
  const glm::vec2 uvBorderLow = glm::vec2(_sprite.border.x, _sprite.border.w) / texSize;
  const glm::vec2 uvBorderHigh = glm::vec2(_sprite.border.z, _sprite.border.y) / texSize;

  // Columns left to right and rows top to bottom, in rectangle space and in texture space.
  const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
  // The y values fall while the v values rise, so one row index names the same band in both.
  const float ys[4] = {rect.max.y, rect.max.y - b.w, rect.min.y + b.y, rect.min.y};
  const float us[4] = {_sprite.uvMin.x, _sprite.uvMin.x + uvBorderLow.x,
                       _sprite.uvMax.x - uvBorderHigh.x, _sprite.uvMax.x};
  const float vs[4] = {_sprite.uvMin.y, _sprite.uvMin.y + uvBorderLow.y,
                       _sprite.uvMax.y - uvBorderHigh.y, _sprite.uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] - xs[col] <= 0.0f || ys[row] - ys[row + 1] <= 0.0f) continue;
      context.Quad(_sprite.texture.get(), {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]},
                   {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
    }
  }
}

void Image::DrawLinearFill(UiDrawContext& context, const UiRect& rect,
                           const glm::vec4& color) const {
  UiRect part = rect;
  const float f = _fillAmount;
  if (_fillMethod == FillMethod::Horizontal) {
    if (_fillOrigin == FillOrigin::Right) {
      // The edge opposite the origin moves: for x from 0 to 200 and a fill of 0.25, the part
      // starts at 150.
      part.min.x = rect.max.x - rect.Width() * f;
    } else {
      part.max.x = rect.min.x + rect.Width() * f;
    }
  } else {
    if (_fillOrigin == FillOrigin::Top) {
      part.min.y = rect.max.y - rect.Height() * f;
    } else {
      part.max.y = rect.min.y + rect.Height() * f;
    }
  }
  // Coordinates are taken against the full rectangle, so the fill uncovers the sprite instead of
  // squeezing it.
  const glm::vec2 uvTopLeft = UvAt(_sprite, rect, {part.min.x, part.max.y});
  const glm::vec2 uvBottomRight = UvAt(_sprite, rect, {part.max.x, part.min.y});
  context.Quad(_sprite.texture.get(), part.min, part.max, uvTopLeft, uvBottomRight, color);
}

void Image::DrawRadialFill(UiDrawContext& context, const UiRect& rect,
                           const glm::vec4& color) const {
  constexpr float kPi = std::numbers::pi_v<float>;
  float start = 0.0f;
  switch (_fillOrigin) {
    case FillOrigin::Right:
      start = 0.0f;
      break;
    case FillOrigin::Top:
      start = kPi * 0.5f;
      break;
    case FillOrigin::Left:
      start = kPi;
      break;
    case FillOrigin::Bottom:
      start = kPi * 1.5f;
      break;
  }
  // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the top runs
  // from 90 to 0 degrees.
  const float sweep = _fillAmount * 2.0f * kPi * (_fillClockwise ? -1.0f : 1.0f);
  // The boundary points of the swept part: the start and end rays plus every corner passed, so
  // the fan follows the rectangle's outline exactly.
  std::vector<float> angles{start};
  const float corners[4] = {std::atan2(rect.Height(), rect.Width()),
                            kPi - std::atan2(rect.Height(), rect.Width()),
                            kPi + std::atan2(rect.Height(), rect.Width()),
                            2.0f * kPi - std::atan2(rect.Height(), rect.Width())};
  std::vector<float> passed;
  // The sweep can leave the 0 to 360 range on either side. From the bottom, a full
  // counter-clockwise turn runs from 270 to 630 degrees and meets three corners one turn later.
  for (int turn = -1; turn <= 1; ++turn) {
    for (float corner : corners) {
      const float a = corner + static_cast<float>(turn) * 2.0f * kPi;
      // Dividing by the signed sweep gives the fraction travelled in either direction. A square's
      // corner at 45 degrees gives 0.5 on a sweep from 90 to 0. Strict bounds leave out corners
      // that coincide with the start or end ray, which are added separately.
      const float t = (a - start) / sweep;
      if (t > 0.0f && t < 1.0f) passed.push_back(t);
    }
  }
  // Corners were gathered by rising angle, but a clockwise sweep meets them in falling order;
  // sorting by fraction restores the path order.
  std::sort(passed.begin(), passed.end());
  for (float t : passed)
    angles.push_back(start + sweep * t);
  angles.push_back(start + sweep);

  const glm::vec2 center = rect.Center();
  std::vector<Vertex2D> vertices;
  vertices.reserve((angles.size() - 1) * 3);
  const Vertex2D hub{center, UvAt(_sprite, rect, center), color};
  // Each neighbouring pair of angles makes one triangle with the hub. The square's quarter has
  // angles 90, 45 and 0, hence two triangles and six vertices.
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const glm::vec2 a = RectEdgePoint(rect, angles[i]);
    const glm::vec2 b = RectEdgePoint(rect, angles[i + 1]);
    vertices.push_back(hub);
    vertices.push_back({a, UvAt(_sprite, rect, a), color});
    vertices.push_back({b, UvAt(_sprite, rect, b), color});
  }
  context.Triangles(_sprite.texture.get(), vertices.data(), static_cast<uint32_t>(vertices.size()));
}

}  // namespace qr

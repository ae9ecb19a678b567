/*
 * Draws a cartoon face into a pixel buffer and wraps it in a texture. Paint picks the eyes by
 * style and the mouth by mood; the shapes come down to ellipses, and these to single pixels
 * through Put. There is no blending, so the drawing order matters: a later shape covers an earlier
 * one, as a pupil covers the white of its eye.
 */
#include "contestants/CharacterFacePainter.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace qr {

namespace {

struct FacePixels {
  // Starts with zero alpha, so whatever is never painted stays transparent.
  std::vector<uint8_t> rgba =
      std::vector<uint8_t>(CharacterFacePainter::kSize * CharacterFacePainter::kSize * 4, 0);

  void Put(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    constexpr int size = CharacterFacePainter::kSize;
    // Shapes may reach over the edge; the part outside is dropped instead of wrapping into the
    // next row.
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    uint8_t* pixel = &rgba[static_cast<size_t>((y * size + x) * 4)];
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = 255;
  }
  // Ellipse centred at (cx, cy) with radii (rx, ry); rows grow downward.
  void Ellipse(float cx, float cy, float rx, float ry, uint8_t r, uint8_t g, uint8_t b) {
    // The box is one pixel wider on each side, since the casts cut off fractions; the test inside
    // decides which pixels belong.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
      for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
        // Measures from the pixel's centre, hence the half, and in units of the radius, so the
        // edge lies at distance 1.
        const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
        const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1.0f) Put(x, y, r, g, b);
      }
    }
  }
  // A thick arc of the circle (cx, cy, radius) between two angles (radians, 0 = right, growing
  // downward on screen).
  void Arc(float cx, float cy, float radius, float from, float to, float thickness) {
    // The arc is a row of 49 overlapping discs. The smile, radius 12 over 0.7 pi, is about 26
    // pixels long, so the discs sit some 0.55 pixels apart and leave no gaps.
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) {
      const float a = from + (to - from) * static_cast<float>(i) / kSteps;
      Ellipse(cx + radius * std::cos(a), cy + radius * std::sin(a), thickness, thickness, 40, 25,
              30);
    }
  }
  void Line(float x0, float y0, float x1, float y1, float thickness) {
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      Ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness, thickness, 40, 25, 30);
    }
  }
};

constexpr float kPi = 3.14159265f;

void PaintEye(FacePixels& c, EyeStyle style, float x, float y) {
  switch (style) {
    case EyeStyle::Round:
      c.Ellipse(x, y, 7, 7, 255, 255, 255);
      c.Ellipse(x, y + 1, 4, 4, 30, 30, 40);
      break;
    case EyeStyle::Oval:
      c.Ellipse(x, y, 4, 8, 30, 30, 40);
      c.Ellipse(x - 1, y - 3, 1.5f, 2, 255, 255, 255);
      break;
    case EyeStyle::Lashes:
      c.Ellipse(x, y, 6, 6, 30, 30, 40);
      c.Line(x - 6, y - 5, x - 9, y - 9, 1);
      c.Line(x, y - 6, x, y - 10, 1);
      c.Line(x + 6, y - 5, x + 9, y - 9, 1);
      break;
    case EyeStyle::Sleepy:
      c.Ellipse(x, y, 7, 4, 255, 255, 255);
      c.Ellipse(x, y + 1, 3, 3, 30, 30, 40);
      c.Line(x - 7, y - 2, x + 7, y - 2, 1.2f);
      break;
    case EyeStyle::Big:
      c.Ellipse(x, y, 9, 10, 255, 255, 255);
      c.Ellipse(x + 1, y + 1, 6, 7, 40, 90, 160);
      c.Ellipse(x + 1, y + 1, 3, 3, 20, 20, 30);
      c.Ellipse(x - 2, y - 3, 2, 2, 255, 255, 255);
      break;
    case EyeStyle::Dots:
      c.Ellipse(x, y, 3, 3, 30, 30, 40);
      break;
    case EyeStyle::Cyclops:  // drawn once, in the middle (see Paint)
      c.Ellipse(x, y, 11, 11, 255, 255, 255);
      c.Ellipse(x, y + 1, 6, 6, 60, 150, 60);
      c.Ellipse(x, y + 1, 3, 3, 20, 20, 30);
      break;
    case EyeStyle::Visor:  // a band across both eyes (see Paint)
      break;
    case EyeStyle::Stars:
      c.Line(x - 6, y, x + 6, y, 1.3f);
      c.Line(x, y - 6, x, y + 6, 1.3f);
      c.Line(x - 4, y - 4, x + 4, y + 4, 1.0f);
      c.Line(x - 4, y + 4, x + 4, y - 4, 1.0f);
      break;
  }
}

}  // namespace

std::shared_ptr<Texture> CharacterFacePainter::Paint(std::string name, EyeStyle eyes, bool happy) {
  FacePixels c;
  constexpr float kEyeY = 24.0f;
  if (eyes == EyeStyle::Cyclops) {
    // Column 32 is midway between the two-eyed columns 20 and 44.
    PaintEye(c, eyes, 32, kEyeY);
  } else if (eyes == EyeStyle::Visor) {
    for (int y = 18; y < 30; ++y) {
      for (int x = 8; x < 56; ++x)
        c.Put(x, y, 30, 200, 230);
    }
    // Every second column gets a bright pixel, a dotted glint across the band drawn just before.
    for (int x = 12; x < 52; x += 2)
      c.Put(x, 20, 230, 250, 255);
  } else {
    PaintEye(c, eyes, 20, kEyeY);
    PaintEye(c, eyes, 44, kEyeY);
  }
  if (happy) {
    // The lower half of a circle: a smile, with a little pink tongue.
    c.Arc(32, 36, 12, 0.15f * kPi, 0.85f * kPi, 1.8f);
    c.Ellipse(32, 47, 4, 2, 235, 110, 130);
  } else {
    // The upper half of a circle: a frown, and brows slanting up toward the middle.
    c.Arc(32, 54, 10, 1.2f * kPi, 1.8f * kPi, 1.8f);
    if (eyes != EyeStyle::Visor && eyes != EyeStyle::Cyclops) {
      c.Line(12, 12, 26, 8, 1.3f);
      c.Line(38, 8, 52, 12, 1.3f);
    } else {
      // A single straight brow for the styles that have no separate left and right eye.
      c.Line(22, 8, 42, 8, 1.3f);
    }
  }
  return std::make_shared<Texture>(std::move(name), kSize, kSize, std::move(c.rgba));
}

}  // namespace qr

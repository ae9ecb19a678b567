#include "match/StageAnswerMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace qr {

namespace {

constexpr float kSqrt3 = 1.7320508f;

// Coverage of a pixel whose centre is `d` pixels outside an edge (negative inside).
float Coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Signed distances, negative inside, `p` in pixels from the centre with y up.
float Circle(glm::vec2 p, float radius) {
  return glm::length(p) - radius;
}

float RoundedBox(glm::vec2 p, float half, float radius) {
  const glm::vec2 q = glm::abs(p) - glm::vec2(half - radius);
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// An equilateral triangle, point up, of half side `r`, centred on its centroid.
float Triangle(glm::vec2 p, float r) {
  p.x = std::abs(p.x) - r;
  p.y = p.y + r / kSqrt3;
  if (p.x + kSqrt3 * p.y > 0.0f) p = glm::vec2(p.x - kSqrt3 * p.y, -kSqrt3 * p.x - p.y) * 0.5f;
  p.x -= std::clamp(p.x, -2.0f * r, 0.0f);
  return -glm::length(p) * (p.y < 0.0f ? -1.0f : 1.0f);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// RGBA straight alpha, rows top down.
struct Canvas {
  int size;
  std::vector<float> rgba;

  explicit Canvas(int s) : size(s), rgba(static_cast<size_t>(s * s) * 4, 0.0f) {}

  // Lays `color` over every pixel by the coverage `cover(p)` gives (p in pixels from the centre,
  // y up).
  void Paint(const glm::vec3& color, const std::function<float(glm::vec2)>& cover) {
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const glm::vec2 p{static_cast<float>(x) + 0.5f - half, half - static_cast<float>(y) - 0.5f};
        Over(x, y, color, cover(p));
      }
    }
  }

  void Over(int x, int y, const glm::vec3& color, float a) {
    if (a <= 0.0f || x < 0 || y < 0 || x >= size || y >= size) return;
    float* px = &rgba[static_cast<size_t>(y * size + x) * 4];
    const float outA = a + px[3] * (1.0f - a);
    for (int c = 0; c < 3; ++c) {
      px[c] = (color[c] * a + px[c] * px[3] * (1.0f - a)) / outA;
    }
    px[3] = outA;
  }

  [[nodiscard]] std::shared_ptr<Texture> Make(std::string name) const {
    std::vector<uint8_t> bytes(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i) {
      bytes[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
    }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(bytes));
  }
};

glm::vec3 Ink() {
  return glm::vec3(StageAnswerMarks::kInk[0], StageAnswerMarks::kInk[1],
                   StageAnswerMarks::kInk[2]) /
         255.0f;
}

constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};

// The letter's glyph, its ink box centred on `centre` (pixels from the centre, y up).
void DrawLetter(Canvas& canvas, Font& font, char letter, int pixelSize, glm::vec2 centre) {
  const FontGlyph glyph = font.Resolve(static_cast<char32_t>(letter));
  if (glyph.face >= font.Faces().size()) return;
  GlyphBitmap bitmap;
  if (!font.Faces()[glyph.face]->Rasterize(glyph.index, pixelSize, false, bitmap)) return;
  const float half = static_cast<float>(canvas.size) * 0.5f;
  const int left = static_cast<int>(std::lround(half + centre.x - bitmap.width * 0.5f));
  const int top = static_cast<int>(std::lround(half - centre.y - bitmap.height * 0.5f));
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const float a = bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)] / 255.0f;
      canvas.Over(left + x, top + y, kWhite, a);
    }
  }
}

}  // namespace

char StageAnswerMarks::Letter(int slot) {
  return slot >= 0 && slot < kSlots ? kLetters[static_cast<size_t>(slot)] : '?';
}

StageAnswerMarks::Shape StageAnswerMarks::ShapeOf(int slot) {
  return slot >= 0 && slot < kSlots ? kShapes[static_cast<size_t>(slot)] : Shape::Circle;
}

const char* StageAnswerMarks::ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Triangle:
      return "Triangle";
    case Shape::Circle:
      return "Circle";
    case Shape::Square:
      return "Square";
    case Shape::Diamond:
      return "Diamond";
  }
  return "Circle";
}

std::string StageAnswerMarks::BadgeName(int slot) {
  return std::string("T_AnswerMark_") + Letter(slot) + "_" + ShapeName(ShapeOf(slot));
}

std::shared_ptr<Texture> StageAnswerMarks::Badge(int slot, Font* font, int sizePixels) {
  Canvas canvas(std::max(sizePixels, 16));
  const float s = static_cast<float>(canvas.size);
  // Every shape spans about the same box, so no slot's mark looks smaller than another's; the
  // white rim keeps the dark shape apart from a dark door or button colour.
  const float reach = s * 0.5f - s * 0.03f;
  const float rim = s * 0.06f;
  glm::vec2 letterCentre{0.0f, 0.0f};
  std::function<float(glm::vec2)> shape;
  switch (ShapeOf(slot)) {
    case Shape::Triangle: {
      // Bounding box centred: the centroid sits a sixth of the height below the box centre. The
      // letter sits at the centroid, the middle of the widest part.
      const float r = reach;
      const float shift = r / (2.0f * kSqrt3);
      shape = [r, shift](glm::vec2 p) { return Triangle(p + glm::vec2(0.0f, shift), r); };
      letterCentre = {0.0f, -shift - s * 0.03f};
      break;
    }
    case Shape::Circle:
      shape = [r = reach * 0.94f](glm::vec2 p) { return Circle(p, r); };
      break;
    case Shape::Square:
      shape = [h = reach * 0.84f, c = s * 0.12f](glm::vec2 p) { return RoundedBox(p, h, c); };
      break;
    case Shape::Diamond:
      shape = [r = reach](glm::vec2 p) { return (std::abs(p.x) + std::abs(p.y) - r) / 1.4142135f; };
      break;
  }
  canvas.Paint(kWhite, [&shape](glm::vec2 p) { return Coverage(shape(p)); });
  canvas.Paint(Ink(), [&shape, rim](glm::vec2 p) { return Coverage(shape(p) + rim); });
  if (font) {
    // The triangle's inner circle is the tightest room; every letter takes the size that fits it.
    DrawLetter(canvas, *font, Letter(slot), static_cast<int>(s * 0.42f), letterCentre);
  }
  return canvas.Make(BadgeName(slot));
}

namespace {

// The plate a tick or a cross is drawn on: a white disc in a dark rim, at least 16 pixels wide.
Canvas JudgementPlate(int sizePixels) {
  Canvas canvas(std::max(sizePixels, 16));
  const float s = static_cast<float>(canvas.size);
  const float radius = s * 0.47f;
  canvas.Paint(Ink(), [radius](glm::vec2 p) { return Coverage(Circle(p, radius)); });
  canvas.Paint(kWhite,
               [radius, s](glm::vec2 p) { return Coverage(Circle(p, radius - s * 0.05f)); });
  return canvas;
}

}  // namespace

std::shared_ptr<Texture> StageAnswerMarks::Tick(int sizePixels) {
  Canvas canvas = JudgementPlate(sizePixels);
  const float s = static_cast<float>(canvas.size);
  const glm::vec2 a{-0.24f * s, 0.02f * s};
  const glm::vec2 b{-0.07f * s, -0.17f * s};
  const glm::vec2 c{0.25f * s, 0.19f * s};
  const float stroke = s * 0.075f;
  canvas.Paint(Ink(), [=](glm::vec2 p) {
    return Coverage(std::min(Segment(p, a, b), Segment(p, b, c)) - stroke);
  });
  return canvas.Make(kTickName);
}

std::shared_ptr<Texture> StageAnswerMarks::Cross(int sizePixels) {
  Canvas canvas = JudgementPlate(sizePixels);
  const float s = static_cast<float>(canvas.size);
  const float arm = s * 0.19f;
  const float stroke = s * 0.075f;
  canvas.Paint(Ink(), [=](glm::vec2 p) {
    return Coverage(
        std::min(Segment(p, {-arm, -arm}, {arm, arm}), Segment(p, {-arm, arm}, {arm, -arm})) -
        stroke);
  });
  return canvas.Make(kCrossName);
}

}  // namespace qr

#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace qr {

namespace {

// Coverage of a pixel whose centre is `distance` pixels outside an edge (negative inside): a
// one-pixel linear ramp, which is what a box filter of a straight edge gives.
float EdgeCoverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Distance from p to a rounded square of half-size `half` and corner radius `radius`, centred at
// the origin; negative inside.
float RoundedBoxDistance(float px, float py, float half, float radius) {
  const float qx = std::abs(px) - (half - radius);
  const float qy = std::abs(py) - (half - radius);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::shared_ptr<Texture> WhiteWithAlpha(const std::string& name, int size,
                                        const std::vector<float>& alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  for (size_t i = 0; i < alpha.size(); ++i) {
    rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(alpha[i], 0.0f, 1.0f) * 255.0f));
  }
  return std::make_shared<Texture>(name, size, size, std::move(rgba));
}

// Distance from p to a polygon (even-odd inside test); negative inside.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& corners) {
  bool inside = false;
  float nearest = 1e9f;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const glm::vec2 a = corners[j];
    const glm::vec2 b = corners[i];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::length(p - (a + ab * t)));
  }
  return inside ? -nearest : nearest;
}

}  // namespace

Sprite ProceduralSprites::RoundedRect(float radiusUnits, int radiusPixels) {
  radiusPixels = std::max(radiusPixels, 1);
  // Corner, two pixels of flat centre, corner: the centre row and column are what stretches.
  const int size = radiusPixels * 2 + 2;
  const float half = static_cast<float>(size) * 0.5f;
  std::vector<float> alpha(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - half,
                                         static_cast<float>(y) + 0.5f - half, half,
                                         static_cast<float>(radiusPixels));
      alpha[static_cast<size_t>(y * size + x)] = EdgeCoverage(d);
    }
  }
  Sprite sprite = Sprite::FromTexture(
      WhiteWithAlpha("ui-rounded-" + std::to_string(radiusPixels), size, alpha));
  const auto r = static_cast<float>(radiusPixels);
  sprite.border = {r, r, r, r};
  sprite.pixelsPerUnit = radiusUnits > 0.0f ? r / radiusUnits : 1.0f;
  return sprite;
}

Sprite ProceduralSprites::SoftShadow(float radiusUnits, float blurUnits, int pixelsPerUnit) {
  const float ppu = static_cast<float>(std::max(pixelsPerUnit, 1));
  const float radius = std::max(radiusUnits, 0.0f) * ppu;
  const float blur = std::max(blurUnits, 0.5f) * ppu;
  const int corner = static_cast<int>(std::ceil(radius + blur * 2.0f));
  const int size = corner * 2 + 2;
  const float half = static_cast<float>(size) * 0.5f;
  std::vector<float> alpha(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The shape edge sits `blur` inside the texture edge's corner; the fade runs across
      // 2 x blur centred on it, smoothstep-shaped like a blurred edge.
      const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - half,
                                         static_cast<float>(y) + 0.5f - half, half - blur, radius);
      const float t = std::clamp((d + blur) / (2.0f * blur), 0.0f, 1.0f);
      alpha[static_cast<size_t>(y * size + x)] = 1.0f - t * t * (3.0f - 2.0f * t);
    }
  }
  Sprite sprite = Sprite::FromTexture(WhiteWithAlpha("ui-shadow", size, alpha));
  const auto c = static_cast<float>(corner);
  sprite.border = {c, c, c, c};
  sprite.pixelsPerUnit = ppu;
  return sprite;
}

Sprite ProceduralSprites::Circle(int diameterPixels) {
  return Ring(2.0f, diameterPixels);
}

Sprite ProceduralSprites::Ring(float thickness, int diameterPixels) {
  const int size = std::max(diameterPixels, 2);
  const float radius = static_cast<float>(size) * 0.5f;
  const float inner = radius * (1.0f - std::clamp(thickness, 0.0f, 2.0f));
  std::vector<float> alpha(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius;
      const float dy = static_cast<float>(y) + 0.5f - radius;
      const float r = std::sqrt(dx * dx + dy * dy);
      float a = EdgeCoverage(r - radius + 0.5f);
      if (inner > 0.0f) a = std::min(a, EdgeCoverage(inner - r + 0.5f));
      alpha[static_cast<size_t>(y * size + x)] = a;
    }
  }
  return Sprite::FromTexture(
      WhiteWithAlpha(thickness >= 1.0f ? "ui-circle" : "ui-ring", size, alpha));
}

Sprite ProceduralSprites::Star(int sizePixels) {
  const int size = std::max(sizePixels, 8);
  constexpr float kPi = 3.14159265f;
  const float centre = static_cast<float>(size) * 0.5f;
  const float outer = static_cast<float>(size) * 0.48f;
  const float inner = outer * 0.47f;
  // Rows run down, so the first point (straight up) has the smallest y; nudged down a little so
  // the star's mass sits in the middle.
  const float nudge = static_cast<float>(size) / 32.0f;
  std::vector<glm::vec2> corners;
  for (int k = 0; k < 10; ++k) {
    const float angle = kPi * 0.5f + kPi * 0.2f * static_cast<float>(k);
    const float radius = k % 2 == 0 ? outer : inner;
    corners.emplace_back(centre + radius * std::cos(angle),
                         centre + nudge - radius * std::sin(angle));
  }
  std::vector<float> alpha(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      alpha[static_cast<size_t>(y * size + x)] = EdgeCoverage(PolygonDistance(p, corners));
    }
  }
  return Sprite::FromTexture(WhiteWithAlpha("ui-star", size, alpha));
}

Sprite ProceduralSprites::Speaker() {
  // Drawn on a 96-pixel grid (rows down): the cone, then two arcs round its mouth within 50
  // degrees of the horizontal.
  constexpr int kSize = 96;
  const std::vector<glm::vec2> cone = {{16, 36}, {34, 36}, {56, 16}, {56, 80}, {34, 60}, {16, 60}};
  const glm::vec2 mouth{52.0f, 48.0f};
  std::vector<float> alpha(static_cast<size_t>(kSize * kSize));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = PolygonDistance(p, cone) - 2.0f;
      const glm::vec2 v = p - mouth;
      if (std::atan2(std::abs(v.y), v.x) < 0.87f) {
        for (const float radius : {18.0f, 32.0f})
          d = std::min(d, std::abs(glm::length(v) - radius) - 3.5f);
      }
      alpha[static_cast<size_t>(y * kSize + x)] = EdgeCoverage(d);
    }
  }
  return Sprite::FromTexture(WhiteWithAlpha("ui-speaker", kSize, alpha));
}

}  // namespace qr

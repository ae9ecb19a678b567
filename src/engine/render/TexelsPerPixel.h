#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace qr {

// Texels per screen pixel where `triangle` (three vertices) shows `texture`: GL's scale factor,
// the longer of the texel steps along the two screen axes. At most 1 the magnification filter
// applies throughout; 2^k or more never samples the mip levels finer than k. Empty for a
// triangle that covers no pixels.
inline std::optional<float> TexelsPerPixel(const Texture& texture, const Vertex2D* triangle) {
  const glm::vec2 size{static_cast<float>(std::max(texture.Width(), 1)),
                       static_cast<float>(std::max(texture.Height(), 1))};
  const glm::vec2 p1 = triangle[1].position - triangle[0].position;
  const glm::vec2 p2 = triangle[2].position - triangle[0].position;
  const float det = p1.x * p2.y - p1.y * p2.x;
  if (std::abs(det) < 1e-6f) return std::nullopt;
  // Texels per pixel: the texel offsets times the inverse of the pixel offsets.
  const glm::vec2 t1 = (triangle[1].uv - triangle[0].uv) * size;
  const glm::vec2 t2 = (triangle[2].uv - triangle[0].uv) * size;
  const glm::vec2 perX = (t1 * p2.y - t2 * p1.y) / det;
  const glm::vec2 perY = (t2 * p1.x - t1 * p2.x) / det;
  return std::sqrt(std::max(glm::dot(perX, perX), glm::dot(perY, perY)));
}

}  // namespace qr

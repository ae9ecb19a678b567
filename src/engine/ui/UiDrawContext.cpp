/*
 * Turns geometry in an element's own space into screen-pixel quads and triangles and appends them
 * to the frame's draw list with the element's clip. Quad and Triangles pass positions through
 * ToScreenPoint, while ScreenQuad takes pixels as they are. None of them applies Alpha(), so
 * callers multiply it into their colours first.
 */
#include "engine/ui/UiDrawContext.h"

#include <cmath>
#include <vector>

namespace qr {

glm::vec2 UiDrawContext::ToScreenPoint(const glm::vec2& local) const {
  const glm::vec3 p = _toScreen * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

// Compares the matrix, indexed column then row, with a pure scale. At 2 pixels per unit it expects
// 2 for x and -2 for y, as y flips on screen. The translation is not tested, so a fractional
// offset still passes.
bool UiDrawContext::IsPixelAligned() const {
  constexpr float kEpsilon = 1e-4f;
  return std::abs(_toScreen[0][1]) < kEpsilon && std::abs(_toScreen[1][0]) < kEpsilon &&
         std::abs(_toScreen[0][0] - _pixelsPerUnit) < kEpsilon * _pixelsPerUnit &&
         std::abs(_toScreen[1][1] + _pixelsPerUnit) < kEpsilon * _pixelsPerUnit;
}

void UiDrawContext::Quad(const Texture* texture, const glm::vec2& min, const glm::vec2& max,
                         const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                         bool alphaMask) {
  // Top left, top right, bottom right, bottom left. With y up the top edge is max.y; the uvs below
  // must keep this order.
  const glm::vec2 corners[4] = {ToScreenPoint({min.x, max.y}), ToScreenPoint({max.x, max.y}),
                                ToScreenPoint({max.x, min.y}), ToScreenPoint({min.x, min.y})};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  _list.AddQuad(texture, corners, uvs, color, alphaMask, _clip);
}

void UiDrawContext::ScreenQuad(const Texture* texture, const glm::vec2& topLeft,
                               const glm::vec2& bottomRight, const glm::vec2& uvMin,
                               const glm::vec2& uvMax, const glm::vec4& color, bool alphaMask) {
  const glm::vec2 corners[4] = {
      topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  _list.AddQuad(texture, corners, uvs, color, alphaMask, _clip);
}

void UiDrawContext::Triangles(const Texture* texture, const Vertex2D* localVertices, uint32_t count,
                              bool alphaMask) {
  // Small fans (a radial fill has at most a dozen triangles); a local buffer keeps it simple.
  std::vector<Vertex2D> screen(localVertices, localVertices + count);
  for (Vertex2D& v : screen)
    v.position = ToScreenPoint(v.position);
  _list.AddTriangles(texture, screen.data(), count, alphaMask, _clip);
}

}  // namespace qr

#pragma once

#include <glm/vec2.hpp>

namespace qr {

// An axis-aligned rectangle. In canvas units the y axis points up (anchors (0,0) are the bottom
// left, as interface layouts are written); in screen pixels it points down (origin top left, as
// the draw list and the pointer use).
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  [[nodiscard]] glm::vec2 Size() const { return max - min; }
  [[nodiscard]] float Width() const { return max.x - min.x; }
  [[nodiscard]] float Height() const { return max.y - min.y; }
  [[nodiscard]] glm::vec2 Center() const { return (min + max) * 0.5f; }
  // Edges included, so a pointer on the border of a button still hits it.
  [[nodiscard]] bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  [[nodiscard]] static UiRect FromPositionSize(const glm::vec2& position, const glm::vec2& size) {
    return {position, position + size};
  }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace qr

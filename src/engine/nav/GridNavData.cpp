/*
 * Answers point questions about one rectangle of the grid mesh, whose index must be valid.
 * ClosestPoint clamps horizontally and leaves the height to HeightAt.
 */
#include "engine/nav/GridNavData.h"

#include <algorithm>
#include <cmath>

namespace qr {

float GridNavData::HeightAt(int rect, float x, float z) const {
  const Rect& r = rects[static_cast<size_t>(rect)];
  if (r.minY == r.maxY) return r.minY;
  // x1 and z1 are exclusive: for cells [4, 8), a point on the far side falls in cell 8 and is read
  // from cell 7.
  const int cx = std::clamp(static_cast<int>(std::floor((x - originX) / cellSize)), r.x0, r.x1 - 1);
  const int cz = std::clamp(static_cast<int>(std::floor((z - originZ) / cellSize)), r.z0, r.z1 - 1);
  const size_t column = static_cast<size_t>(cz) * static_cast<size_t>(width) + cx;
  // One column can hold several floors, so the rectangle index picks the right one.
  for (int i = columnStart[column]; i < columnStart[column + 1]; ++i) {
    if (spans[static_cast<size_t>(i)].rect == rect) return spans[static_cast<size_t>(i)].y;
  }
  return r.minY;
}

glm::vec3 GridNavData::ClosestPoint(int rect, const glm::vec3& point) const {
  const Rect& r = rects[static_cast<size_t>(rect)];
  const float x = std::clamp(point.x, r.minX, r.maxX);
  const float z = std::clamp(point.z, r.minZ, r.maxZ);
  return {x, HeightAt(rect, x, z), z};
}

bool GridNavData::Contains(int rect, float x, float z, float tolerance) const {
  const Rect& r = rects[static_cast<size_t>(rect)];
  return x >= r.minX - tolerance && x <= r.maxX + tolerance && z >= r.minZ - tolerance &&
         z <= r.maxZ + tolerance;
}

}  // namespace qr

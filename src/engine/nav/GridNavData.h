#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace qr {

// The own backend's mesh: the walkable floor sampled on a grid of square cells (a column of
// floor heights per cell), merged into axis-aligned rectangles of cells, which are the mesh's
// polygons. Rectangles touch along portals: the stretch of a shared side where the cells on
// both sides connect (within the climb).
struct GridNavData {
  // A walkable floor sample: its height and the rectangle it belongs to.
  struct Span {
    float y = 0.0f;
    int rect = -1;
  };
  struct Link {
    int to = -1;
    // The portal's ends on the shared side, at floor height.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
  };
  struct Rect {
    // Cells [x0, x1) by [z0, z1).
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    // The same in world units, and the floor's height range inside.
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    float minY = 0.0f, maxY = 0.0f;
    std::vector<Link> links;
  };

  float originX = 0.0f;
  float originZ = 0.0f;
  float cellSize = 1.0f;
  int width = 0;
  int depth = 0;
  // Spans of column (x, z) are spans[columnStart[z * width + x] .. columnStart[... + 1]), lowest
  // first; only the walkable ones are kept.
  std::vector<int> columnStart;
  std::vector<Span> spans;
  std::vector<Rect> rects;

  // The floor height of rectangle `rect` at (x, z), which is clamped into the rectangle.
  [[nodiscard]] float HeightAt(int rect, float x, float z) const;
  // The point of rectangle `rect` nearest to `point` horizontally, at the floor's height.
  [[nodiscard]] glm::vec3 ClosestPoint(int rect, const glm::vec3& point) const;
  [[nodiscard]] bool Contains(int rect, float x, float z, float tolerance = 0.0f) const;
};

}  // namespace qr

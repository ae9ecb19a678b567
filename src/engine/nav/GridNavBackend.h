#pragma once

#include <span>
#include <vector>

#include "engine/nav/GridNavData.h"
#include "engine/nav/NavBackend.h"

namespace qr {

// The engine's own navigation, needing no third-party library: GridNavBuilder's rectangles as
// polygons, A* over them (each rectangle entered at the point of its portal nearest the straight
// way on), the corners pulled tight through the portals (a funnel), and surface moves that slide
// along the walkable edge. Polygon references are rectangle indices + 1.
class GridNavBackend : public NavBackend {
 public:
  [[nodiscard]] NavBackendKind Kind() const override { return NavBackendKind::Own; }
  [[nodiscard]] Status Build(const NavMeshSource& source) override;
  void Clear() override;
  [[nodiscard]] bool IsBuilt() const override { return _built; }
  [[nodiscard]] int PolygonCount() const override;
  [[nodiscard]] uint64_t FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                            glm::vec3& nearest) const override;
  bool FindRoute(uint64_t startRef, const glm::vec3& start, uint64_t endRef, const glm::vec3& end,
                 NavRoute& route) const override;
  [[nodiscard]] std::optional<NavMeshHit> Raycast(uint64_t startRef, const glm::vec3& start,
                                                  const glm::vec3& to) const override;
  [[nodiscard]] NavMeshTriangulation Triangulate() const override;
  [[nodiscard]] std::unique_ptr<NavCorridor> CreateCorridor() const override;

  // For the corridor. The corners from `start` to `end` through `polygons` (both ends included);
  // just the start when a reference is stale or two neighbours in the run do not touch.
  [[nodiscard]] std::vector<glm::vec3> StraightPath(std::span<const uint64_t> polygons,
                                                    const glm::vec3& start,
                                                    const glm::vec3& end) const;
  // Where a move from `start` on `startRef` toward `wanted` ends on the surface (the reachable
  // point nearest `wanted` within the move's reach), and the polygons from `startRef` to the
  // one it ends on.
  [[nodiscard]] glm::vec3 MoveAlongSurface(uint64_t startRef, const glm::vec3& start,
                                           const glm::vec3& wanted,
                                           std::vector<uint64_t>& visited) const;
  [[nodiscard]] bool IsValid(uint64_t ref) const {
    return _built && ref >= 1 && ref <= _data.rects.size();
  }

 private:
  // Follows the straight line from `start` on rectangle `rect` toward `to` over the rectangles;
  // true when it gets there. `visited` gets the rectangles crossed (`rect` first) and `stop`,
  // on false, where a walkable edge ends the line.
  bool Walk(int rect, const glm::vec3& start, const glm::vec3& to, std::vector<int>& visited,
            glm::vec3& stop) const;
  // Replaces the route's corridor with the rectangles under its corners' lines of sight, when
  // the path through them is shorter.
  void Straighten(NavRoute& route) const;
  // The link from rectangle `from` to rectangle `to`; null when they do not touch.
  [[nodiscard]] const GridNavData::Link* LinkBetween(int from, int to) const;

  GridNavData _data;
  bool _built = false;
};

}  // namespace qr

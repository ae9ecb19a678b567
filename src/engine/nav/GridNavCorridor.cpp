#include "engine/nav/GridNavCorridor.h"

#include <algorithm>

#include "engine/nav/GridNavBackend.h"

namespace qr {
namespace {

// Corners this near the position (horizontally) count as reached.
constexpr float kReachedSquared = 0.01f * 0.01f;

}  // namespace

void GridNavCorridor::Reset(uint64_t polygon, const glm::vec3& position) {
  _path.assign(1, polygon);
  _position = position;
  _target = position;
}

void GridNavCorridor::SetCorridor(const glm::vec3& target, std::span<const uint64_t> polygons) {
  if (polygons.empty()) return;
  _path.assign(polygons.begin(), polygons.end());
  _target = target;
}

void GridNavCorridor::MovePosition(const NavBackend& mesh, const glm::vec3& wanted) {
  if (mesh.Kind() != Kind()) return;
  const auto& grid = static_cast<const GridNavBackend&>(mesh);
  if (_path.empty() || !grid.IsValid(_path[0])) return;
  std::vector<uint64_t> visited;
  _position = grid.MoveAlongSurface(_path[0], _position, wanted, visited);
  // The walk starts on the corridor's first polygon, so the two always share one. From the
  // furthest shared polygon on, the corridor stays; before it, the walk leads back to it.
  for (size_t j = visited.size(); j-- > 0;) {
    const auto shared = std::find(_path.begin(), _path.end(), visited[j]);
    if (shared == _path.end()) continue;
    std::vector<uint64_t> merged(visited.rbegin(), visited.rend() - static_cast<long>(j) - 1);
    merged.insert(merged.end(), shared, _path.end());
    _path = std::move(merged);
    return;
  }
}

int GridNavCorridor::FindCorners(const NavBackend& mesh, std::span<glm::vec3> corners,
                                 bool& reachesEnd) {
  reachesEnd = false;
  if (mesh.Kind() != Kind()) return 0;
  const auto& grid = static_cast<const GridNavBackend&>(mesh);
  const std::vector<glm::vec3> straight = grid.StraightPath(_path, _position, _target);
  size_t first = 1;
  while (first < straight.size()) {
    const float dx = straight[first].x - _position.x;
    const float dz = straight[first].z - _position.z;
    if (dx * dx + dz * dz > kReachedSquared) break;
    ++first;
  }
  const size_t left = straight.size() > first ? straight.size() - first : 0;
  const size_t count = std::min(left, corners.size());
  std::copy_n(straight.begin() + static_cast<long>(first), count, corners.begin());
  // A stale corridor gives just the start: nothing left to walk.
  reachesEnd = count == left;
  return static_cast<int>(count);
}

}  // namespace qr

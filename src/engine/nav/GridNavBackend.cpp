#include "engine/nav/GridNavBackend.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <queue>

#include <glm/geometric.hpp>

#include "engine/nav/GridNavBuilder.h"
#include "engine/nav/GridNavCorridor.h"

namespace qr {
namespace {

// Rectangles a surface move looks through; a frame's move crosses two or three.
constexpr size_t kMaxMoveSearch = 64;
constexpr float kSamePointSquared = 1e-12f;

// Twice the signed area of (o, a, b) seen from above: positive when b lies counter-clockwise of
// a around o in the (x, z) plane, which the funnel calls left.
float Turn(const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

float Distance2D(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz < kSamePointSquared;
}

// Horizontal distance from `p` to the segment a-b, squared.
float SegmentDistanceSquared(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const float ex = b.x - a.x;
  const float ez = b.z - a.z;
  const float length = ex * ex + ez * ez;
  float t = length > 0.0f ? ((p.x - a.x) * ex + (p.z - a.z) * ez) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = a.x + ex * t - p.x;
  const float dz = a.z + ez * t - p.z;
  return dx * dx + dz * dz;
}

// Where the search enters a rectangle through portal a-b on its way from `from` to `to`: where
// the straight line crosses the portal, else the best of its ends and the foot from `from`.
glm::vec3 EntryPoint(const glm::vec3& from, const glm::vec3& to, const glm::vec3& a,
                     const glm::vec3& b) {
  const float denominator = Turn(from, to, b) - Turn(from, to, a);
  if (denominator != 0.0f) {
    const float t = -Turn(from, to, a) / denominator;
    const float side = Turn(a, b, from) * Turn(a, b, to);
    if (t >= 0.0f && t <= 1.0f && side <= 0.0f) return a + (b - a) * t;
  }
  const glm::vec3 e = b - a;
  const float length = e.x * e.x + e.z * e.z;
  const float t =
      length > 0.0f ? std::clamp(((from.x - a.x) * e.x + (from.z - a.z) * e.z) / length, 0.0f, 1.0f)
                    : 0.0f;
  glm::vec3 best = a;
  float bestCost = FLT_MAX;
  for (const glm::vec3& candidate : {a, b, a + e * t}) {
    const float cost = Distance2D(from, candidate) + Distance2D(candidate, to);
    if (cost < bestCost) {
      bestCost = cost;
      best = candidate;
    }
  }
  return best;
}

}  // namespace

Status GridNavBackend::Build(const NavMeshSource& source) {
  Result<GridNavData> built = GridNavBuilder::Build(source);
  if (!built) return built.GetError();
  _data = std::move(built.Value());
  _built = true;
  return Done{};
}

void GridNavBackend::Clear() {
  _data = {};
  _built = false;
}

int GridNavBackend::PolygonCount() const {
  return _built ? static_cast<int>(_data.rects.size()) : 0;
}

uint64_t GridNavBackend::FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                            glm::vec3& nearest) const {
  if (!_built) return 0;
  uint64_t best = 0;
  float bestDistance = FLT_MAX;
  for (size_t r = 0; r < _data.rects.size(); ++r) {
    const GridNavData::Rect& rect = _data.rects[r];
    if (rect.maxX < point.x - halfExtents.x || rect.minX > point.x + halfExtents.x ||
        rect.maxZ < point.z - halfExtents.z || rect.minZ > point.z + halfExtents.z ||
        rect.maxY < point.y - halfExtents.y || rect.minY > point.y + halfExtents.y) {
      continue;
    }
    // The rectangle's height range bounds its distance before the floor is looked up.
    const float dx = std::max({rect.minX - point.x, 0.0f, point.x - rect.maxX});
    const float dz = std::max({rect.minZ - point.z, 0.0f, point.z - rect.maxZ});
    const float dy = std::max({rect.minY - point.y, 0.0f, point.y - rect.maxY});
    if (dx * dx + dy * dy + dz * dz >= bestDistance) continue;
    const glm::vec3 closest = _data.ClosestPoint(static_cast<int>(r), point);
    const glm::vec3 d = closest - point;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = r + 1;
      nearest = closest;
    }
  }
  return best;
}

const GridNavData::Link* GridNavBackend::LinkBetween(int from, int to) const {
  for (const GridNavData::Link& link : _data.rects[static_cast<size_t>(from)].links) {
    if (link.to == to) return &link;
  }
  return nullptr;
}

bool GridNavBackend::FindRoute(uint64_t startRef, const glm::vec3& start, uint64_t endRef,
                               const glm::vec3& end, NavRoute& route) const {
  route = {};
  if (!IsValid(startRef) || !IsValid(endRef)) return false;
  const int first = static_cast<int>(startRef - 1);
  const int goal = static_cast<int>(endRef - 1);
  const size_t count = _data.rects.size();
  // A* over rectangles, each entered at one point of a portal. Two ways into a rectangle differ
  // by where they enter as much as by what they walked, so a way in replaces another when its
  // estimate of the whole walk (walked so far plus the straight rest) is shorter, even into a
  // searched one. A way in may also run straight from the entry point before (any angle, as long
  // as the line stays on the mesh), so the walked length follows the path the corners will take,
  // not a zigzag from portal to portal.
  std::vector<float> cost(count, FLT_MAX);
  std::vector<float> estimate(count, FLT_MAX);
  // The rectangle whose entry point a way in runs straight from, and the rectangles crossed on
  // the way (this one last).
  std::vector<int> parent(count, -1);
  std::vector<std::vector<int>> via(count);
  std::vector<glm::vec3> entry(count);
  std::vector<bool> closed(count, false);
  std::vector<int> walk;
  glm::vec3 stop;
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[static_cast<size_t>(first)] = 0.0f;
  estimate[static_cast<size_t>(first)] = glm::distance(start, end);
  entry[static_cast<size_t>(first)] = start;
  open.emplace(estimate[static_cast<size_t>(first)], first);
  bool reached = false;
  // Reopening ends: each reopening shortens an estimate; the bound only guards float ties.
  for (size_t pops = 0; !open.empty() && pops < count * 8; ++pops) {
    const auto [f, u] = open.top();
    open.pop();
    if (closed[static_cast<size_t>(u)] || f > estimate[static_cast<size_t>(u)]) continue;
    closed[static_cast<size_t>(u)] = true;
    if (u == goal) {
      reached = true;
      break;
    }
    const glm::vec3 from = entry[static_cast<size_t>(u)];
    const int before = parent[static_cast<size_t>(u)];
    for (const GridNavData::Link& link : _data.rects[static_cast<size_t>(u)].links) {
      const auto v = static_cast<size_t>(link.to);
      if (link.to == before) continue;
      glm::vec3 at = EntryPoint(from, end, link.a, link.b);
      float walked = cost[static_cast<size_t>(u)] + glm::distance(from, at);
      float whole = walked + glm::distance(at, end);
      int anchor = u;
      if (before >= 0) {
        const glm::vec3 back = entry[static_cast<size_t>(before)];
        const glm::vec3 straight = EntryPoint(back, end, link.a, link.b);
        const float straightWalked =
            cost[static_cast<size_t>(before)] + glm::distance(back, straight);
        const float straightWhole = straightWalked + glm::distance(straight, end);
        if (straightWhole < whole - 1e-4f && straightWhole < estimate[v] - 1e-4f &&
            Walk(before, back, straight, walk, stop) &&
            (walk.back() == link.to || LinkBetween(walk.back(), link.to))) {
          at = straight;
          walked = straightWalked;
          whole = straightWhole;
          anchor = before;
        }
      }
      if (whole >= estimate[v] - 1e-4f) continue;
      cost[v] = walked;
      estimate[v] = whole;
      entry[v] = at;
      parent[v] = anchor;
      if (anchor == u) {
        via[v].assign(1, link.to);
      } else {
        via[v].assign(walk.begin() + 1, walk.end());
        if (via[v].empty() || via[v].back() != link.to) via[v].push_back(link.to);
      }
      closed[v] = false;
      open.emplace(whole, link.to);
    }
  }
  int last = goal;
  glm::vec3 target = end;
  if (!reached) {
    // Everything reachable was searched: end at the reachable point nearest the target.
    float nearest = FLT_MAX;
    for (size_t r = 0; r < count; ++r) {
      if (cost[r] == FLT_MAX) continue;
      const glm::vec3 closest = _data.ClosestPoint(static_cast<int>(r), end);
      const float distance = glm::distance(closest, end);
      if (distance < nearest) {
        nearest = distance;
        last = static_cast<int>(r);
        target = closest;
      }
    }
    route.partial = true;
  }
  // Back along the ways in, each one's rectangles in reverse, then the start's.
  for (int r = last; r != first && r >= 0 && route.polygons.size() <= count * 2;
       r = parent[static_cast<size_t>(r)]) {
    const std::vector<int>& crossed = via[static_cast<size_t>(r)];
    for (auto k = crossed.rbegin(); k != crossed.rend(); ++k)
      route.polygons.push_back(static_cast<uint64_t>(*k) + 1);
  }
  route.polygons.push_back(startRef);
  std::reverse(route.polygons.begin(), route.polygons.end());
  route.corners = StraightPath(route.polygons, start, target);
  // The search's rectangles may bend a path that runs straight through others: pull it tight
  // through the rectangles its straight legs cross.
  Straighten(route);
  return route.corners.size() >= 2;
}

std::vector<glm::vec3> GridNavBackend::StraightPath(std::span<const uint64_t> polygons,
                                                    const glm::vec3& start,
                                                    const glm::vec3& end) const {
  std::vector<glm::vec3> corners{start};
  // Portals as (left, right) seen walking on; the start and the end close the list.
  std::vector<std::pair<glm::vec3, glm::vec3>> portals{{start, start}};
  for (size_t i = 0; i < polygons.size(); ++i) {
    if (!IsValid(polygons[i])) return corners;
    if (i == 0) continue;
    const int from = static_cast<int>(polygons[i - 1] - 1);
    const int to = static_cast<int>(polygons[i] - 1);
    const GridNavData::Link* link = LinkBetween(from, to);
    if (!link) return corners;
    const GridNavData::Rect& a = _data.rects[static_cast<size_t>(from)];
    const GridNavData::Rect& b = _data.rects[static_cast<size_t>(to)];
    const glm::vec3 ahead{(b.minX + b.maxX - a.minX - a.maxX) * 0.5f, 0.0f,
                          (b.minZ + b.maxZ - a.minZ - a.maxZ) * 0.5f};
    const glm::vec3 middle = (link->a + link->b) * 0.5f;
    const bool aIsLeft = Turn(middle, middle + ahead, link->a) > 0.0f;
    portals.emplace_back(aIsLeft ? link->a : link->b, aIsLeft ? link->b : link->a);
  }
  portals.emplace_back(end, end);

  // The funnel: an apex and the tightest left and right edges so far. When an edge would cross
  // the other, the other's end is a corner and becomes the apex.
  glm::vec3 apex = start;
  glm::vec3 left = start;
  glm::vec3 right = start;
  size_t leftIndex = 0;
  size_t rightIndex = 0;
  const auto addCorner = [&](const glm::vec3& p) {
    if (!SamePoint(p, corners.back())) corners.push_back(p);
  };
  for (size_t i = 1; i < portals.size(); ++i) {
    const glm::vec3& l = portals[i].first;
    const glm::vec3& r = portals[i].second;
    // An apex on the portal itself (a start or end on a side, a corner in line with a side) is
    // already through it: the portal narrows nothing, and its ends would read as crossing.
    if (SegmentDistanceSquared(apex, l, r) < kSamePointSquared * 100.0f) continue;
    if (Turn(apex, right, r) >= 0.0f) {
      if (SamePoint(apex, right) || Turn(apex, left, r) < 0.0f) {
        right = r;
        rightIndex = i;
      } else {
        addCorner(left);
        apex = left;
        right = left;
        rightIndex = leftIndex;
        i = leftIndex;
        continue;
      }
    }
    if (Turn(apex, left, l) <= 0.0f) {
      if (SamePoint(apex, left) || Turn(apex, right, l) > 0.0f) {
        left = l;
        leftIndex = i;
      } else {
        addCorner(right);
        apex = right;
        left = right;
        leftIndex = rightIndex;
        i = rightIndex;
        continue;
      }
    }
  }
  addCorner(end);
  // The end is always the last corner, even on the start.
  if (corners.size() == 1) corners.push_back(end);
  return corners;
}

glm::vec3 GridNavBackend::MoveAlongSurface(uint64_t startRef, const glm::vec3& start,
                                           const glm::vec3& wanted,
                                           std::vector<uint64_t>& visited) const {
  visited.clear();
  if (!IsValid(startRef)) return start;
  // Rectangles whose portals lie within the circle through start and wanted.
  const glm::vec3 centre = (start + wanted) * 0.5f;
  const float reach = Distance2D(start, wanted) * 0.5f + 0.001f;
  struct Node {
    int rect;
    int parent;
  };
  std::vector<Node> nodes{{static_cast<int>(startRef - 1), -1}};
  size_t best = 0;
  glm::vec3 bestPoint = _data.ClosestPoint(nodes[0].rect, wanted);
  float bestDistance = Distance2D(bestPoint, wanted);
  for (size_t k = 0; k < nodes.size() && bestDistance > 0.0f; ++k) {
    for (const GridNavData::Link& link : _data.rects[static_cast<size_t>(nodes[k].rect)].links) {
      if (nodes.size() >= kMaxMoveSearch) break;
      if (std::any_of(nodes.begin(), nodes.end(), [&](const Node& n) { return n.rect == link.to; }))
        continue;
      if (SegmentDistanceSquared(centre, link.a, link.b) > reach * reach) continue;
      nodes.push_back({link.to, static_cast<int>(k)});
      const glm::vec3 closest = _data.ClosestPoint(link.to, wanted);
      const float distance = Distance2D(closest, wanted);
      if (distance < bestDistance) {
        bestDistance = distance;
        bestPoint = closest;
        best = nodes.size() - 1;
      }
    }
  }
  for (int k = static_cast<int>(best); k >= 0; k = nodes[static_cast<size_t>(k)].parent)
    visited.push_back(static_cast<uint64_t>(nodes[static_cast<size_t>(k)].rect) + 1);
  std::reverse(visited.begin(), visited.end());
  return bestPoint;
}

bool GridNavBackend::Walk(int rect, const glm::vec3& start, const glm::vec3& to,
                          std::vector<int>& visited, glm::vec3& stop) const {
  visited.assign(1, rect);
  const float dx = to.x - start.x;
  const float dz = to.z - start.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  // A little past an exit, to tell which neighbour the line goes on into.
  const float ahead = length > 0.0f ? 1e-3f / length : 0.0f;
  // Each step leaves one rectangle for a neighbour further along the line.
  for (size_t steps = 0; steps <= _data.rects.size(); ++steps) {
    if (_data.Contains(rect, to.x, to.z)) return true;
    const GridNavData::Rect& r = _data.rects[static_cast<size_t>(rect)];
    float exit = 1.0f;
    if (dx > 0.0f) exit = std::min(exit, (r.maxX - start.x) / dx);
    if (dx < 0.0f) exit = std::min(exit, (r.minX - start.x) / dx);
    if (dz > 0.0f) exit = std::min(exit, (r.maxZ - start.z) / dz);
    if (dz < 0.0f) exit = std::min(exit, (r.minZ - start.z) / dz);
    exit = std::max(exit, 0.0f);
    const glm::vec3 exitPoint{start.x + dx * exit, 0.0f, start.z + dz * exit};
    const float qx = exitPoint.x + dx * ahead;
    const float qz = exitPoint.z + dz * ahead;
    int next = -1;
    for (const GridNavData::Link& link : r.links) {
      if (SegmentDistanceSquared(exitPoint, link.a, link.b) < 1e-8f &&
          _data.Contains(link.to, qx, qz)) {
        next = link.to;
        break;
      }
    }
    if (next < 0) {
      stop = {exitPoint.x, _data.HeightAt(rect, exitPoint.x, exitPoint.z), exitPoint.z};
      return false;
    }
    rect = next;
    visited.push_back(rect);
  }
  stop = start;
  return false;
}

void GridNavBackend::Straighten(NavRoute& route) const {
  const std::vector<glm::vec3>& corners = route.corners;
  if (corners.size() <= 2 || route.polygons.empty()) return;
  const int goal = static_cast<int>(route.polygons.back() - 1);
  std::vector<uint64_t> corridor{route.polygons.front()};
  std::vector<int> walk;
  glm::vec3 stop;
  int rect = static_cast<int>(route.polygons.front() - 1);
  // From each kept corner, straight on to the furthest corner in sight.
  for (size_t i = 0; i + 1 < corners.size();) {
    size_t j = corners.size() - 1;
    while (j > i + 1 && !Walk(rect, corners[i], corners[j], walk, stop))
      --j;
    if (j == i + 1 && !Walk(rect, corners[i], corners[j], walk, stop)) return;
    for (size_t k = 1; k < walk.size(); ++k)
      corridor.push_back(static_cast<uint64_t>(walk[k]) + 1);
    rect = walk.back();
    i = j;
  }
  // The end may lie on a side the walk stopped at, short of the end polygon.
  if (rect != goal) {
    if (!LinkBetween(rect, goal)) return;
    corridor.push_back(static_cast<uint64_t>(goal) + 1);
  }
  std::vector<glm::vec3> straighter = StraightPath(corridor, corners.front(), corners.back());
  const auto length = [](const std::vector<glm::vec3>& points) {
    float sum = 0.0f;
    for (size_t k = 1; k < points.size(); ++k)
      sum += glm::distance(points[k - 1], points[k]);
    return sum;
  };
  if (straighter.size() >= 2 && length(straighter) < length(corners) - 1e-4f) {
    route.polygons = std::move(corridor);
    route.corners = std::move(straighter);
  }
}

std::optional<NavMeshHit> GridNavBackend::Raycast(uint64_t startRef, const glm::vec3& start,
                                                  const glm::vec3& to) const {
  if (!IsValid(startRef)) return std::nullopt;
  std::vector<int> visited;
  glm::vec3 stop;
  if (Walk(static_cast<int>(startRef - 1), start, to, visited, stop)) return std::nullopt;
  return NavMeshHit{stop, glm::distance(start, stop)};
}

NavMeshTriangulation GridNavBackend::Triangulate() const {
  NavMeshTriangulation triangulation;
  if (!_built) return triangulation;
  for (size_t r = 0; r < _data.rects.size(); ++r) {
    const GridNavData::Rect& rect = _data.rects[r];
    const int base = static_cast<int>(triangulation.vertices.size());
    for (const auto& [x, z] : {std::pair{rect.minX, rect.minZ}, std::pair{rect.minX, rect.maxZ},
                               std::pair{rect.maxX, rect.maxZ}, std::pair{rect.maxX, rect.minZ}}) {
      triangulation.vertices.emplace_back(x, _data.HeightAt(static_cast<int>(r), x, z), z);
    }
    triangulation.indices.insert(triangulation.indices.end(),
                                 {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return triangulation;
}

std::unique_ptr<NavCorridor> GridNavBackend::CreateCorridor() const {
  return std::make_unique<GridNavCorridor>();
}

}  // namespace qr

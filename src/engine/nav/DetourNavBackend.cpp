/*
 * Turns navmesh source into one Detour mesh and answers lookups, routes and raycasts through a
 * query object tied to it. Build must succeed first; before that, and after Clear, the queries
 * give empty answers. Callers get polygon ids from FindNearestPolygon and pass them to FindRoute
 * or Raycast. The ids are Detour references widened to 64 bits, with 0 for none, and belong to the
 * mesh that issued them, so look them up again after a rebuild.
 */
#include "engine/nav/DetourNavBackend.h"

#include <array>
#include <cfloat>
#include <cstring>

#include <glm/geometric.hpp>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/DetourNavCorridor.h"
#include "engine/nav/NavMeshBuilder.h"

namespace qr {
namespace {

// Search nodes for A*; a 30x40 stage has a few hundred polygons.
constexpr int kMaxSearchNodes = 4096;
// Sizes the stack buffers for polygons and corners. A route needing 600 polygons keeps the first
// 512, and FindRoute then reports it as partial.
constexpr int kMaxPathPolygons = 512;

// Keeps the polygon whose closest point is truly nearest, over every polygon in the query box
// (Detour's own nearest-polygon search scores polygons under the point by height above them less
// the climb, and caps the candidates).
class NearestPolygon : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const glm::vec3& point)
      : _query(query), _point(point) {}

  // Detour may call this several times per query, a batch at a time, so the best result lives in
  // the members. The strict comparison lets the first of two equally near polygons win.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(_query.closestPointOnPoly(refs[i], &_point.x, closest, nullptr))) {
        continue;
      }
      const glm::vec3 candidate = DetourNavBackend::ToVec(closest);
      const glm::vec3 d = candidate - _point;
      const float distanceSquared = glm::dot(d, d);
      if (distanceSquared < bestDistanceSquared) {
        bestDistanceSquared = distanceSquared;
        best = refs[i];
        nearest = candidate;
      }
    }
  }

  // Stays 0, Detour's null reference, when the box held no usable polygon; `nearest` means nothing
  // then.
  dtPolyRef best = 0;
  glm::vec3 nearest{0.0f};
  float bestDistanceSquared = FLT_MAX;

 private:
  const dtNavMeshQuery& _query;
  glm::vec3 _point;
};

}  // namespace

void DetourNavBackend::DetourMeshFree::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void DetourNavBackend::DetourQueryFree::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

DetourNavBackend::DetourNavBackend() : _filter(std::make_unique<dtQueryFilter>()) {
  // A polygon passes when it shares at least one flag bit with this mask, so one built with flags
  // of zero is still refused.
  _filter->setIncludeFlags(0xffff);
}

// Defined here, where the Detour types are complete. Members die in reverse order of declaration,
// so the query goes before the mesh it points into.
DetourNavBackend::~DetourNavBackend() = default;

// Works on local objects and swaps them in at the end, so a failed build leaves the previous mesh
// in use.
Status DetourNavBackend::Build(const NavMeshSource& source) {
  Result<std::vector<unsigned char>> tile = NavMeshBuilder::BuildTile(source);
  if (!tile) return tile.GetError();
  const std::vector<unsigned char>& bytes = tile.Value();
  // The mesh will release the tile with dtFree, so the bytes need a copy from dtAlloc; the
  // vector's own memory can't be handed over.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!data) return Error{"navmesh build: out of memory for the tile"};
  std::memcpy(data, bytes.data(), bytes.size());

  std::unique_ptr<dtNavMesh, DetourMeshFree> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return Error{"navmesh build: out of memory for the mesh"};
  }
  // DT_TILE_FREE_DATA passes ownership of the buffer to the mesh once init succeeds. Until then
  // each failure path frees it here, and after that freeing it again would be a double free.
  if (dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Error{"navmesh build: Detour refused the tile"};
  }
  std::unique_ptr<dtNavMeshQuery, DetourQueryFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
    return Error{"navmesh build: out of memory for the query"};
  }
  // Query first: this assignment destroys the old query while the mesh it refers to still exists.
  _query = std::move(query);
  _mesh = std::move(mesh);
  return Done{};
}

void DetourNavBackend::Clear() {
  _query.reset();
  _mesh.reset();
}

// Unused tile slots have no header and are skipped. Off-mesh connections count as polygons here,
// though Triangulate leaves them out.
int DetourNavBackend::PolygonCount() const {
  if (!_mesh) return 0;
  int count = 0;
  const dtNavMesh& mesh = *_mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// The box selects polygons by their bounds, so the nearest point itself may lie outside it.
// `nearest` is left untouched when the result is 0.
uint64_t DetourNavBackend::FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                              glm::vec3& nearest) const {
  if (!_query) return 0;
  NearestPolygon search(*_query, point);
  _query->queryPolygons(&point.x, &halfExtents.x, _filter.get(), &search);
  if (search.best) nearest = search.nearest;
  return search.best;
}

// Finds the polygons first, then pulls a straight path through them. `route` is emptied up front,
// so a failed call never leaves an older route behind.
bool DetourNavBackend::FindRoute(uint64_t startRef, const glm::vec3& start, uint64_t endRef,
                                 const glm::vec3& end, NavRoute& route) const {
  route = {};
  if (!_query) return false;
  std::array<dtPolyRef, kMaxPathPolygons> polygons;
  int polygonCount = 0;
  const dtStatus found =
      _query->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), &start.x,
                       &end.x, _filter.get(), polygons.data(), &polygonCount, kMaxPathPolygons);
  if (dtStatusFailed(found) || polygonCount == 0) return false;
  glm::vec3 target = end;
  // The second test also catches a path cut short by the buffer, whose last polygon isn't the
  // goal.
  route.partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polygons[polygonCount - 1] != endRef;
  if (route.partial) {
    // The reachable point nearest to the target, on the last polygon reached.
    float closest[3];
    if (dtStatusSucceed(
            _query->closestPointOnPoly(polygons[polygonCount - 1], &target.x, closest, nullptr))) {
      target = DetourNavBackend::ToVec(closest);
    }
  }

  // Three floats per corner: corner 2 starts at index 6.
  std::array<float, kMaxPathPolygons * 3> corners;
  int cornerCount = 0;
  if (dtStatusFailed(_query->findStraightPath(&start.x, &target.x, polygons.data(), polygonCount,
                                              corners.data(), nullptr, nullptr, &cornerCount,
                                              kMaxPathPolygons)) ||
      cornerCount == 0) {
    return false;
  }
  route.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i)
    route.corners.push_back(DetourNavBackend::ToVec(&corners[i * 3]));
  route.polygons.assign(polygons.begin(), polygons.begin() + polygonCount);
  return true;
}

// An empty result means a clear line, no mesh or a failed query.
std::optional<NavMeshHit> DetourNavBackend::Raycast(uint64_t startRef, const glm::vec3& start,
                                                    const glm::vec3& to) const {
  if (!_query) return std::nullopt;
  float t = 0.0f;
  float normal[3];
  std::array<dtPolyRef, kMaxPathPolygons> visited;
  int visitedCount = 0;
  const dtStatus status =
      _query->raycast(static_cast<dtPolyRef>(startRef), &start.x, &to.x, _filter.get(), &t, normal,
                      visited.data(), &visitedCount, kMaxPathPolygons);
  // Detour gives t as a fraction of the line, and a huge value when no wall is met. From x = 0 to
  // x = 8, t = 0.25 puts the hit at x = 2.
  if (dtStatusFailed(status) || t >= 1.0f) return std::nullopt;
  // Detour casts in the horizontal plane, so the height here comes from the line between the two
  // points, not from the floor.
  const glm::vec3 hit = start + (to - start) * t;
  return NavMeshHit{hit, glm::distance(start, hit)};
}

NavMeshTriangulation DetourNavBackend::Triangulate() const {
  NavMeshTriangulation triangulation;
  if (!_mesh) return triangulation;
  const dtNavMesh& mesh = *_mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    // Each tile appends its polygon vertices, then its detail vertices; `base` shifts its indices
    // past those of earlier tiles.
    const int base = static_cast<int>(triangulation.vertices.size());
    const int vertCount = tile->header->vertCount;
    for (int v = 0; v < vertCount; ++v) {
      triangulation.vertices.push_back(DetourNavBackend::ToVec(&tile->verts[v * 3]));
    }
    for (int v = 0; v < tile->header->detailVertCount; ++v) {
      triangulation.vertices.push_back(DetourNavBackend::ToVec(&tile->detailVerts[v * 3]));
    }
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections have no entry in detailMeshes, so this test must come before the
      // lookup below.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        // Four bytes per triangle: three vertex numbers, then edge flags, which the loop leaves
        // out.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        for (int k = 0; k < 3; ++k) {
          // Numbers below the polygon's vertex count name its own corners; the rest count on into
          // its detail vertices. With base 0, vertCount 100, vertBase 10 and a four-sided polygon,
          // 5 becomes 100 + 10 + 1 = 111.
          const int index = tri[k] < poly.vertCount
                                ? base + poly.verts[tri[k]]
                                : base + vertCount + static_cast<int>(detail.vertBase) +
                                      (tri[k] - poly.vertCount);
          triangulation.indices.push_back(index);
        }
      }
    }
  }
  return triangulation;
}

// The corridor starts without a path and keeps no link to this backend; calls that need the mesh
// take it as an argument.
std::unique_ptr<NavCorridor> DetourNavBackend::CreateCorridor() const {
  return std::make_unique<DetourNavCorridor>();
}

}  // namespace qr

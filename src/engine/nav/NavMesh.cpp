#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstring>

#include <glm/geometric.hpp>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshBuilder.h"

namespace qr {
namespace {

// Search nodes for A*; a 30x40 stage has a few hundred polygons.
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 512;

glm::vec3 ToVec(const float* v) {
  return {v[0], v[1], v[2]};
}

// Keeps the polygon whose closest point is truly nearest, over every polygon in the query box
// (Detour's own nearest-polygon search scores polygons under the point by height above them less
// the climb, and caps the candidates).
class NearestPolygon : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const glm::vec3& point)
      : _query(query), _point(point) {}

  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(_query.closestPointOnPoly(refs[i], &_point.x, closest, nullptr))) {
        continue;
      }
      const glm::vec3 candidate = ToVec(closest);
      const glm::vec3 d = candidate - _point;
      const float distanceSquared = glm::dot(d, d);
      if (distanceSquared < bestDistanceSquared) {
        bestDistanceSquared = distanceSquared;
        best = refs[i];
        nearest = candidate;
      }
    }
  }

  dtPolyRef best = 0;
  glm::vec3 nearest{0.0f};
  float bestDistanceSquared = FLT_MAX;

 private:
  const dtNavMeshQuery& _query;
  glm::vec3 _point;
};

}  // namespace

void NavMesh::DetourMeshFree::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void NavMesh::DetourQueryFree::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh()
    : _allAreas(std::make_unique<dtQueryFilter>()), _noAreas(std::make_unique<dtQueryFilter>()) {
  _allAreas->setIncludeFlags(0xffff);
  _noAreas->setIncludeFlags(0);
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Install(Engine& engine) {
  return engine.AddService<NavMesh>(std::make_unique<NavMesh>());
}

Status NavMesh::Build(const NavMeshSource& source) {
  Result<std::vector<unsigned char>> tile = NavMeshBuilder::BuildTile(source);
  if (!tile) return tile.GetError();
  const std::vector<unsigned char>& bytes = tile.Value();
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!data) return Error{"navmesh build: out of memory for the tile"};
  std::memcpy(data, bytes.data(), bytes.size());

  std::unique_ptr<dtNavMesh, DetourMeshFree> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return Error{"navmesh build: out of memory for the mesh"};
  }
  if (dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Error{"navmesh build: Detour refused the tile"};
  }
  std::unique_ptr<dtNavMeshQuery, DetourQueryFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
    return Error{"navmesh build: out of memory for the query"};
  }
  _query = std::move(query);
  _mesh = std::move(mesh);
  _settings = source.settings;
  ++_generation;
  BuildTriangulation();
  return Done{};
}

void NavMesh::Clear() {
  _query.reset();
  _mesh.reset();
  _triangulation = {};
  _areaSums.clear();
  ++_generation;
}

int NavMesh::PolygonCount() const {
  if (!_mesh) return 0;
  int count = 0;
  const dtNavMesh& mesh = *_mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

const dtQueryFilter& NavMesh::FilterFor(int areaMask) const {
  return (areaMask & 1) ? *_allAreas : *_noAreas;
}

glm::vec3 NavMesh::AgentSearchExtents() const {
  return {_settings.agentRadius + 2.0f, _settings.agentHeight + 2.0f, _settings.agentRadius + 2.0f};
}

uint64_t NavMesh::FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                     int areaMask, glm::vec3& nearest) const {
  if (!_query) return 0;
  NearestPolygon search(*_query, point);
  _query->queryPolygons(&point.x, &halfExtents.x, &FilterFor(areaMask), &search);
  if (search.best) nearest = search.nearest;
  return search.best;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance,
                                                  int areaMask) const {
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  glm::vec3 nearest;
  if (!FindNearestPolygon(point, glm::vec3(maxDistance), areaMask, nearest)) return std::nullopt;
  const float distance = glm::distance(point, nearest);
  if (distance > maxDistance) return std::nullopt;
  return NavMeshHit{nearest, distance};
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                            int areaMask) const {
  path.ClearCorners();
  glm::vec3 start;
  const uint64_t startRef = FindNearestPolygon(from, AgentSearchExtents(), areaMask, start);
  if (!startRef) return false;
  return PathFromPolygon(startRef, start, to, path, areaMask);
}

bool NavMesh::PathFromPolygon(uint64_t startRef, const glm::vec3& start, const glm::vec3& end,
                              NavMeshPath& path, int areaMask) const {
  path.ClearCorners();
  if (!_query) return false;
  const dtQueryFilter& filter = FilterFor(areaMask);
  glm::vec3 target;
  const auto endRef =
      static_cast<dtPolyRef>(FindNearestPolygon(end, AgentSearchExtents(), areaMask, target));
  if (!endRef) return false;

  std::array<dtPolyRef, kMaxPathPolygons> polygons;
  int polygonCount = 0;
  const dtStatus found =
      _query->findPath(static_cast<dtPolyRef>(startRef), endRef, &start.x, &target.x, &filter,
                       polygons.data(), &polygonCount, kMaxPathPolygons);
  if (dtStatusFailed(found) || polygonCount == 0) return false;
  const bool partial =
      dtStatusDetail(found, DT_PARTIAL_RESULT) || polygons[polygonCount - 1] != endRef;
  if (partial) {
    // The reachable point nearest to the target, on the last polygon reached.
    float closest[3];
    if (dtStatusSucceed(
            _query->closestPointOnPoly(polygons[polygonCount - 1], &target.x, closest, nullptr))) {
      target = ToVec(closest);
    }
  }

  std::array<float, kMaxPathPolygons * 3> corners;
  int cornerCount = 0;
  if (dtStatusFailed(_query->findStraightPath(&start.x, &target.x, polygons.data(), polygonCount,
                                              corners.data(), nullptr, nullptr, &cornerCount,
                                              kMaxPathPolygons)) ||
      cornerCount == 0) {
    return false;
  }
  path._status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  path._corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i)
    path._corners.push_back(ToVec(&corners[i * 3]));
  path._polygons.assign(polygons.begin(), polygons.begin() + polygonCount);
  path._generation = _generation;
  return true;
}

std::optional<NavMeshHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  glm::vec3 start;
  const auto startRef =
      static_cast<dtPolyRef>(FindNearestPolygon(from, AgentSearchExtents(), kAllAreas, start));
  if (!startRef) return std::nullopt;
  float t = 0.0f;
  float normal[3];
  std::array<dtPolyRef, kMaxPathPolygons> visited;
  int visitedCount = 0;
  const dtStatus status = _query->raycast(startRef, &start.x, &to.x, _allAreas.get(), &t, normal,
                                          visited.data(), &visitedCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || t >= 1.0f) return std::nullopt;
  const glm::vec3 hit = start + (to - start) * t;
  return NavMeshHit{hit, glm::distance(start, hit)};
}

void NavMesh::BuildTriangulation() {
  _triangulation = {};
  _areaSums.clear();
  const dtNavMesh& mesh = *_mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    const int base = static_cast<int>(_triangulation.vertices.size());
    const int vertCount = tile->header->vertCount;
    for (int v = 0; v < vertCount; ++v) {
      _triangulation.vertices.push_back(ToVec(&tile->verts[v * 3]));
    }
    for (int v = 0; v < tile->header->detailVertCount; ++v) {
      _triangulation.vertices.push_back(ToVec(&tile->detailVerts[v * 3]));
    }
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        for (int k = 0; k < 3; ++k) {
          const int index = tri[k] < poly.vertCount
                                ? base + poly.verts[tri[k]]
                                : base + vertCount + static_cast<int>(detail.vertBase) +
                                      (tri[k] - poly.vertCount);
          _triangulation.indices.push_back(index);
        }
      }
    }
  }
  float sum = 0.0f;
  const auto& v = _triangulation.vertices;
  const auto& idx = _triangulation.indices;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const glm::vec3 e1 = v[idx[t + 1]] - v[idx[t]];
    const glm::vec3 e2 = v[idx[t + 2]] - v[idx[t]];
    sum += 0.5f * glm::length(glm::cross(e1, e2));
    _areaSums.push_back(sum);
  }
}

std::optional<glm::vec3> NavMesh::RandomPoint(Random& random) const {
  if (_areaSums.empty() || _areaSums.back() <= 0.0f) return std::nullopt;
  const float pick = random.Value() * _areaSums.back();
  const size_t triangle = std::min<size_t>(
      std::upper_bound(_areaSums.begin(), _areaSums.end(), pick) - _areaSums.begin(),
      _areaSums.size() - 1);
  float u = random.Value();
  float w = random.Value();
  // Folding the far half of the unit square back keeps the point inside and uniform.
  if (u + w > 1.0f) {
    u = 1.0f - u;
    w = 1.0f - w;
  }
  const auto& v = _triangulation.vertices;
  const auto& idx = _triangulation.indices;
  const glm::vec3& a = v[idx[triangle * 3]];
  const glm::vec3& b = v[idx[triangle * 3 + 1]];
  const glm::vec3& c = v[idx[triangle * 3 + 2]];
  return a + u * (b - a) + w * (c - a);
}

}  // namespace qr

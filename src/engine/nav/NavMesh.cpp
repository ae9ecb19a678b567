/*
 * Puts one interface over whichever navigation backend was chosen and keeps the state the backends
 * do not share: the source, the generation counter and the triangulation with its area sums.
 * Queries first snap their points to a polygon through FindNearestPolygon, then hand the reference
 * to the backend. Build and Clear advance the generation, which is stamped into paths so that
 * holders can tell when their polygon references are out of date.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/GridNavBackend.h"
#include "engine/nav/NavBackend.h"
#include "engine/nav/NavRoute.h"
#if QR_NAV_HAS_DETOUR
#include "engine/nav/DetourNavBackend.h"
#endif

namespace qr {
namespace {

std::unique_ptr<NavBackend> MakeBackend(NavBackendKind kind) {
#if QR_NAV_HAS_DETOUR
  // Without Detour compiled in, this test is gone and a request for it falls through to the grid
  // backend.
  if (kind == NavBackendKind::Detour) return std::make_unique<DetourNavBackend>();
#else
  (void)kind;
#endif
  return std::make_unique<GridNavBackend>();
}

}  // namespace

NavBackendKind NavMesh::DefaultBackend() {
#if QR_NAV_DEFAULT_OWN || !QR_NAV_HAS_DETOUR
  return NavBackendKind::Own;
#else
  return NavBackendKind::Detour;
#endif
}

bool NavMesh::HasBackend(NavBackendKind kind) {
  // The macro is read as a value here, so it must be defined as a number, not merely left
  // undefined.
  return kind == NavBackendKind::Own || QR_NAV_HAS_DETOUR;
}

NavMesh::NavMesh() : NavMesh(DefaultBackend()) {}

NavMesh::NavMesh(NavBackendKind kind) : _backend(MakeBackend(kind)) {}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Install(Engine& engine) {
  return engine.AddService<NavMesh>(std::make_unique<NavMesh>());
}

NavMesh& NavMesh::Install(Engine& engine, NavBackendKind kind) {
  return engine.AddService<NavMesh>(std::make_unique<NavMesh>(kind));
}

NavBackendKind NavMesh::Backend() const {
  return _backend->Kind();
}

bool NavMesh::IsBuilt() const {
  return _backend->IsBuilt();
}

Status NavMesh::Build(const NavMeshSource& source) {
  if (Status valid = source.Validate(); !valid) return valid;
  // Every load of a game scene of one layout hands the same source: the mesh built for it
  // stands (building it again was a good part of the load). Agents still see a new generation.
  if (_backend->IsBuilt() && source == _source) {
    ++_generation;
    return Done{};
  }
  // The source, generation and triangles change only after the backend has succeeded, so a failed
  // build leaves them matching the mesh that still stands.
  if (Status built = _backend->Build(source); !built) return built;
  _source = source;
  ++_generation;
  BuildTriangulation();
  return Done{};
}

void NavMesh::Clear() {
  _backend->Clear();
  // Emptying the source also puts Settings, and with them the agent search box, back to their
  // defaults.
  _source = {};
  _triangulation = {};
  _areaSums.clear();
  ++_generation;
}

int NavMesh::PolygonCount() const {
  return _backend->PolygonCount();
}

glm::vec3 NavMesh::AgentSearchExtents() const {
  const NavMeshBuildSettings& s = _source.settings;
  // These are half extents: a radius of 0.5 and a height of 2 give a box reaching 2.5 sideways and
  // 4 up and down.
  return {s.agentRadius + 2.0f, s.agentHeight + 2.0f, s.agentRadius + 2.0f};
}

uint64_t NavMesh::FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                     int areaMask, glm::vec3& nearest) const {
  // The mesh's one area is bit 0.
  if (!(areaMask & 1) || !_backend->IsBuilt()) return 0;
  return _backend->FindNearestPolygon(point, halfExtents, nearest);
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance,
                                                  int areaMask) const {
  // Written as a negated comparison so that NaN is rejected along with negative distances.
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  glm::vec3 nearest;
  if (!FindNearestPolygon(point, glm::vec3(maxDistance), areaMask, nearest)) return std::nullopt;
  const float distance = glm::distance(point, nearest);
  // The search box reaches further at its corners than along its axes: with a distance of 1, a
  // corner lies about 1.73 away. This test trims the box to a sphere.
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
  // Cleared before anything can fail, so a false return does not leave the caller with corners
  // from an earlier use.
  path.ClearCorners();
  glm::vec3 target;
  const uint64_t endRef = FindNearestPolygon(end, AgentSearchExtents(), areaMask, target);
  if (!endRef) return false;
  NavRoute route;
  if (!_backend->FindRoute(startRef, start, endRef, target, route) || route.corners.empty()) {
    return false;
  }
  // A partial route still counts as success; callers tell the two apart by the status.
  path._status = route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  path._corners = std::move(route.corners);
  path._polygons = std::move(route.polygons);
  path._generation = _generation;
  return true;
}

std::optional<NavMeshHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  glm::vec3 start;
  const uint64_t startRef = FindNearestPolygon(from, AgentSearchExtents(), kAllAreas, start);
  if (!startRef) return std::nullopt;
  return _backend->Raycast(startRef, start, to);
}

// Must run after each new build, because RandomPoint reads both the triangles and the running
// sums. Areas of 2, 3 and 5 are stored as 2, 5 and 10.
void NavMesh::BuildTriangulation() {
  _triangulation = _backend->Triangulate();
  _areaSums.clear();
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
  // Finds the first running sum above the pick: with sums 2, 5 and 10, a pick of 4 gives triangle
  // 1. A pick equal to the total would land past the end, hence the cap at the last index.
  const size_t triangle = std::min<size_t>(
      std::upper_bound(_areaSums.begin(), _areaSums.end(), pick) - _areaSums.begin(),
      _areaSums.size() - 1);
  float u = random.Value();
  float w = random.Value();
  // Folding the far half of the unit square back keeps the point inside and uniform.
  if (u + w > 1.0f) {
    // For example, (0.9, 0.6) becomes (0.1, 0.4), whose sum is within 1.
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

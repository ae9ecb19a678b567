#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Result.h"
#include "engine/nav/NavBackendKind.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshTriangulation.h"

namespace qr {

class Engine;
class NavBackend;
class Random;

// The engine's navigation mesh: built from a stage's walkable geometry when a scene is built, and
// the queries the contestants make on it. One per engine (a service); agents find it through
// Engine::GetService. Rebuilding replaces the mesh; agents snap to the new one on their next step.
//
// Area masks: the mesh has one area (walkable, bit 0), so a mask with bit 0 set (1, or kAllAreas)
// finds every polygon and a mask without it finds none.
//
// The queries are answered by a backend chosen when the game is configured (QR_NAV_BACKEND):
// Recast/Detour, or the engine's own grid-built mesh where Detour is not available.
class NavMesh : public EngineService {
 public:
  static constexpr int kAllAreas = -1;

  // With the build's default backend.
  NavMesh();
  // With `kind`, or the own backend when this build has no Detour.
  explicit NavMesh(NavBackendKind kind);
  ~NavMesh() override;

  // Adds an empty navigation mesh service to `engine` (replacing one already there).
  static NavMesh& Install(Engine& engine);
  static NavMesh& Install(Engine& engine, NavBackendKind kind);
  [[nodiscard]] static NavBackendKind DefaultBackend();
  [[nodiscard]] static bool HasBackend(NavBackendKind kind);
  [[nodiscard]] NavBackendKind Backend() const;

  // Builds from `source`, replacing the current mesh. On error the current mesh stays.
  [[nodiscard]] Status Build(const NavMeshSource& source);
  void Clear();
  [[nodiscard]] bool IsBuilt() const;
  // Counts builds and clears; paths and agents from another generation are stale.
  [[nodiscard]] uint64_t Generation() const { return _generation; }
  [[nodiscard]] const NavMeshBuildSettings& Settings() const { return _source.settings; }
  // What the current mesh was built from (empty when nothing is built): lets a mesh of another
  // backend be built from the very same stage.
  [[nodiscard]] const NavMeshSource& Source() const { return _source; }
  [[nodiscard]] int PolygonCount() const;

  // The mesh point nearest to `point` within `maxDistance` (true distance, not a box); none when
  // nothing is that near.
  [[nodiscard]] std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float maxDistance,
                                                         int areaMask = kAllAreas) const;
  // A path from the mesh point nearest `from` to the one nearest `to` (each looked for within the
  // agent's reach: a box of agent radius + 2 across and agent height + 2 up and down). Returns
  // false for an invalid path.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                     int areaMask = kAllAreas) const;
  // Walks the mesh surface from `from` toward `to`; the hit is where a mesh edge stops the walk
  // (none when the whole way is open, or `from` is off the mesh).
  [[nodiscard]] std::optional<NavMeshHit> Raycast(const glm::vec3& from, const glm::vec3& to) const;
  // The mesh as triangles; empty when nothing is built.
  [[nodiscard]] const NavMeshTriangulation& CalculateTriangulation() const {
    return _triangulation;
  }
  // A point uniformly distributed over the mesh surface (area-weighted); none when nothing is
  // built.
  [[nodiscard]] std::optional<glm::vec3> RandomPoint(Random& random) const;

  // For the nav module: the implementation behind the mesh.
  [[nodiscard]] const NavBackend& Implementation() const { return *_backend; }
  // The half extents of the box agents and paths look for the mesh in.
  [[nodiscard]] glm::vec3 AgentSearchExtents() const;
  // The polygon nearest `point` inside the box of `halfExtents` (true distance), and the point on
  // it; 0 when none.
  [[nodiscard]] uint64_t FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                            int areaMask, glm::vec3& nearest) const;
  // Fills `path` from polygon `startRef` at `start` toward `end`.
  bool PathFromPolygon(uint64_t startRef, const glm::vec3& start, const glm::vec3& end,
                       NavMeshPath& path, int areaMask) const;

 private:
  void BuildTriangulation();

  std::unique_ptr<NavBackend> _backend;
  NavMeshSource _source;
  uint64_t _generation = 0;
  NavMeshTriangulation _triangulation;
  // Running sums of triangle areas, for area-weighted random points.
  std::vector<float> _areaSums;
};

}  // namespace qr

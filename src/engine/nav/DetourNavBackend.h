#pragma once

#include <memory>

#include "engine/nav/NavBackend.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace qr {

// Navigation on Recast/Detour: NavMeshBuilder's single tile, queried through one
// dtNavMeshQuery; agents follow a dtPathCorridor each.
class DetourNavBackend : public NavBackend {
 public:
  DetourNavBackend();
  ~DetourNavBackend() override;

  [[nodiscard]] NavBackendKind Kind() const override { return NavBackendKind::Detour; }
  [[nodiscard]] Status Build(const NavMeshSource& source) override;
  void Clear() override;
  [[nodiscard]] bool IsBuilt() const override { return _mesh != nullptr; }
  [[nodiscard]] int PolygonCount() const override;
  [[nodiscard]] uint64_t FindNearestPolygon(const glm::vec3& point, const glm::vec3& halfExtents,
                                            glm::vec3& nearest) const override;
  bool FindRoute(uint64_t startRef, const glm::vec3& start, uint64_t endRef, const glm::vec3& end,
                 NavRoute& route) const override;
  [[nodiscard]] std::optional<NavMeshHit> Raycast(uint64_t startRef, const glm::vec3& start,
                                                  const glm::vec3& to) const override;
  [[nodiscard]] NavMeshTriangulation Triangulate() const override;
  [[nodiscard]] std::unique_ptr<NavCorridor> CreateCorridor() const override;

  // For the Detour corridor: null when nothing is built.
  [[nodiscard]] dtNavMeshQuery* Query() const { return _query.get(); }
  [[nodiscard]] const dtQueryFilter& Filter() const { return *_filter; }
  // A point as Detour stores it: three floats, x y z in metres.
  [[nodiscard]] static glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

 private:
  struct DetourMeshFree {
    void operator()(dtNavMesh* mesh) const;
  };
  struct DetourQueryFree {
    void operator()(dtNavMeshQuery* query) const;
  };
  std::unique_ptr<dtNavMesh, DetourMeshFree> _mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryFree> _query;
  std::unique_ptr<dtQueryFilter> _filter;
};

}  // namespace qr

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavBackendKind.h"
#include "engine/nav/NavCorridor.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshTriangulation.h"
#include "engine/nav/NavRoute.h"

namespace qr {

// What NavMesh asks of an implementation. Polygon references are non-zero numbers that stay
// valid until the next Build or Clear; 0 means none. Area masks are settled by NavMesh: a
// backend always searches its one walkable area.
class NavBackend {
 public:
  virtual ~NavBackend() = default;

  [[nodiscard]] virtual NavBackendKind Kind() const = 0;
  // Replaces the mesh with one built from a validated source; on error the old mesh stays.
  [[nodiscard]] virtual Status Build(const NavMeshSource& source) = 0;
  virtual void Clear() = 0;
  [[nodiscard]] virtual bool IsBuilt() const = 0;
  [[nodiscard]] virtual int PolygonCount() const = 0;

  // The polygon whose closest point to `point` is nearest (true distance) among those touching
  // the box of `halfExtents` around it, and that closest point; 0 when none.
  [[nodiscard]] virtual uint64_t FindNearestPolygon(const glm::vec3& point,
                                                    const glm::vec3& halfExtents,
                                                    glm::vec3& nearest) const = 0;
  // A path over the mesh from `start` on `startRef` to `end` on `endRef`; false when none.
  virtual bool FindRoute(uint64_t startRef, const glm::vec3& start, uint64_t endRef,
                         const glm::vec3& end, NavRoute& route) const = 0;
  // Walks from `start` on `startRef` toward `to`; where a mesh edge stops the walk, if one does.
  [[nodiscard]] virtual std::optional<NavMeshHit> Raycast(uint64_t startRef, const glm::vec3& start,
                                                          const glm::vec3& to) const = 0;
  // The surface as indexed triangles; empty when nothing is built.
  [[nodiscard]] virtual NavMeshTriangulation Triangulate() const = 0;
  [[nodiscard]] virtual std::unique_ptr<NavCorridor> CreateCorridor() const = 0;
};

}  // namespace qr

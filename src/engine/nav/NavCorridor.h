#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavBackendKind.h"

namespace qr {

class NavBackend;

// An agent's place on the mesh and the run of polygons from it to its target. Made by the
// backend of the mesh it walks on; every query takes that backend, so a corridor holds no
// pointer into a mesh that may be rebuilt.
class NavCorridor {
 public:
  virtual ~NavCorridor() = default;

  // The backend this corridor belongs to; queries with another one do nothing.
  [[nodiscard]] virtual NavBackendKind Kind() const = 0;

  // Stands at `position` on `polygon` with no path (the target is the position).
  virtual void Reset(uint64_t polygon, const glm::vec3& position) = 0;
  // Follows `polygons` (the first one is where the agent stands) to `target`.
  virtual void SetCorridor(const glm::vec3& target, std::span<const uint64_t> polygons) = 0;
  // Moves toward `wanted` along the surface, sliding along edges, and keeps the corridor
  // leading from the new polygon to the target.
  virtual void MovePosition(const NavBackend& mesh, const glm::vec3& wanted) = 0;
  // Up to `maxCorners` path corners after the position, nearest first, skipping those within
  // 0.01 of it; `reachesEnd` tells whether the last one is the target (true also with none).
  virtual int FindCorners(const NavBackend& mesh, std::span<glm::vec3> corners,
                          bool& reachesEnd) = 0;

  [[nodiscard]] virtual glm::vec3 Position() const = 0;
  [[nodiscard]] virtual glm::vec3 Target() const = 0;
  [[nodiscard]] virtual uint64_t FirstPolygon() const = 0;
  [[nodiscard]] virtual std::vector<uint64_t> Polygons() const = 0;
};

}  // namespace qr

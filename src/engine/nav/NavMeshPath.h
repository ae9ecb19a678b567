#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshPathStatus.h"

namespace qr {

// A path computed on the navigation mesh: its status and its corners, from the start point to
// the end point (both included, both on the mesh). Handed from NavMeshAgent::CalculatePath to
// NavMeshAgent::SetPath; it also keeps the polygons it crosses, which tie it to the mesh build it
// was computed on.
class NavMeshPath {
 public:
  [[nodiscard]] NavMeshPathStatus Status() const { return _status; }
  [[nodiscard]] const std::vector<glm::vec3>& Corners() const { return _corners; }
  void ClearCorners();

 private:
  friend class NavMesh;
  friend class NavMeshAgent;

  NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
  std::vector<glm::vec3> _corners;
  // Detour polygon references, start polygon first.
  std::vector<uint64_t> _polygons;
  // The mesh build the polygons belong to.
  uint64_t _generation = 0;
};

}  // namespace qr

#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LanesStage.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"

namespace qr::test {

// A 30 x 40 stage split by a hole from z 15 to 25, crossed by a bridge from x 13 to 17, and an
// island east of it (x 40 to 46) that no walk reaches.
inline NavMeshSource HoleAndBridgeStage() {
  NavMeshSource source;
  source.AddFloorRectangle(0, 0, 30, 15);
  source.AddFloorRectangle(13, 15, 17, 25);
  source.AddFloorRectangle(0, 25, 30, 40);
  source.AddFloorRectangle(40, 0, 46, 6);
  return source;
}

// Floors at several heights: the ground (x 0 to 20, z 0 to 10), a ramp up its east side (x 20 to
// 26, z 0 to 4, rising 2 units) to a platform (x 26 to 34, z 0 to 10, y 2), a step 0.3 high off
// its north edge (x 8 to 12, z 10 to 13), and a ledge 1.5 high (x 0 to 6, z 14 to 20) that
// nothing climbs to.
inline NavMeshSource PlatformsStage() {
  NavMeshSource source;
  source.AddFloorRectangle(0, 0, 20, 10);
  const glm::vec3 ramp[] = {{20, 0, 0}, {20, 0, 4}, {26, 2, 4}, {26, 2, 0}};
  source.AddPolygon(ramp);
  source.AddFloorRectangle(26, 0, 34, 10, 2.0f);
  source.AddFloorRectangle(8, 10, 12, 13, 0.3f);
  source.AddFloorRectangle(0, 14, 6, 20, 1.5f);
  return source;
}

// Every backend this build has, for parameterised suites.
inline ::testing::internal::ParamGenerator<NavBackendKind> AvailableBackends() {
  std::vector<NavBackendKind> kinds;
  for (NavBackendKind kind : {NavBackendKind::Detour, NavBackendKind::Own}) {
    if (NavMesh::HasBackend(kind)) kinds.push_back(kind);
  }
  return ::testing::ValuesIn(kinds);
}

inline std::string BackendName(const ::testing::TestParamInfo<NavBackendKind>& info) {
  return info.param == NavBackendKind::Detour ? "Detour" : "Own";
}

}  // namespace qr::test

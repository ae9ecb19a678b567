#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

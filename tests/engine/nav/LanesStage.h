#pragma once

#include "engine/nav/NavMeshSource.h"

// The four-lane stage the navigation tests and benchmarks both walk (no test framework here, so
// the benchmarks can include it).
namespace qr::test {

// A 30 x 40 floor: an open start area (z 0 to 22) with a stand and two props turned 30 degrees,
// then four lanes 6 units wide between walls, each with a door frame's two posts near its end.
inline NavMeshSource LanesStage() {
  NavMeshSource source;
  source.AddFloorRectangle(-15, 0, 15, 40);
  for (float x : {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f}) {
    source.AddObstacle({.center = {x, 1.5f, 31}, .size = {1.5f, 3, 18}});
  }
  for (float lane : {-11.25f, -3.75f, 3.75f, 11.25f}) {
    source.AddObstacle({.center = {lane - 2.6f, 1.5f, 38}, .size = {0.6f, 3, 0.6f}});
    source.AddObstacle({.center = {lane + 2.6f, 1.5f, 38}, .size = {0.6f, 3, 0.6f}});
  }
  source.AddObstacle({.center = {0, 1, 2}, .size = {8, 2, 1}});
  source.AddObstacle({.center = {-9, 0.5f, 12}, .size = {2, 1, 2}, .yawDegrees = 30});
  source.AddObstacle({.center = {9, 0.5f, 12}, .size = {2, 1, 2}, .yawDegrees = -30});
  return source;
}

}  // namespace qr::test

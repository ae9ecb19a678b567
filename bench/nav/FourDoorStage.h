#pragma once

#include "engine/nav/NavMeshSource.h"

namespace qr::bench {

// A 30 x 40 stage like the 4-answer layout: an open start area (z 0 to 22), then four door lanes
// 6 units wide between walls, each lane ending at its door frame, and the picture screen's foot at
// the start.
inline NavMeshSource FourDoorStage() {
  NavMeshSource source;
  source.AddFloorRectangle(-15, 0, 15, 40);
  // Walls between the lanes and at the sides, from z 22 to 40.
  for (float x : {-15.0f, -7.5f, 0.0f, 7.5f, 15.0f}) {
    source.AddObstacle({.center = {x, 1.5f, 31}, .size = {1.5f, 3, 18}});
  }
  // Door frames: two posts and a lintel per lane near the far end.
  for (float lane : {-11.25f, -3.75f, 3.75f, 11.25f}) {
    source.AddObstacle({.center = {lane - 2.6f, 1.5f, 38}, .size = {0.6f, 3, 0.6f}});
    source.AddObstacle({.center = {lane + 2.6f, 1.5f, 38}, .size = {0.6f, 3, 0.6f}});
  }
  // The picture screen's stand and a few props on the start area.
  source.AddObstacle({.center = {0, 1, 2}, .size = {8, 2, 1}});
  source.AddObstacle({.center = {-9, 0.5f, 12}, .size = {1, 1, 1}, .yawDegrees = 30});
  source.AddObstacle({.center = {9, 0.5f, 12}, .size = {1, 1, 1}, .yawDegrees = -30});
  return source;
}

}  // namespace qr::bench

#pragma once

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

}  // namespace qr::test

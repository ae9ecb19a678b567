#pragma once

#include "engine/core/Result.h"
#include "engine/nav/GridNavData.h"
#include "engine/nav/NavMeshSource.h"

namespace qr {

// Builds the own backend's mesh from a validated source, with the same settings as the Recast
// build: floors are sampled at cell centres (cellSize across), samples within cellHeight of each
// other merge, triangles steeper than agentMaxSlope are not floor, a floor with another less than
// agentHeight above it has no head room, blocking boxes remove what they stand on, and the
// walkable edge is pulled in by ceil(agentRadius / cellSize) cells (a rounded distance, so
// corners come out rounded). Islands of fewer than minRegionArea cells are dropped. The rest is
// merged greedily into rectangles no longer than edgeMaxLength a side.
class GridNavBuilder {
 public:
  [[nodiscard]] static Result<GridNavData> Build(const NavMeshSource& source);
};

}  // namespace qr

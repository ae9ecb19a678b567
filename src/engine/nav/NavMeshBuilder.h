#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshSource.h"

namespace qr {

// Runs the Recast pipeline over a source (voxelise, mark blocking boxes, erode by the agent
// radius, partition, trace contours, build polygons with height detail) and packs the result as
// one Detour tile. Every polygon gets area 0 and flag 1 (the walkable area's bit in an area
// mask), since Recast leaves flags at 0 and Detour's filters reject those.
class NavMeshBuilder {
 public:
  [[nodiscard]] static Result<std::vector<unsigned char>> BuildTile(const NavMeshSource& source);
};

}  // namespace qr

/*
 * Turns a checked triangle source into the bytes of one Detour tile. Triangles become voxel spans,
 * then a compact heightfield, regions, contours, polygons and height detail; each stage reads the
 * output of earlier ones, so the order of the steps is fixed. A Recast or Detour call that reports
 * failure ends the build with an error naming the step. Intermediate results are owned locally, so
 * an early return frees them and no state is kept between builds.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <fmt/format.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace qr {
namespace {

// Owners for Recast's C-style allocations.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

Error StepFailed(const char* step) {
  return Error{fmt::format("navmesh build: {} failed (out of memory or a degenerate stage)", step)};
}

// Corners of a blocking box's footprint, turned about +Y like Transform (positive yaw turns +Z
// toward +X).
void FootprintCorners(const NavMeshObstacleBox& box, float out[12]) {
  // For example, a box 4 by 2 (x by z) at yaw 90 has c = 0 and s = 1, so the local corner (-2, -1)
  // lands at offset (-1, 2) and the footprint becomes 2 wide in x and 4 in z.
  const float yaw = box.yawDegrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  const float hx = box.size.x * 0.5f;
  const float hz = box.size.z * 0.5f;
  const float local[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (int i = 0; i < 4; ++i) {
    const float x = local[i][0];
    const float z = local[i][1];
    out[i * 3 + 0] = box.center.x + x * c + z * s;
    out[i * 3 + 1] = box.center.y;
    out[i * 3 + 2] = box.center.z - x * s + z * c;
  }
}

}  // namespace

Result<std::vector<unsigned char>> NavMeshBuilder::BuildTile(const NavMeshSource& source) {
  // Must come first: it guarantees at least one triangle with indices in range, hence a vertex for
  // vertices[0] below, and cell sizes above zero for the divisions.
  if (Status valid = source.Validate(); !valid) return valid.GetError();
  const NavMeshBuildSettings& s = source.settings;
  const auto& vertices = source.Vertices();
  const auto& indices = source.Indices();
  const int vertexCount = static_cast<int>(vertices.size());
  const int triangleCount = static_cast<int>(indices.size() / 3);
  const float* verts = &vertices[0].x;
  static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts these in cells. Height and radius round up while climb rounds down, so rounding
  // errs on the strict side: the defaults give 20 cells of height, 4 of climb and 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = s.minRegionArea;
  cfg.mergeRegionArea = s.mergeRegionArea;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
  // Room above the highest floor for the agent's head room test.
  cfg.bmax[1] += s.agentHeight;
  // Cell counts round to the nearest, so a stage 0.1 units across at cell size 0.25 comes to 0
  // cells and is refused below.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Detour stores polygon vertices as 16-bit cell coordinates.
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > 65535 || cfg.height > 65535) {
    return Error{
        fmt::format("navmesh build: a grid of {} by {} cells is out of range; raise "
                    "settings.cellSize",
                    cfg.width, cfg.height)};
  }

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return StepFailed("heightfield");
  }
  // Marking writes just the triangles that pass the slope test, so the others must start out as
  // RC_NULL_AREA, which is 0.
  std::vector<unsigned char> areas(triangleCount, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, indices.data(),
                          triangleCount, areas.data());
  // Floors given in either winding count: Recast only walks triangles facing up, so a
  // clockwise-from-above triangle is rasterised a second time flipped.
  std::vector<int> flipped;
  std::vector<unsigned char> flippedAreas;
  for (int t = 0; t < triangleCount; ++t) {
    if (areas[t] != RC_NULL_AREA) continue;
    // Swapping the last two corners turns the normal over. Triangles too steep to walk land here
    // as well and stay unwalkable after the flip.
    flipped.insert(flipped.end(), {indices[t * 3], indices[t * 3 + 2], indices[t * 3 + 1]});
  }
  flippedAreas.assign(flipped.size() / 3, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, flipped.data(),
                          static_cast<int>(flipped.size() / 3), flippedAreas.data());
  // Both passes fill the same heightfield. Where spans merge with their tops within the climb,
  // Recast keeps the higher area value, so a walkable triangle wins over its unwalkable twin.
  if (!rcRasterizeTriangles(&ctx, verts, vertexCount, indices.data(), areas.data(), triangleCount,
                            *solid, cfg.walkableClimb) ||
      !rcRasterizeTriangles(&ctx, verts, vertexCount, flipped.data(), flippedAreas.data(),
                            static_cast<int>(flipped.size() / 3), *solid, cfg.walkableClimb)) {
    return StepFailed("rasterisation");
  }
  // This filter makes low obstacles walkable and the next two take walkability away, so it runs
  // first; later it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return StepFailed("compact heightfield");
  }
  // The compact field holds its own copy of the spans, so the voxel field's memory is released
  // before the later steps.
  solid.reset();
  // Blocking boxes are marked before the erosion, so agents keep their radius clear of them too.
  for (const NavMeshObstacleBox& box : source.Obstacles()) {
    float corners[12];
    FootprintCorners(box, corners);
    // A box of height 2 centred at y = 1 spans 0 to 2; with cells 0.1 high it is marked from -0.2
    // to 2.
    const float bottom = box.center.y - box.size.y * 0.5f;
    const float top = box.center.y + box.size.y * 0.5f;
    // A floor span sits at or a little above its floor; a box standing on the floor covers it.
    rcMarkConvexPolyArea(&ctx, corners, 4, bottom - cfg.ch * 2.0f, top, RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return StepFailed("erosion");
  // Regions are grown from the distance field, so that has to be built first. The border size is 0
  // because the whole mesh is one tile.
  if (!rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return StepFailed("region partition");
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return StepFailed("contours");
  }
  RecastPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
  if (!polyMesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polyMesh)) {
    return StepFailed("polygon mesh");
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polyMesh, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    return StepFailed("height detail");
  }
  if (polyMesh->npolys == 0) {
    return Error{
        "navmesh build: nothing is walkable (floors too small for the agent radius, "
        "too steep, or covered by blocking boxes)"};
  }
  // Polygons refer to vertices by 16-bit index, and 0xffff is taken as the mark of an unused
  // corner.
  if (polyMesh->nverts >= 0xffff) {
    return Error{
        fmt::format("navmesh build: {} polygon vertices exceed one tile; raise "
                    "settings.cellSize",
                    polyMesh->nverts)};
  }
  for (int i = 0; i < polyMesh->npolys; ++i) {
    if (polyMesh->areas[i] == RC_WALKABLE_AREA) polyMesh->areas[i] = 0;
    polyMesh->flags[i] = 1;
  }

  // The fields left at zero put the tile at grid position (0, 0) without off-mesh links.
  dtNavMeshCreateParams params{};
  params.verts = polyMesh->verts;
  params.vertCount = polyMesh->nverts;
  params.polys = polyMesh->polys;
  params.polyAreas = polyMesh->areas;
  params.polyFlags = polyMesh->flags;
  params.polyCount = polyMesh->npolys;
  params.nvp = polyMesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes these three in world units, not as the rounded cell counts given to Recast.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  std::copy(polyMesh->bmin, polyMesh->bmin + 3, params.bmin);
  std::copy(polyMesh->bmax, polyMesh->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return StepFailed("tile packing");
  // The buffer comes from Detour's allocator, so it is copied out and released with dtFree.
  std::vector<unsigned char> tile(data, data + size);
  dtFree(data);
  return tile;
}

}  // namespace qr

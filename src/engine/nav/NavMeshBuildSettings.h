#pragma once

namespace qr {

// How a navigation mesh is voxelised and who walks on it. Distances are scene units, angles
// degrees. The defaults suit the stages: a human-sized contestant on flat floors, 30 to 40 units
// across, built in a few milliseconds.
struct NavMeshBuildSettings {
  // The walkable edge is pulled in by this much, so an agent's centre keeps this clear of drops
  // and blocking boxes.
  float agentRadius = 0.5f;
  // Spans with less head room than this are not walkable.
  float agentHeight = 2.0f;
  // Steps up to this height are climbed; higher ledges separate areas.
  float agentMaxClimb = 0.4f;
  // Steeper triangles are not walkable.
  float agentMaxSlope = 45.0f;
  // Voxel size across (x, z) and up (y). Finer cells follow the floor outline more closely and
  // cost build time with the square of the stage size over the cell.
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  // Islands smaller than this many cells are dropped; regions smaller than the merge size are
  // merged with a neighbour.
  int minRegionArea = 8;
  int mergeRegionArea = 20;
  // Contour simplification: the greatest deviation from the voxel outline, in cells, and the
  // longest polygon edge along the border, in units (0 = unlimited).
  float edgeMaxError = 1.3f;
  float edgeMaxLength = 12.0f;
  // Height detail: sample spacing in cells (0 = none) and the greatest height error in units.
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;

  friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

}  // namespace qr

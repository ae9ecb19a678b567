#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace qr {

// A box that no agent may stand in (door frames, walls, props). Turned about the vertical axis
// only; anything below its top within its footprint stops being walkable.
struct NavMeshObstacleBox {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  // Degrees about +Y, as Transform's Euler y.
  float yawDegrees = 0.0f;

  friend bool operator==(const NavMeshObstacleBox&, const NavMeshObstacleBox&) = default;
};

// What a scene builder hands to NavMesh::Build: the stage's walkable surfaces as triangles (in
// world space, any winding), the blocking boxes, and the agent settings.
class NavMeshSource {
 public:
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // A convex polygon, fanned from its first corner.
  void AddPolygon(std::span<const glm::vec3> corners);
  // An axis-aligned floor rectangle at height y, from (minX, minZ) to (maxX, maxZ).
  void AddFloorRectangle(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
  void AddObstacle(const NavMeshObstacleBox& box) { _obstacles.push_back(box); }

  [[nodiscard]] const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  // Three entries per triangle, indexing Vertices().
  [[nodiscard]] const std::vector<int>& Indices() const { return _indices; }
  [[nodiscard]] const std::vector<NavMeshObstacleBox>& Obstacles() const { return _obstacles; }

  // Raw geometry, for builders that already hold a triangle list.
  void SetGeometry(std::vector<glm::vec3> vertices, std::vector<int> indices);

  NavMeshBuildSettings settings;

  // Names the first fault: an index out of range, a coordinate that is not finite, a setting out
  // of its range, or no triangle at all.
  [[nodiscard]] Status Validate() const;

  friend bool operator==(const NavMeshSource&, const NavMeshSource&) = default;

 private:
  std::vector<glm::vec3> _vertices;
  std::vector<int> _indices;
  std::vector<NavMeshObstacleBox> _obstacles;
};

}  // namespace qr

#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace qr {

// The built mesh as triangles on its height-detailed surface: three index entries per triangle.
struct NavMeshTriangulation {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
};

}  // namespace qr

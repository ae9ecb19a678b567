#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace qr {

// A path as a backend finds it: the polygons crossed (start polygon first) and the corners from
// the start point to the end point, both included. Partial: the end polygon was not reached and
// the corners end at the reachable point nearest to the target.
struct NavRoute {
  std::vector<uint64_t> polygons;
  std::vector<glm::vec3> corners;
  bool partial = false;
};

}  // namespace qr

#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"

namespace qr::test {

// Detour pulls the walkable edge in by the agent radius and about one cell more (0.25 by
// default), the own mesh by the radius: points near an edge or a corner lie up to a cell's
// diagonal apart.
constexpr float kEdgeApart = 0.4f;

struct BackendComparison {
  int paths = 0;
  // On runs over 4 units: how much longer and how much shorter the own path came out at most
  // (relative to Detour's); and the mean difference (own less Detour), in units.
  float longest = 0.0f;
  float shortest = 0.0f;
  double meanDifference = 0.0;
};

inline float HorizontalLength(const NavMeshPath& path) {
  float length = 0.0f;
  const auto& c = path.Corners();
  for (size_t i = 1; i < c.size(); ++i)
    length += glm::distance(glm::vec2(c[i - 1].x, c[i - 1].z), glm::vec2(c[i].x, c[i].z));
  return length;
}

// Builds both backends from `source` and expects the same answers: the same nearest points (to
// the edges' difference), the same paths found with the same status; complete ones ending at the
// same place and the own one at most 15% longer (or the edges' difference on short runs), partial
// ones ending with the own one at least as near the target. Paths run from each
// of the first `allPairs` places to every place, and from the rest to every seventh.
inline BackendComparison CompareBackends(const NavMeshSource& source,
                                         const std::vector<glm::vec3>& places, size_t allPairs) {
  BackendComparison result;
  NavMesh detour(NavBackendKind::Detour);
  NavMesh own(NavBackendKind::Own);
  EXPECT_TRUE(detour.Build(source));
  EXPECT_TRUE(own.Build(source));
  double total = 0.0;
  // Nearest points first; paths then run between the places as put on the mesh (by Detour), so
  // a difference in the nearest points does not count twice.
  std::vector<glm::vec3> onMesh;
  for (size_t i = 0; i < places.size(); ++i) {
    const auto d = detour.SamplePosition(places[i], 3.0f);
    const auto o = own.SamplePosition(places[i], 3.0f);
    const std::string near = "near (" + std::to_string(places[i].x) + ", " +
                             std::to_string(places[i].y) + ", " + std::to_string(places[i].z) + ")";
    if (d.has_value() != o.has_value()) {
      // Only at the edge of the search: the own edge may lie within it where Detour's does not.
      EXPECT_GT((d ? d : o)->distance, 3.0f - kEdgeApart) << near;
    }
    if (d && o) {
      EXPECT_NEAR(d->distance, o->distance, kEdgeApart) << near;
    }
    if (d) onMesh.push_back(d->position);
  }
  for (size_t from = 0; from < onMesh.size(); ++from) {
    for (size_t to = 0; to < onMesh.size(); to += from < allPairs ? 1 : 7) {
      const auto where = [&] {
        const glm::vec3 f = onMesh[from];
        const glm::vec3 t = onMesh[to];
        return "(" + std::to_string(f.x) + ", " + std::to_string(f.y) + ", " + std::to_string(f.z) +
               ") to (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ", " +
               std::to_string(t.z) + ")";
      };
      NavMeshPath a;
      NavMeshPath b;
      const bool withDetour = detour.CalculatePath(onMesh[from], onMesh[to], a);
      const bool withOwn = own.CalculatePath(onMesh[from], onMesh[to], b);
      if (withDetour != withOwn) {
        // Only at the edge of reach: Detour's search box is a little loose (its bounds are
        // quantised), so it may find a mesh point just outside the box the own one keeps to.
        const NavMeshPath& found = withDetour ? a : b;
        const glm::vec3 reach = detour.AgentSearchExtents();
        const auto outside = [&](const glm::vec3& point, const glm::vec3& place) {
          return std::max(std::abs(point.x - place.x) - reach.x,
                          std::abs(point.z - place.z) - reach.z);
        };
        const float outsideBy = std::max(outside(found.Corners().front(), onMesh[from]),
                                         outside(found.Corners().back(), onMesh[to]));
        EXPECT_GT(outsideBy, -kEdgeApart)
            << (withDetour ? "only Detour: " : "only own: ") << where();
        continue;
      }
      if (!withDetour) continue;
      EXPECT_EQ(a.Status(), b.Status()) << where();
      const glm::vec3 endA = a.Corners().back();
      const glm::vec3 endB = b.Corners().back();
      if (a.Status() == NavMeshPathStatus::PathPartial) {
        // The own path ends at the reachable point nearest the target; Detour's at the nearest
        // point of the polygon it judged nearest.
        EXPECT_LE(glm::distance(endB, onMesh[to]), glm::distance(endA, onMesh[to]) + kEdgeApart)
            << where();
        continue;
      }
      EXPECT_LT(glm::distance(glm::vec2(endA.x, endA.z), glm::vec2(endB.x, endB.z)), kEdgeApart)
          << where();
      const float lengthA = HorizontalLength(a);
      const float lengthB = HorizontalLength(b);
      // Never more than 15% longer (or the edges' difference on short runs). Shorter is allowed:
      // Detour's search scores polygons by their portals' midpoints and at times goes the long
      // way round a box.
      EXPECT_LE(lengthB - lengthA, std::max(0.15f * lengthA, kEdgeApart))
          << where() << ": " << lengthA << " against " << lengthB;
      if (lengthA > 4.0f) {
        result.longest = std::max(result.longest, (lengthB - lengthA) / lengthA);
        result.shortest = std::min(result.shortest, (lengthB - lengthA) / lengthA);
      }
      total += lengthB - lengthA;
      ++result.paths;
    }
  }
  result.meanDifference = result.paths > 0 ? total / result.paths : 0.0;
  return result;
}

inline void RecordComparison(const std::string& name, const BackendComparison& c) {
  ::testing::Test::RecordProperty(name + ".paths", c.paths);
  ::testing::Test::RecordProperty(name + ".longest", std::to_string(c.longest));
  ::testing::Test::RecordProperty(name + ".shortest", std::to_string(c.shortest));
  ::testing::Test::RecordProperty(name + ".meanDifference", std::to_string(c.meanDifference));
}

}  // namespace qr::test

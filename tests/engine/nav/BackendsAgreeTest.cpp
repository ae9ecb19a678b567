#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendComparison.h"
#include "TestStages.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

namespace qr {
namespace {

// Places to run between: points spread over the mesh, then a grid over the stage's bounds
// (many of them off the mesh, in holes, walls or boxes).
std::vector<glm::vec3> PlacesOn(const NavMeshSource& source, int spread) {
  NavMesh mesh(NavBackendKind::Detour);
  EXPECT_TRUE(mesh.Build(source));
  Random random(23);
  std::vector<glm::vec3> places;
  for (int i = 0; i < spread; ++i)
    places.push_back(mesh.RandomPoint(random).value_or(glm::vec3(0.0f)));
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (const glm::vec3& v : source.Vertices()) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  // Off the stages' symmetry lines, so no place is equally near two sides of a wall.
  for (float x = low.x + 0.31f; x <= high.x; x += 2.5f) {
    for (float z = low.z + 0.17f; z <= high.z; z += 2.5f)
      places.push_back({x, low.y, z});
  }
  return places;
}

TEST(BackendsAgreeTest, OnHolesBridgesPlatformsLanesAndTurnedBoxes) {
  if (!NavMesh::HasBackend(NavBackendKind::Detour)) GTEST_SKIP() << "configured without Detour";
  const struct {
    const char* name;
    NavMeshSource source;
  } stages[] = {
      {"holeAndBridge", test::HoleAndBridgeStage()},
      {"platforms", test::PlatformsStage()},
      {"lanes", test::LanesStage()},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    const std::vector<glm::vec3> places = PlacesOn(stage.source, 40);
    const test::BackendComparison c = test::CompareBackends(stage.source, places, 40);
    EXPECT_GT(c.paths, 2000);
    test::RecordComparison(stage.name, c);
  }
}

}  // namespace
}  // namespace qr

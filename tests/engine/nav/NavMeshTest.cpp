/*
 * Runs the same navigation checks against each backend the build offers. The first suite builds
 * the hole-and-bridge stage in its fixture constructor, then queries that mesh for paths, samples,
 * random points, triangles and raycasts. The second suite keeps no state in its fixture: its tests
 * assemble a source, construct a mesh from GetParam() and call Build before querying. Expected
 * values come from the stage's coordinates, with slack for the strip the agent radius takes off
 * every walkable edge.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "TestStages.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

namespace qr {
namespace {

class NavMeshTest : public ::testing::TestWithParam<NavBackendKind> {
 protected:
  NavMeshTest() : mesh(GetParam()) {
    const Status built = mesh.Build(test::HoleAndBridgeStage());
    // EXPECT, since gtest's ASSERT macros cannot be used in a constructor; after a failed build
    // the test body still runs.
    EXPECT_TRUE(built) << (built ? "" : built.GetError().message);
  }
  NavMesh mesh;
};

TEST_P(NavMeshTest, APathAcrossTheHoleIsCompleteAndCrossesOnTheBridge) {
  NavMeshPath path;
  // Both ends have x 5 while the bridge spans x 13 to 17, so the route must bend and needs at
  // least one corner between its ends.
  ASSERT_TRUE(mesh.CalculatePath({5, 0, 5}, {5, 0, 35}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  const auto& corners = path.Corners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, 5.0f, 0.3f);
  EXPECT_NEAR(corners.back().z, 35.0f, 0.3f);
  // Every leg that spans the hole stays within the bridge's walkable width.
  for (size_t i = 1; i < corners.size(); ++i) {
    // Samples a leg in twentieths of its length, so one that cuts across the hole is caught
    // between its corners too.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      const glm::vec3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * t;
      // The hole runs from z 15 to 25; the half unit left out at both ends is where a path may
      // still be rounding the bridge's corners.
      if (p.z > 15.5f && p.z < 24.5f) {
        EXPECT_GE(p.x, 13.0f);
        EXPECT_LE(p.x, 17.0f);
      }
    }
  }
}

TEST_P(NavMeshTest, APathToTheUnreachableIslandIsPartialAndEndsOnTheReachableSide) {
  NavMeshPath path;
  // A partial path still makes CalculatePath return true; the status is what tells it from a
  // complete one. The main floor ends at x 30 and the island starts at x 40, so the last corner
  // may not pass 30.
  ASSERT_TRUE(mesh.CalculatePath({5, 0, 5}, {43, 0, 3}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  EXPECT_LE(path.Corners().back().x, 30.0f);
}

TEST_P(NavMeshTest, APathIntoTheMiddleOfTheHoleIsInvalid) {
  NavMeshPath path;
  // The target is 5 units from the floors on either side and 8 from the bridge, so there is no
  // mesh near it to end on. That gives false and no corners, unlike the unreachable island, which
  // is on the mesh.
  EXPECT_FALSE(mesh.CalculatePath({5, 0, 5}, {5, 0, 20}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.Corners().empty());
}

TEST_P(NavMeshTest, SamplePositionFindsTheNearestPointOnlyWithinTheTrueDistance) {
  // 2 units past the near edge of the hole: the edge (eroded by the radius) is about 2.5 away.
  const auto within3 = mesh.SamplePosition({5, 0, 17}, 3.0f);
  ASSERT_TRUE(within3.has_value());
  EXPECT_GT(within3->distance, 1.0f);
  EXPECT_LE(within3->distance, 3.0f);
  EXPECT_LT(within3->position.z, 15.0f);
  EXPECT_FALSE(mesh.SamplePosition({5, 0, 17}, 1.0f).has_value());
}

TEST_P(NavMeshTest, SamplePositionMeasuresDistanceAsASphereNotAsTheSearchBox) {
  // Diagonally off the near floor's corner: the corner lies inside a box of half size d around the
  // point for some d smaller than its true distance.
  const glm::vec3 point{31.4f, 0.0f, 16.4f};
  // The floor's corner is at (30, 15) and the mesh's about half a unit inside it, near (29.5,
  // 14.5). That is roughly 1.9 away on both axes, but about 2.7 in a straight line.
  const auto corner = mesh.SamplePosition(point, 5.0f);
  ASSERT_TRUE(corner.has_value());
  const glm::vec3 d = corner->position - point;
  const float boxReach = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
  // Keeps the two measures far enough apart for the radius halfway between them, about 2.3 here,
  // to reach the corner by box and miss it by sphere.
  ASSERT_LT(boxReach + 0.2f, corner->distance);
  EXPECT_FALSE(mesh.SamplePosition(point, (boxReach + corner->distance) * 0.5f).has_value());
}

TEST_P(NavMeshTest, SamplePositionWithoutTheWalkableAreaInTheMaskFindsNothing) {
  // The mask selects areas by bit: 1 includes the walkable area, 2 leaves it out, and the point
  // itself is the same in both calls.
  EXPECT_TRUE(mesh.SamplePosition({5, 0, 5}, 1.0f, 1).has_value());
  EXPECT_FALSE(mesh.SamplePosition({5, 0, 5}, 1.0f, 2).has_value());
}

TEST_P(NavMeshTest, RandomPointsAlwaysLieOnTheMesh) {
  Random random(7);
  for (int i = 0; i < 2000; ++i) {
    const auto point = mesh.RandomPoint(random);
    ASSERT_TRUE(point.has_value());
    // Looking the point up again with a tiny radius shows it lies on the surface, not merely
    // inside the stage's bounds.
    const auto hit = mesh.SamplePosition(*point, 0.05f);
    ASSERT_TRUE(hit.has_value()) << point->x << ", " << point->z;
    EXPECT_FALSE(point->z > 15.5f && point->z < 24.5f && (point->x < 13.0f || point->x > 17.0f));
  }
}

TEST_P(NavMeshTest, RandomPointsAreSpreadByAreaNotByTriangle) {
  // The island is a few large triangles and a small share of the area; a per-triangle draw
  // would land there far more often than its area share.
  const NavMeshTriangulation& triangulation = mesh.CalculateTriangulation();
  double islandArea = 0.0;
  double totalArea = 0.0;
  int islandTriangles = 0;
  for (size_t i = 0; i < triangulation.indices.size(); i += 3) {
    const glm::vec3 a = triangulation.vertices[triangulation.indices[i]];
    const glm::vec3 b = triangulation.vertices[triangulation.indices[i + 1]];
    const glm::vec3 c = triangulation.vertices[triangulation.indices[i + 2]];
    // Half the cross product of two edges in the XZ plane; the absolute value makes the winding
    // irrelevant. Height is ignored, which loses nothing on this flat stage.
    const double area = 0.5 * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
    totalArea += area;
    // One vertex is enough to place a triangle, since no floor lies between x 30 and 40 and none
    // can straddle 35.
    if (a.x > 35.0f) {
      islandArea += area;
      ++islandTriangles;
    }
  }
  const double expected = islandArea / totalArea;
  // With no island triangles both the expected share and sigma would be zero, and the comparison
  // below would pass without testing anything.
  ASSERT_GT(islandTriangles, 0);
  Random random(11);
  int onIsland = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    if (mesh.RandomPoint(random)->x > 35.0f) ++onIsland;
  }
  const double share = static_cast<double>(onIsland) / draws;
  // Standard deviation of a share over independent draws. For the raw floors the island is 36 of
  // 976, about 0.037, so sigma is about 0.0013 and the tolerance about 0.005.
  const double sigma = std::sqrt(expected * (1.0 - expected) / draws);
  EXPECT_NEAR(share, expected, 4.0 * sigma);
}

TEST_P(NavMeshTest, TheTriangulationIndexesItsVerticesAndCoversTheFloors) {
  const NavMeshTriangulation& triangulation = mesh.CalculateTriangulation();
  ASSERT_FALSE(triangulation.indices.empty());
  EXPECT_EQ(triangulation.indices.size() % 3, 0u);
  float area = 0.0f;
  for (size_t i = 0; i < triangulation.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      // ASSERT stops the test before the lookups below could read outside the vertex array.
      ASSERT_GE(triangulation.indices[i + k], 0);
      ASSERT_LT(triangulation.indices[i + k], static_cast<int>(triangulation.vertices.size()));
    }
    const glm::vec3 a = triangulation.vertices[triangulation.indices[i]];
    const glm::vec3 b = triangulation.vertices[triangulation.indices[i + 1]];
    const glm::vec3 c = triangulation.vertices[triangulation.indices[i + 2]];
    area += 0.5f * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
  }
  // 976 square units of floor, less the strip the agent radius erodes along every edge.
  EXPECT_GT(area, 780.0f);
  // The floors are 450 + 40 + 450 + 36. Reaching that sum would mean that nothing was eroded or
  // that triangles overlap.
  EXPECT_LT(area, 976.0f);
}

TEST_P(NavMeshTest, ARaycastStopsAtTheHoleEdge) {
  const auto hit = mesh.Raycast({5, 0, 5}, {5, 0, 35});
  ASSERT_TRUE(hit.has_value());
  // At x 5 the floor ends at z 15 and the mesh about half a unit earlier. The second ray stays on
  // the near floor, and an empty result means nothing was in its way.
  EXPECT_NEAR(hit->position.z, 14.5f, 0.5f);
  EXPECT_FALSE(mesh.Raycast({5, 0, 5}, {25, 0, 10}).has_value());
}

class NavMeshBuildTest : public ::testing::TestWithParam<NavBackendKind> {};

TEST_P(NavMeshBuildTest, RampsAndStepsWithinTheClimbJoinFloorsAndLedgesDoNot) {
  NavMesh mesh(GetParam());
  ASSERT_TRUE(mesh.Build(test::PlatformsStage()));
  // The platform is the one floor within 0.5 of this point, so a hit proves that the raised
  // surface was built.
  const auto top = mesh.SamplePosition({30, 2, 5}, 0.5f);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->position.y, 2.0f, 0.25f);

  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath({2, 0, 2}, {30, 2, 5}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(path.Corners().back().y, 2.0f, 0.25f);
  // Up the ramp, not off its sides.
  for (size_t i = 1; i < path.Corners().size(); ++i) {
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      const glm::vec3 p = path.Corners()[i - 1] + (path.Corners()[i] - path.Corners()[i - 1]) * t;
      // The ramp covers x 20 to 26 and z 0 to 4. Half a unit is skipped at both ends, and the z
      // limits are the eroded edges, 0.5 and 3.5, with 0.1 of slack.
      if (p.x > 20.5f && p.x < 25.5f) {
        EXPECT_GE(p.z, 0.4f);
        EXPECT_LE(p.z, 3.6f);
      }
    }
  }
  ASSERT_TRUE(mesh.CalculatePath({2, 0, 2}, {10, 0.3f, 11.5f}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  // The ledge is on the mesh but 1.5 up and separate from the other floors, so the call succeeds
  // with a path that stops short of it.
  ASSERT_TRUE(mesh.CalculatePath({2, 0, 2}, {3, 1.5f, 17}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
}

TEST_P(NavMeshBuildTest, AFloorWithoutHeadRoomUnderALowRoofIsNotWalkable) {
  NavMeshSource source;
  source.AddFloorRectangle(0, 0, 20, 10);
  // A roof 1 unit up (agents are 2 tall) across the whole width, walkable on top.
  source.AddFloorRectangle(8, -1, 12, 11, 1.0f);
  NavMesh mesh(GetParam());
  ASSERT_TRUE(mesh.Build(source));
  // The roof top is 1 above; the floor under it would be nearer, were it walkable.
  const auto under = mesh.SamplePosition({10, 0.2f, 5}, 1.2f);
  // From y 0.2 the floor directly below is 0.2 away and the roof's top 0.8, both within 1.2, so
  // the height found tells which was kept. Open floor beside the roof is 2 away, out of reach.
  ASSERT_TRUE(under.has_value());
  EXPECT_NEAR(under->position.y, 1.0f, 0.25f) << "the roof's top, not the floor under it";
  NavMeshPath path;
  // The roof overhangs the floor by 1 at both z ends, leaving no strip to walk round it.
  ASSERT_TRUE(mesh.CalculatePath({2, 0, 5}, {18, 0, 5}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.Corners().back().x, 8.0f);
}

TEST_P(NavMeshBuildTest, BlockingBoxesCutTheMeshWithTheAgentRadiusAround) {
  NavMeshSource source;
  source.AddFloorRectangle(0, 0, 20, 20);
  source.AddObstacle({.center = {10, 1, 10}, .size = {4, 2, 4}});
  NavMesh mesh(GetParam());
  ASSERT_TRUE(mesh.Build(source));
  // The box covers x and z from 8 to 12, so the nearest floor is at least 2 away and its top is 2
  // up, both beyond 1.5.
  EXPECT_FALSE(mesh.SamplePosition({10, 0, 10}, 1.5f).has_value());
  const auto beside = mesh.SamplePosition({10, 0, 12.2f}, 2.0f);
  ASSERT_TRUE(beside.has_value());
  // The box ends at z 12 and the radius adds about 0.5; 12.4 leaves 0.1 of slack.
  EXPECT_GE(beside->position.z, 12.4f);
  EXPECT_TRUE(mesh.SamplePosition({3, 0, 3}, 0.2f).has_value());
}

TEST_P(NavMeshBuildTest, FloorsWoundEitherWayAreWalkable) {
  NavMeshSource source;
  source.AddTriangle({0, 0, 0}, {10, 0, 0}, {0, 0, 10});
  // The same triangle as the one before with its vertices in the opposite order, so the two face
  // normals point down and up.
  source.AddTriangle({0, 0, 0}, {0, 0, 10}, {10, 0, 0});
  source.AddTriangle({20, 0, 0}, {20, 0, 10}, {30, 0, 0});
  NavMesh mesh(GetParam());
  ASSERT_TRUE(mesh.Build(source));
  EXPECT_TRUE(mesh.SamplePosition({2, 0, 2}, 0.3f).has_value());
  EXPECT_TRUE(mesh.SamplePosition({22, 0, 2}, 0.3f).has_value());
}

TEST_P(NavMeshBuildTest, BadSourcesAreRefusedWithTheFaultNamedAndTheOldMeshKept) {
  NavMesh mesh(GetParam());
  ASSERT_TRUE(mesh.Build(test::HoleAndBridgeStage()));
  const uint64_t generation = mesh.Generation();

  NavMeshSource badIndex;
  // Three vertices allow indices 0 to 2; the 3 in the last place is one past the end, and the
  // message must name that place.
  badIndex.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
  NavMeshSource empty;
  NavMeshSource badSetting = test::HoleAndBridgeStage();
  // The geometry stays valid, so the setting is the sole reason to refuse.
  badSetting.settings.cellSize = 0.0f;
  NavMeshSource allBlocked;
  allBlocked.AddFloorRectangle(0, 0, 4, 4);
  // The box spans -3 to 7 on both axes and covers the whole 4 x 4 floor: the input is well formed,
  // but no walkable surface is left.
  allBlocked.AddObstacle({.center = {2, 0, 2}, .size = {10, 2, 10}});
  const struct {
    // A reference, so the sources above must outlive the table.
    const NavMeshSource& source;
    const char* expected;
  } cases[] = {
      {badIndex, "indices[2]"},
      {empty, "no walkable triangle"},
      {badSetting, "settings.cellSize"},
      {allBlocked, "nothing is walkable"},
  };
  for (const auto& c : cases) {
    const Status built = mesh.Build(c.source);
    ASSERT_FALSE(built) << c.expected;
    EXPECT_NE(built.GetError().message.find(c.expected), std::string::npos)
        << built.GetError().message;
  }
  // The refused builds all ran on this one mesh. An unchanged generation shows that none counted
  // as a rebuild, and the sample that the first stage still answers queries.
  EXPECT_EQ(mesh.Generation(), generation);
  EXPECT_TRUE(mesh.SamplePosition({5, 0, 5}, 1.0f).has_value());
}

INSTANTIATE_TEST_SUITE_P(Backends, NavMeshTest, test::AvailableBackends(), test::BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, NavMeshBuildTest, test::AvailableBackends(), test::BackendName);

}  // namespace
}  // namespace qr

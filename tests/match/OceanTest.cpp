/*
 * Steps an `Ocean` in fixed 0.02 s frames and compares its height and texture offset with values
 * worked out by hand. The surface starts at y = -1.2, rises 0.5 in three seconds and sinks back in
 * three more.
 */
#include <gtest/gtest.h>

#include "MatchStageFixture.h"
#include "engine/render/MeshRenderer.h"
#include "match/Ocean.h"

namespace qr {
namespace {

struct OceanTest : MatchStageFixture, ::testing::Test {
  Ocean& Create(bool waves) {
    GameObject& object = scene().CreateGameObject("Ocean");
    // The object stays inactive until `isOceanWaves` is stored, so whatever runs on activation
    // already sees the chosen value.
    object.SetActive(false);
    object.transform().SetPosition({3.0f, -1.2f, 5.0f});
    object.AddComponent<MeshRenderer>(nullptr, Material("Water", "M_Ocean"));
    Ocean& ocean = object.AddComponent<Ocean>();
    ocean.isOceanWaves = waves;
    object.SetActive(true);
    return ocean;
  }
};

TEST_F(OceanTest, WithWavesTheSurfaceRisesAndSinksForEverThreeSecondsEachWay) {
  Ocean& ocean = Create(true);
  const Transform& surface = ocean.transform();
  RunFrames(75);  // halfway up
  EXPECT_NEAR(surface.Position().y, -0.95f, 0.01f);
  RunFrames(76);  // the top, and the first frame of the way down
  EXPECT_NEAR(surface.Position().y, -0.7f, 0.01f);
  // 301 frames in all, or 6.02 s: one full rise and fall, back at the start.
  RunFrames(150);
  EXPECT_NEAR(surface.Position().y, -1.2f, 0.01f);
  RunFrames(75);
  EXPECT_NEAR(surface.Position().y, -0.95f, 0.01f);
  EXPECT_FLOAT_EQ(surface.Position().x, 3.0f);
  EXPECT_FLOAT_EQ(surface.Position().z, 5.0f);
}

TEST_F(OceanTest, TheTextureIsTiledAndScrollsWithGameTime) {
  Ocean& ocean = Create(false);
  EXPECT_EQ(ocean.mat()->GetTextureScale(Material::kMainTexture), glm::vec2(125.0f));
  RunFrames(100);
  // 100 frames are 2 s, and at 0.1 per second the offset becomes 0.2.
  EXPECT_NEAR(ocean.mat()->GetTextureOffset(Material::kMainTexture).y, 2.0f * 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(ocean.transform().Position().y, -1.2f) << "no waves, no movement";
}

TEST_F(OceanTest, ARestartedRiseBeginsFromWhereTheSurfaceIs) {
  Ocean& ocean = Create(false);
  ocean.ToggleOceanPosMovement(true);
  RunFrames(75);
  // The surface is at -0.95 here, and the restart keeps the top at -0.7 with a new three-second
  // rise.
  ocean.ToggleOceanPosMovement(true);
  RunFrames(75);
  // Half of the remaining 0.25 after another 1.5 s.
  EXPECT_NEAR(ocean.transform().Position().y, -0.825f, 0.01f);
}

}  // namespace
}  // namespace qr

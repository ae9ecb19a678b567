/*
 * Plays the screen's winning move in 0.02 s frames, once normally and once with calm motion, and
 * samples it before and after the two-second mark. Height goes from 5 towards 105 on a
 * three-second blend that is cut short by a jump to the end.
 */
#include <filesystem>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "MatchStageFixture.h"
#include "access/AccessSettings.h"
#include "match/Stage.h"
#include "match/StageWinningManager.h"

namespace qr {
namespace {

// The screen's lift at a win, with and without calm motion: the same end at the same frame; with
// calm motion it holds still until then.
TEST(StageWinningManagerTest, TheScreenRisesAndTurnsThenJumpsToItsTargetAtTwoSeconds) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "normal");
    MatchStageFixture f;
    const auto dir = std::filesystem::temp_directory_path() / "qr-calm-screen-lift";
    // Removed before and after each pass, so a setting saved by another run cannot leak in.
    std::filesystem::remove_all(dir);
    AccessSettings::Install(f.engine, dir).SetCalmMotion(calm);
    GameObject& screen = f.scene().CreateGameObject("PicturesScreen");
    screen.transform().SetPosition({0.0f, 5.0f, 12.0f});
    GameObject& stageObject = f.scene().CreateGameObject("Stage");
    Stage& stage = stageObject.AddComponent<Stage>();
    // Three different yaws show which anchor was used: index 2 must give 20 degrees.
    for (float yaw : {-20.0f, 0.0f, 20.0f}) {
      GameObject& anchor = f.scene().CreateGameObject("ScreenTransform");
      anchor.transform().SetEulerAngles({0.0f, yaw, 0.0f});
      stage.screenTransforms.emplace_back(anchor);
    }
    auto& winning = f.scene().CreateGameObject("LogicManager").AddComponent<StageWinningManager>();
    winning.currentStage = Ref<Stage>(stage);
    winning.screen = Ref<GameObject>(screen);

    winning.ActivateWinningSequence(2);
    f.RunFrames(50);  // one second: a third of the blend
    EXPECT_NEAR(screen.transform().Position().y, calm ? 5.0f : 5.0f + 100.0f / 3.0f, 1.0f);
    // 99 frames are 1.98 s, just short of the jump: the normal rise is about 66, under the limit
    // of 67.
    f.RunFrames(49);
    if (calm) {
      EXPECT_FLOAT_EQ(screen.transform().Position().y, 5.0f);
      EXPECT_NEAR(screen.transform().EulerAngles().y, 0.0f, 0.01f);
    } else {
      EXPECT_LT(screen.transform().Position().y, 5.0f + 67.0f);
    }
    // 104 frames are 2.08 s, past the jump, so both variants must now match exactly in height.
    f.RunFrames(5);
    EXPECT_FLOAT_EQ(screen.transform().Position().y, 105.0f);
    EXPECT_NEAR(screen.transform().EulerAngles().y, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(screen.transform().Position().z, 12.0f);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace qr

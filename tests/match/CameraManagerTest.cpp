/*
 * Plays the camera's ride after a won round frame by frame and measures how far the camera still
 * is from the winning door's follower. SetIsPlayerWon() starts the ride by parenting the camera to
 * the follower; the frames stepped by Run() then close the distance and the angle, while the
 * follower itself is held at its platform's height plus an offset. CameraToFollower() and
 * TurnLeft() reduce this to one number each, which the tests compare before, during and after the
 * ride. The last two tests cover wins where the camera must stay put: with calm motion on, and
 * with no player or no matching follower.
 */
#include <filesystem>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "access/AccessSettings.h"
#include "contestants/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "match/CameraManager.h"
#include "match/LogicManager.h"
#include "match/Stage.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A game scene reduced to what the ride reads: the match controller with its player and winning
// platform, a stage with one camera follower per door, and the main camera carrying the
// CameraManager.
class CameraRideTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Game", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
    Scene& scene = engine.Scenes().ActiveScene();

    GameObject& logicObject = scene.CreateGameObject("LogicManager");
    logic = &logicObject.AddComponent<LogicManager>();
    player = &scene.CreateGameObject("Player").AddComponent<Player>();
    logic->player = Ref<Player>(player);

    GameObject& stageObject = scene.CreateGameObject("Stage");
    stage = &stageObject.AddComponent<Stage>();
    for (int door = 0; door < 3; ++door) {
      // The doors stand at x = -4, 0 and 4. Each follower starts 3 above its platform and 6 nearer
      // to the camera's side along z.
      const float x = -4.0f + 4.0f * static_cast<float>(door);
      GameObject& platform = scene.CreateGameObject("Platform", &stageObject.transform());
      platform.transform().SetPosition({x, 0.0f, 10.0f});
      platforms.emplace_back(platform);
      GameObject& follower =
          scene.CreateGameObject("CameraPlatformFollower", &stageObject.transform());
      follower.transform().SetPosition({x, 3.0f, 4.0f});
      follower.transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
      stage->cameraPlatformFollowers.emplace_back(follower);
    }
    logic->currentStage = Ref<Stage>(stage);
    // Door 1 is the winning platform, so the tests that expect a ride pass 1 to SetIsPlayerWon().
    logic->currentWinningPlatform = platforms[1];

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 10.0f, -10.0f});
    // The camera starts with another pitch and yaw than the followers' 20 and 0 degrees, which
    // gives the turning test an angle to close.
    cameraObject.transform().SetLocalEulerAngles({35.0f, 40.0f, 0.0f});
    camera = &cameraObject.AddComponent<Camera>();
    rides = &cameraObject.AddComponent<CameraManager>();
    // The offset differs from the height of 3 the followers were placed at, so a follower that is
    // never moved fails the height checks.
    rides->platformFollowerYOffset = 2.5f;
  }
  // Adding 0.5 before the cast rounds to the nearest frame; plain truncation could lose one, as
  // 1/60 has no exact binary form. For example, 0.5 s gives 30 frames and 0.55 s gives 33.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
      engine.RunFrame(kFrame);
  }
  [[nodiscard]] Transform& Follower(int door) const {
    return stage->cameraPlatformFollowers[static_cast<size_t>(door)]->transform();
  }
  [[nodiscard]] Transform& CameraTransform() const { return camera->transform(); }
  [[nodiscard]] float CameraToFollower(int door) const {
    return glm::length(CameraTransform().Position() - Follower(door).Position());
  }
  // Multiplying the camera's rotation by the inverse of the follower's leaves only the difference
  // between the two, and its angle is 0 once both face the same way.
  [[nodiscard]] float TurnLeft(int door) const {
    return glm::degrees(
        glm::angle(glm::inverse(Follower(door).Rotation()) * CameraTransform().Rotation()));
  }

  Engine engine;
  LogicManager* logic = nullptr;
  Player* player = nullptr;
  Stage* stage = nullptr;
  std::vector<Ref<GameObject>> platforms;
  Camera* camera = nullptr;
  CameraManager* rides = nullptr;
};

TEST_F(CameraRideTest, TheCameraMovesOntoTheWinningDoorsFollowerOverTheLerpTimeAndEndsOnIt) {
  rides->posWonLerpTime = 1.0f;
  const float startDistance = CameraToFollower(1);
  rides->SetIsPlayerWon(1);
  EXPECT_TRUE(rides->isPlayerWon);
  // Nothing has run a frame yet, so the parent, platform and stage must all be set inside the call
  // itself.
  EXPECT_EQ(CameraTransform().Parent(), &Follower(1));
  EXPECT_EQ(rides->currentPlatform.Get(), platforms[1].Get());
  EXPECT_EQ(rides->currentStage.Get(), stage) << "the controller's stage when none was set";

  Run(0.5);
  const float halfway = CameraToFollower(1);
  // Half of the lerp time has passed. The wide band around one half leaves room for the follower,
  // which also moves from height 3 to 2.5 during the ride.
  EXPECT_GT(halfway, 0.3f * startDistance);
  EXPECT_LT(halfway, 0.7f * startDistance);
  EXPECT_TRUE(rides->IsMovingToFollower());
  // Together with the first half this makes 63 frames, three more than the one second ride needs,
  // so rounding in the summed frame times can't leave it unfinished.
  Run(0.55);
  EXPECT_LT(CameraToFollower(1), 1e-4f);
  EXPECT_FALSE(rides->IsMovingToFollower());
}

TEST_F(CameraRideTest, TheFollowerKeepsThePlatformsHeightPlusTheOffsetAsThePlatformLifts) {
  rides->SetIsPlayerWon(1);
  for (const float lift : {0.0f, 1.5f, 4.0f}) {
    // Only the platform is moved here, and one frame must be enough for the follower to catch up:
    // lifts of 0, 1.5 and 4 put it at 2.5, 4 and 6.5.
    platforms[1]->transform().SetPosition({0.0f, lift, 10.0f});
    Run(kFrame);
    const glm::vec3 at = Follower(1).Position();
    EXPECT_NEAR(at.y, lift + 2.5f, 1e-4f) << "lift " << lift;
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 4.0f, 1e-4f) << "x and z stay the follower's own";
  }
  Run(1.2);
  EXPECT_LT(CameraToFollower(1), 1e-4f) << "the camera rides up with the follower";
}

TEST_F(CameraRideTest, TheCameraTurnsSlowlyTowardTheFollowersRotationWhileItRidesIt) {
  const float before = TurnLeft(1);
  rides->SetIsPlayerWon(1);
  Run(kFrame);
  const float afterOneFrame = TurnLeft(1);
  EXPECT_LT(afterOneFrame, before);
  EXPECT_GT(afterOneFrame, 0.95f * before) << "about 1.2% of the turn per frame at 60 frames";
  // If every frame takes about 1.2% of the angle that is left, 360 frames leave 0.988 to the power
  // of 360, roughly 1.3%, which is well under the 5% allowed.
  Run(6.0);
  EXPECT_LT(TurnLeft(1), 0.05f * before);

  // Another viewpoint takes the camera off the follower: it is no longer turned.
  GameObject& winAnchor = engine.Scenes().ActiveScene().CreateGameObject("WinCameraTransform");
  CameraTransform().SetParent(&winAnchor.transform(), false);
  CameraTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Run(0.5);
  // Exact equality is intended: any turning step in those 30 frames would change the quaternion.
  EXPECT_EQ(CameraTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Calm motion: the winner is still marked, but the camera neither rides nor turns.
TEST_F(CameraRideTest, WithCalmMotionTheCameraKeepsItsViewOfTheWin) {
  const auto dir = std::filesystem::temp_directory_path() / "qr-calm-camera";
  std::filesystem::remove_all(dir);
  // Calm motion is switched on before the win, so the ride must not start at all. The positions
  // and rotations below are compared exactly for that reason.
  AccessSettings::Install(engine, dir).SetCalmMotion(true);
  const glm::vec3 position = CameraTransform().Position();
  const glm::quat rotation = CameraTransform().Rotation();
  rides->SetIsPlayerWon(1);
  EXPECT_TRUE(rides->isPlayerWon);
  platforms[1]->transform().SetPosition({0.0f, 4.0f, 10.0f});
  Run(2.0);
  EXPECT_EQ(CameraTransform().Position(), position);
  EXPECT_EQ(CameraTransform().Rotation(), rotation);
  // The follower still tracks its platform, to 6.5 here; only the camera is left out.
  EXPECT_NEAR(Follower(1).Position().y, 4.0f + 2.5f, 1e-4f);
  std::filesystem::remove_all(dir);
}

TEST_F(CameraRideTest, WithoutThePlayerOrTheDoorsFollowerTheCameraStaysWhereItIs) {
  struct Case {
    const char* what;
    int door;
    bool withPlayer;
  };
  // The cases share one scene without a reset, which works because none of them may move or
  // reparent the camera. Door 3 is one past the last follower, whose index is 2.
  for (const Case& c : {Case{"no player", 1, false}, Case{"door beyond the followers", 3, true},
                        Case{"negative door", -1, true}}) {
    // The player is put back for the door cases, so that the door number alone is the reason for
    // the refusal.
    logic->player = c.withPlayer ? Ref<Player>(player) : Ref<Player>();
    rides->SetIsPlayerWon(c.door);
    Run(0.2);
    EXPECT_FALSE(rides->isPlayerWon) << c.what;
    EXPECT_EQ(CameraTransform().Parent(), nullptr) << c.what;
    EXPECT_NEAR(CameraTransform().Position().y, 10.0f, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace qr

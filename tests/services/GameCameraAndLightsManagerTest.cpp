/*
 * Checks how the camera manager moves the main camera between anchor objects, either at once or
 * eased over time, and how the lose view also turns the sun. The fixture builds a camera, a light
 * and four anchors, then the tests request a place, run fixed frames and measure the distance left
 * to the anchor. Arrival also means becoming a child of the anchor, so the parent is checked too.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "services/GameCameraAndLightsManager.h"

namespace qr {
namespace {

using Place = Enums::GameCameraPositionTypes;
constexpr double kFrame = 1.0 / 60.0;

class GameCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Game", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    // The tag and the camera component must be in place before the manager is added, because it
    // picks up the main camera when it is created.
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    GameObject& sunObject = scene.CreateGameObject("Sun");
    sunObject.transform().SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    sun = &sunObject.AddComponent<Light>();
    GameObject& managerObject = scene.CreateGameObject("Cameras");
    manager = &managerObject.AddComponent<GameCameraAndLightsManager>();
    manager->defaultCameraTransform = Anchor(scene, "Default", {0, 10, -10});
    manager->loseCameraTransform = Anchor(scene, "Lose", {0, 4, 20});
    manager->winCameraTransform = Anchor(scene, "Win", {5, 6, 25});
    manager->rouletteCameraTransform = Anchor(scene, "Roulette", {-8, 3, 30});
  }
  static Ref<GameObject> Anchor(Scene& scene, const char* name, glm::vec3 at) {
    GameObject& anchor = scene.CreateGameObject(name);
    anchor.transform().SetPosition(at);
    // The tilt makes the anchors' rotation differ from the world's, so a camera that copied just
    // the position would not pass as aligned.
    anchor.transform().SetLocalEulerAngles({15.0f, 30.0f, 0.0f});
    return Ref<GameObject>(anchor);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
      engine.RunFrame(kFrame);
  }
  [[nodiscard]] float DistanceTo(const Ref<GameObject>& anchor) const {
    return glm::length(camera->transform().Position() - anchor->transform().Position());
  }

  Engine engine;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  GameCameraAndLightsManager* manager = nullptr;
};

TEST_F(GameCameraTest, ASnapPutsTheCameraOnTheAnchorAtOnceAndLeavesTheSunAlone) {
  EXPECT_EQ(manager->mainCamera.Get(), camera) << "the main camera is taken at creation";
  manager->ToNewCameraTransform(Place::Roulette, false);
  EXPECT_EQ(camera->transform().Parent(), &manager->rouletteCameraTransform->transform());
  EXPECT_LT(DistanceTo(manager->rouletteCameraTransform), 1e-4f);
  // An identity local rotation under the tilted anchor means the camera looks exactly the way the
  // anchor does.
  EXPECT_EQ(camera->transform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(sun->transform().LocalEulerAngles().y, 20.0f, 1e-3f);
  manager->ToNewCameraTransform(Place::Trophy, false);  // no anchor of its own: the default one
  EXPECT_LT(DistanceTo(manager->defaultCameraTransform), 1e-4f);
}

TEST_F(GameCameraTest, TheLoseViewTurnsTheSunAtOnceWhileTheCameraEasesThere) {
  // Snapping to the default anchor gives a known start about 30.6 units from the lose anchor, far
  // enough for the unfinished move to show after 0.25 seconds.
  manager->ToNewCameraTransform(Place::Default, false);
  manager->ToNewCameraTransform(Place::Lose, true);
  // No frame has run yet, so the light must be turned inside the request itself while the camera
  // is still on its way.
  EXPECT_NEAR(glm::length(sun->transform().LocalEulerAngles() - manager->loseLightRotation), 0.0f,
              1e-2f);
  Run(0.25);
  EXPECT_GT(DistanceTo(manager->loseCameraTransform), 1.0f);
  EXPECT_TRUE(manager->IsMoving());
  // Together with the first 15 frames this makes 33, or 0.55 seconds, by which time the move must
  // have ended and IsMoving must have dropped back to false.
  Run(0.3);
  EXPECT_LT(DistanceTo(manager->loseCameraTransform), 1e-4f);
  EXPECT_FALSE(manager->IsMoving());
}

TEST_F(GameCameraTest, TheLastOfTwoEasedRequestsWins) {
  manager->ToNewCameraTransform(Place::Win, true);
  Run(0.2);
  // This comes 12 frames after the Win request. The two anchors lie about 14 units apart, so a
  // first move that kept running and pulled the camera to its own target would fail the distance
  // check.
  manager->ToNewCameraTransform(Place::Roulette, true);
  Run(0.6);
  EXPECT_LT(DistanceTo(manager->rouletteCameraTransform), 1e-4f);
  EXPECT_EQ(camera->transform().Parent(), &manager->rouletteCameraTransform->transform());
}

}  // namespace
}  // namespace qr

/*
 * Checks how pointer input reaches the player: taps on answer balls through Inputs, and drags
 * through JoystickInputManager to a MovementController. Pointer states are injected into a
 * ContestantWorld and a frame is run after each one, so a tap spans two frames, press then
 * release. The tap tests share a fixture that opens the choosing state, while the joystick test
 * builds its own world.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ContestantWorld.h"
#include "InterfacePanel.h"
#include "contestants/Inputs.h"
#include "contestants/JoystickInputManager.h"
#include "contestants/MovementController.h"
#include "engine/render/Camera.h"

namespace qr {
namespace {

class InputsTest : public ::testing::Test {
 protected:
  InputsTest() {
    // Inputs gets its match logic before the first frame runs. The flags below then open the
    // choosing state, so the tests start where a tap counts.
    world.player->gameObject().GetComponent<Inputs>()->logicManager = world.logic;
    world.logic->isLoadingPlayersFinished = true;
    world.logic->SetIsPlayerCanChooseState(true);
    world.RunFrames(1);
  }
  glm::vec2 ScreenPointOfBall(int index) {
    const Camera* camera = Camera::Main(world.engine);
    return glm::vec2(camera->WorldToScreenPoint(world.BallPosition(index)));
  }
  void Press(glm::vec2 at) {
    world.input->InjectPointer(at, true);
    world.RunFrames(1);
  }
  void Release(glm::vec2 at) {
    world.input->InjectPointer(at, false);
    world.RunFrames(1);
  }
  void AddPanel() { test::AddLowerHalfPanel(world.engine.Scenes().ActiveScene()); }
  test::ContestantWorld world;
};

TEST_F(InputsTest, ReleasingThePointerOverABallChoosesItsAnswerAndRunsThere) {
  const glm::vec2 ball = ScreenPointOfBall(2);
  Press(ball);
  EXPECT_EQ(world.player->ChosenAnswer(), -1) << "a press alone does not answer";
  Release(ball);
  EXPECT_EQ(world.player->ChosenAnswer(), 2);
  EXPECT_TRUE(world.player->HasTargetLocation());
  EXPECT_EQ(world.player->newTargetLocation, world.BallPosition(2));
  Press(ScreenPointOfBall(0));
  Release(ScreenPointOfBall(0));
  EXPECT_EQ(world.player->ChosenAnswer(), 2) << "a second tap changes nothing";
}

TEST_F(InputsTest, TapsAreIgnoredUntilTheMatchLetsThePlayerChoose) {
  struct Case {
    const char* name;
    bool loaded;
    bool canChoose;
    bool started;
    bool fell;
  };
  // Each row spoils one condition and leaves the other three as a tap needs them, so a failing row
  // points at the check that let the tap through.
  const Case cases[] = {{"before the competitors are loaded", false, true, false, false},
                        {"outside the choosing state", true, false, false, false},
                        {"after the phase started", true, true, true, false},
                        {"after the player fell", true, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.logic->isLoadingPlayersFinished = c.loaded;
    world.logic->SetIsPlayerCanChooseState(c.canChoose);
    world.logic->isGameStarted = c.started;
    world.player->SetIsFell(c.fell);
    Press(ScreenPointOfBall(1));
    Release(ScreenPointOfBall(1));
    EXPECT_EQ(world.player->ChosenAnswer(), -1);
  }
  // A revived player taps again.
  world.logic->isLoadingPlayersFinished = true;
  world.logic->SetIsPlayerCanChooseState(true);
  world.logic->isGameStarted = false;
  // The last row left the player fallen. Reviving clears that, and with the flags reset above the
  // same tap is accepted.
  world.player->OnRevivePawn();
  Press(ScreenPointOfBall(1));
  Release(ScreenPointOfBall(1));
  EXPECT_EQ(world.player->ChosenAnswer(), 1);
}

TEST_F(InputsTest, ATapReleasedOverTheInterfaceOrBesideTheBallsDoesNotAnswer) {
  AddPanel();
  world.RunFrames(1);
  const glm::vec2 ball = ScreenPointOfBall(1);
  ASSERT_LT(ball.y, 640.0f) << "the ball shows above the panel";
  Press(ball);
  // The press began on the ball, but the release at y 1100 lies inside the panel, which spans y
  // 640 to 1280. The release point decides.
  Release({360, 1100});
  EXPECT_EQ(world.player->ChosenAnswer(), -1);
  // The upper left corner is clear of the panel, so here it is the lack of a ball that keeps the
  // answer at -1.
  Press({5, 5});
  Release({5, 5});
  EXPECT_EQ(world.player->ChosenAnswer(), -1);
}

TEST(Joystick, ADragRaisesZeroInsideTheDeadZoneAUnitVectorBeyondItAndZeroOnRelease) {
  test::ContestantWorld world;
  world.engine.Scenes()
      .ActiveScene()
      .CreateGameObject("Joystick")
      .AddComponent<JoystickInputManager>();
  GameObject& walker = world.engine.Scenes().ActiveScene().CreateGameObject("Walker");
  walker.AddComponent<MovementController>();
  std::vector<glm::vec2> raised;
  // The event is static and the callback captures a local vector by reference, so the token must
  // be removed before the test returns.
  const int token =
      JoystickInputManager::OnJoystickMoved().Add([&raised](glm::vec2 v) { raised.push_back(v); });
  world.input->InjectPointer({360, 640}, true);
  world.RunFrames(1);
  world.input->InjectPointer({360, 640 - 30}, true);  // 2.3 % of 1280 up
  world.RunFrames(1);
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back(), glm::vec2(0, 0));
  world.input->InjectPointer({360, 640 - 200}, true);  // 15.6 % up: full deflection forward
  world.RunFrames(30);
  EXPECT_NEAR(raised.back().y, 1.0f, 1e-5f);
  EXPECT_NEAR(raised.back().x, 0.0f, 1e-5f);
  // Thirty frames at 60 per second are half a second; at 4 units per second the walker covers
  // about 2 units along z.
  EXPECT_NEAR(walker.transform().Position().z, 4.0f * 30.0f / 60.0f, 0.15f);
  world.input->InjectPointer({360, 640 - 200}, false);
  world.RunFrames(1);
  EXPECT_EQ(raised.back(), glm::vec2(0, 0));
  JoystickInputManager::OnJoystickMoved().Remove(token);
}

}  // namespace
}  // namespace qr

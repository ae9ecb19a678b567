/*
 * Drives a small model hierarchy through engine frames and checks which animation state its
 * parameters lead to and how the parts are posed. The fixture builds the model with its animator
 * and motion component and runs one frame. The tests then set animator parameters, run frames and
 * read the state name, the current move or the transforms. Parameters are picked up while a frame
 * runs, so the checks on states come after at least one frame.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterAnimatorController.h"
#include "engine/anim/CharacterMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace qr {
namespace {

constexpr double kAnimFrame = 1.0 / 60;

class CharacterTest : public testing::Test {
 protected:
  void SetUp() override {
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject& model = scene.CreateGameObject("Model");
    animator = &model.AddComponent<Animator>();
    animator->SetController(CharacterAnimatorController::Create());
    body = &scene.CreateGameObject("Body", &model.transform()).transform();
    // This rest height of 1 is what the bounds on the win jump are measured against.
    body->SetLocalPosition({0, 1, 0});
    for (const char* part : {"Head", "ArmL", "ArmR", "LegL"}) {  // no "LegR": skipped
      scene.CreateGameObject(part, body);
    }
    motion = &model.AddComponent<CharacterMotion>();
    engine.RunFrame(kAnimFrame);
  }

  void Run(double seconds) {
    // The small margin absorbs rounding in the sum of 1/60 steps. Run(0.5) is meant to be 30
    // frames; a sum ending just below 0.5 would otherwise add a 31st.
    for (double t = 0; t < seconds - 1e-9; t += kAnimFrame)
      engine.RunFrame(kAnimFrame);
  }

  Engine engine;
  Animator* animator = nullptr;
  CharacterMotion* motion = nullptr;
  Transform* body = nullptr;
};

TEST_F(CharacterTest, WalkStylesFollowTheWalkingState) {
  struct Case {
    int walkingState;
    const char* state;
  };
  // The cases share one animator, so each also tests the switch from the previous style within a
  // single frame. The value 7 has no style and leaves the character in Idle.
  for (const Case& c : {Case{1, "Run"}, Case{2, "Fly"}, Case{3, "HurricaneKick"}, Case{0, "Idle"},
                        Case{7, "Idle"}}) {
    animator->SetInteger("IsWalkingState", c.walkingState);
    engine.RunFrame(kAnimFrame);
    EXPECT_EQ(animator->CurrentStateName(), c.state) << c.walkingState;
  }
}

TEST_F(CharacterTest, AFlourishPlaysOnceThenTheRunGoesOn) {
  animator->SetInteger("IsWalkingState", 1);
  engine.RunFrame(kAnimFrame);
  animator->SetInteger("IsEndWalkingState", 3);
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "FrontFlip");
  EXPECT_EQ(motion->CurrentMove(), CharacterMove::FrontFlip);
  Run(1.0);
  EXPECT_EQ(animator->CurrentStateName(), "FlourishRun");
  // IsEndWalkingState is still 3 during this second, so a flourish that restarted on the value
  // alone would show up here.
  Run(1.0);
  EXPECT_EQ(animator->CurrentStateName(), "FlourishRun") << "the flourish does not repeat";
  animator->SetInteger("IsEndWalkingState", 0);
  animator->SetInteger("IsWalkingState", 0);
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(CharacterTest, TheSadKickWaitsForTheSadIdle) {
  animator->SetTrigger("IsSadKick");
  Run(0.5);
  // Idle has no use for the trigger, so it stays set through these 30 frames instead of expiring.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(animator->GetTrigger("IsSadKick"));
  animator->SetBool("IsSadIdle", true);
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "SadIdle");
  // One state change happens per frame: Idle to SadIdle in the frame before, SadIdle to SadKick in
  // this one, which also consumes the trigger.
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "SadKick");
  EXPECT_FALSE(animator->GetTrigger("IsSadKick"));
  Run(0.7);
  EXPECT_EQ(animator->CurrentStateName(), "SadIdle");
}

TEST_F(CharacterTest, MainCommandsOverrideWalkingAndReleaseToIdle) {
  animator->SetInteger("IsWalkingState", 1);
  engine.RunFrame(kAnimFrame);
  animator->SetBool("IsFalling", true);
  animator->SetBool("IsWon", true);
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "Fall") << "falling comes first";
  animator->SetBool("IsFalling", false);
  animator->SetInteger("IsWalkingState", 0);
  // IsWon has stayed true under the fall, so releasing the fall leads straight to Win without a
  // frame in Idle.
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  animator->SetBool("IsWon", false);
  engine.RunFrame(kAnimFrame);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(CharacterTest, TheWinJumpLiftsTheBodyFromItsRestPose) {
  animator->SetBool("IsWon", true);
  float highest = 0.0f;
  // The peak is collected over a whole second, so the test does not depend on which frame the jump
  // is highest in.
  for (int i = 0; i < 60; ++i) {
    engine.RunFrame(kAnimFrame);
    highest = std::max(highest, body->LocalPosition().y);
  }
  EXPECT_GT(highest, 1.3f) << "jumps above the rest height of 1";
  EXPECT_LT(highest, 2.0f);
  Transform* armL = body->Find("ArmL");
  EXPECT_GT(std::abs(armL->LocalEulerAngles().z), 90.0f) << "arms up";
}

// Nothing draws the parts of a run with the looks hidden: the move follows the state, the body
// stays where it is, and posing resumes when the looks come back.
TEST_F(CharacterTest, WithTheLooksHiddenTheMoveIsFollowedButNothingIsPosed) {
  Run(0.5);
  const glm::vec3 idle = body->LocalPosition();
  engine.SetLooksShown(false);
  animator->SetBool("IsWon", true);
  Run(0.5);
  EXPECT_EQ(motion->CurrentMove(), CharacterMove::Win);
  // Exact equality is intended: a body that nobody poses keeps its very same coordinates.
  EXPECT_EQ(body->LocalPosition(), idle);
  engine.SetLooksShown(true);
  Run(0.2);
  EXPECT_GT(body->LocalPosition().y, 1.1f) << "in the jump";
}

}  // namespace
}  // namespace qr

/*
 * Checks that the tutorial's state number reaches the hint's Animator and moves its state machine.
 * SetUp loads a scene, gives the hint the controller that TutoriaManager builds and hands the
 * Animator to the manager. The tests call SetTutorialAnimationState, then compare the integer
 * parameter and, after a frame, the current state.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "match/TutoriaManager.h"

namespace qr {
namespace {

class TutorialHintTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("GameSceneTutorial", [](Scene&) {});
    // Has to come before the objects are made, as they go into whichever scene is active.
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameSceneTutorial"));
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject& hint = scene.CreateGameObject("TutorialHint");
    hintAnimator = &hint.AddComponent<Animator>();
    hintAnimator->SetController(TutoriaManager::CreateHintController());
    tutorial = &scene.CreateGameObject("LogicManager").AddComponent<TutoriaManager>();
    tutorial->tutorialAnim = Ref<Animator>(hintAnimator);
  }

  Engine engine;
  Animator* hintAnimator = nullptr;
  TutoriaManager* tutorial = nullptr;
};

TEST_F(TutorialHintTest, EachStepOfTheTutorialStageSetsItsHintStateAndTheHintEntersIt) {
  EXPECT_EQ(hintAnimator->CurrentStateName(), "Hidden");
  // The steps run on one animator without a reset between them. State 2 twice checks that the hint
  // stays in AnswerPhase, and Lost is entered straight from Won.
  struct Step {
    const char* when;
    int state;
    const char* hint;
  };
  // A stage played through: assembled, two answer phases, then won; a lost stage ends on 4.
  for (const Step& step :
       {Step{"stage assembled", 1, "ChooseAnswer"}, Step{"round 1 answer phase", 2, "AnswerPhase"},
        Step{"round 2 answer phase", 2, "AnswerPhase"}, Step{"stage won", 3, "Won"},
        Step{"stage lost", 4, "Lost"}}) {
    tutorial->SetTutorialAnimationState(step.state);
    EXPECT_EQ(hintAnimator->GetInteger("TutorialState"), step.state) << step.when;
    // The integer is written by the call itself, but the state machine only moves on when a frame
    // runs.
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(hintAnimator->CurrentStateName(), step.hint) << step.when;
  }
}

TEST_F(TutorialHintTest, ATutorialWithoutItsHintAnimatorIgnoresTheStateCalls) {
  // Only the manager's reference is emptied. The hint object stays in the scene, so the test can
  // see that nothing was written to it.
  tutorial->tutorialAnim = Ref<Animator>();
  for (int state = 1; state <= 4; ++state)
    tutorial->SetTutorialAnimationState(state);
  EXPECT_EQ(hintAnimator->GetInteger("TutorialState"), 0);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(hintAnimator->CurrentStateName(), "Hidden");
}

}  // namespace
}  // namespace qr

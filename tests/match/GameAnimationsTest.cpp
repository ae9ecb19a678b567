/*
 * Checks that the stage's animation calls reach the right animator parameters, sounds and confetti
 * objects, and that an index without a door changes nothing. The fixture builds one controller and
 * three doors by hand; the tests call the component and read the result back from the animators
 * and from the list of created sounds. The controller stays inactive until its parameters and its
 * link to the logic manager are in place, then it is switched on.
 */
#include <gtest/gtest.h>

#include "MatchStageFixture.h"
#include "engine/anim/Animator.h"
#include "match/AnswerDoorAnimations.h"
#include "match/GameAnimations.h"
#include "match/LogicManager.h"
#include "match/RoundWinningManager.h"

namespace qr {
namespace {

using Sound = Enums::SoundType;

struct GameAnimationsTest : MatchStageFixture, ::testing::Test {
  GameAnimationsTest() {
    GameObject& controller = scene().CreateGameObject("LogicManager");
    controller.SetActive(false);
    Animator& stageAnimator = controller.AddComponent<Animator>();
    stageAnimator.AddTrigger(GameAnimations::kIsAnswerRevealed);
    stageAnimator.AddBool(GameAnimations::kIsTimerAppears);
    stageAnimator.AddTrigger(GameAnimations::kIsTimerCoinsBagExpendText);
    stageAnimator.AddBool(GameAnimations::kIsTriviaHint);
    logic = &controller.AddComponent<LogicManager>();
    animations = &controller.AddComponent<GameAnimations>();
    animations->logicManager = Ref<LogicManager>(*logic);
    controller.SetActive(true);
    for (int i = 0; i < 3; ++i) {
      GameObject& door = scene().CreateGameObject("Door");
      Animator& animator = door.AddComponent<Animator>();
      animator.AddBool(AnswerDoorAnimations::kIsOpen);
      animator.AddBool(AnswerDoorAnimations::kIsLift);
      animator.AddBool(AnswerDoorAnimations::kIsAnswerChosen);
      doors[i] = &animator;
      // Doors are appended in creation order, so doors[i] is the animator of the door the
      // component knows as index i. The tests rely on the two lists matching.
      animations->answerDoorsFromLeftToRight.emplace_back(
          door.AddComponent<AnswerDoorAnimations>());
    }
  }

  LogicManager* logic = nullptr;
  GameAnimations* animations = nullptr;
  Animator* doors[3] = {};
};

// The first argument of SetIsDoorsAreOpen is the door to leave alone: with 1, doors 0 and 2 open
// and door 1 stays shut.
TEST_F(GameAnimationsTest, OpeningTheDoorsSparesTheCorrectOneAndCreaksOnlyOnLava) {
  for (auto theme : {Enums::SceneThemeTypes::Beach, Enums::SceneThemeTypes::Lava}) {
    // The list keeps growing, so each pass starts from an empty one. By the Lava pass doors 0 and
    // 2 are already open, yet two sounds are expected: they follow the call, not a change of the
    // parameter.
    sounds->created.clear();
    logic->currentThemeType = theme;
    animations->SetIsDoorsAreOpen(1, true);
    EXPECT_TRUE(doors[0]->GetBool(AnswerDoorAnimations::kIsOpen));
    EXPECT_FALSE(doors[1]->GetBool(AnswerDoorAnimations::kIsOpen));
    EXPECT_TRUE(doors[2]->GetBool(AnswerDoorAnimations::kIsOpen));
    if (theme == Enums::SceneThemeTypes::Lava) {
      EXPECT_EQ(sounds->created, (std::vector<Sound>{Sound::OpenDoor, Sound::OpenDoor}));
    } else {
      EXPECT_TRUE(sounds->created.empty());
    }
  }
  sounds->created.clear();
  // No door has index -1, so none is spared. All three give a closing sound, including door 1,
  // which was shut already.
  animations->SetIsDoorsAreOpen(-1, false);
  for (Animator* door : doors)
    EXPECT_FALSE(door->GetBool(AnswerDoorAnimations::kIsOpen));
  EXPECT_EQ(sounds->created, std::vector<Sound>(3, Sound::CloseDoor));
}

TEST_F(GameAnimationsTest, LiftAndChosenReachOnlyAnExistingDoor) {
  animations->SetIsLift(2, true);
  animations->SetIsAnswerChosen(0, true);
  // Valid indexes are 0 to 2; 3 and -1 lie just outside either end and must be ignored.
  animations->SetIsLift(3, true);
  animations->SetIsAnswerChosen(-1, true);
  EXPECT_TRUE(doors[2]->GetBool(AnswerDoorAnimations::kIsLift));
  EXPECT_FALSE(doors[0]->GetBool(AnswerDoorAnimations::kIsLift));
  EXPECT_TRUE(doors[0]->GetBool(AnswerDoorAnimations::kIsAnswerChosen));
  EXPECT_FALSE(doors[1]->GetBool(AnswerDoorAnimations::kIsAnswerChosen));
}

TEST_F(GameAnimationsTest, TheQuestionAreaParametersAreSetOnTheStageAnimator) {
  Animator& stage = *animations->anim;
  animations->SetAnswerRevealedTrigger();
  animations->SetIsTimerAppears(true);
  animations->SetIsTimerCoinsBagExpendTextTrigger();
  animations->SetIsTriviaHint(true);
  EXPECT_TRUE(stage.GetTrigger(GameAnimations::kIsAnswerRevealed));
  EXPECT_TRUE(stage.GetBool(GameAnimations::kIsTimerAppears));
  EXPECT_TRUE(stage.GetTrigger(GameAnimations::kIsTimerCoinsBagExpendText));
  EXPECT_TRUE(stage.GetBool(GameAnimations::kIsTriviaHint));
}

TEST_F(GameAnimationsTest, ConfettiFiresOverAnExistingDoorOnly) {
  GameObject& layout = scene().CreateGameObject("Layout");
  auto& winning = layout.AddComponent<RoundWinningManager>();
  std::vector<GameObject*> confetti;
  for (int i = 0; i < 2; ++i) {
    confetti.push_back(&scene().CreateGameObject("Confetti"));
    // Both start inactive, so an active one can only come from the calls below. With two entries,
    // index 1 shows the second and index 2 is past the end.
    confetti.back()->SetActive(false);
    winning.winningConfetties.emplace_back(*confetti.back());
  }
  winning.ActivateWinningSequence(1);
  winning.ActivateWinningSequence(2);
  EXPECT_FALSE(confetti[0]->ActiveSelf());
  EXPECT_TRUE(confetti[1]->ActiveSelf());
}

}  // namespace
}  // namespace qr

// The shipped game scenes as the player meets them: every check builds the scene through its
// real builder with the default remote flags and plays it through the controller's own paths.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "contestants/AI.h"
#include "contestants/AIManager.h"
#include "contestants/Ball.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterFaceChange.h"
#include "contestants/DummyCharacter.h"
#include "contestants/Player.h"
#include "contestants/WalkStyles.h"
#include "data/GameManager.h"
#include "data/Levels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "match/AchievementManager.h"
#include "match/AnswerDoorAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/RoundWinningManager.h"
#include "match/Stage.h"

namespace qr {
namespace {

using Theme = Enums::SceneThemeTypes;
using test::GameSceneRun;

// The controller takes the player's answer now (the round's preparation wait is over).
bool AnswersAreTaken(const LogicManager& logic) {
  // The choose state alone is not enough: the round must not have started and the contestants must
  // be loaded, so that an answer given right after this holds is accepted.
  return logic.IsPlayerCanChooseState() && !logic.isGameStarted && logic.isLoadingPlayersFinished;
}

// Opens the first round's choice; the controller, its stage and its player exist.
LogicManager& OpenChoice(GameSceneRun& run) {
  // The GameSceneRun constructor has already loaded the scene and run a frame, so the controller
  // is expected before any waiting. The reference returned below is good only while that scene is
  // loaded.
  LogicManager* logic = LogicManager::Instance();
  EXPECT_NE(logic, nullptr);
  EXPECT_TRUE(run.RunUntil([logic] { return logic && AnswersAreTaken(*logic); }));
  EXPECT_NE(logic->currentStage.Get(), nullptr);
  EXPECT_TRUE(logic->player);
  return *logic;
}

// Round IDs count from 1 and phases from 0, so round 1 asks for phase 0. The result follows the
// current round: keep it in a variable to go on checking a round after it has passed, and ask
// again for the next.
int CorrectAnswer(const LogicManager& logic) {
  return logic.GetCorrectAnswerByPhaseIndex(logic.CurrentRoundID() - 1);
}

float LargestScaleWhile(GameSceneRun& run, const Transform& transform, double seconds) {
  float largest = 0.0f;
  for (double t = 0.0; t < seconds; t += test::kFrame) {
    run.engine.RunFrame(test::kFrame);
    largest = std::max(largest, transform.LocalScale().x);
  }
  return largest;
}

TEST(GameSceneWiringTest, ATapReleasedOverAnAnswerBallAnswersWithItsIndex) {
  GameSceneRun run(Theme::Beach);
  LogicManager& logic = OpenChoice(run);
  Stage& stage = *logic.currentStage;
  // The last ball rather than the first, so that an index of 0 left over from somewhere else
  // cannot pass for the tapped one.
  const int answer = static_cast<int>(stage.ballsAnswers.size()) - 1;
  const Camera* camera = Camera::Main(run.engine);
  ASSERT_NE(camera, nullptr);
  const glm::vec3 top = stage.ballsAnswers[static_cast<size_t>(answer)]->transform().Position() +
                        glm::vec3{0.0f, 0.3f, 0.0f};
  // The main camera turns the point near the top of the ball into screen pixels; the conversion to
  // vec2 drops the depth.
  const glm::vec2 at(camera->WorldToScreenPoint(top));
  // Down and up are injected in separate frames, so the game sees a press and then its release,
  // which is what answers.
  run.input->InjectPointer(at, true);
  run.engine.RunFrame(test::kFrame);
  run.input->InjectPointer(at, false);
  run.engine.RunFrame(test::kFrame);
  EXPECT_EQ(logic.player->ChosenAnswer(), answer) << "the ball tap answers";
  EXPECT_TRUE(logic.player->HasTargetLocation()) << "and the player runs there";
}

TEST(GameSceneWiringTest, ThePlayersStoreWalkAndTheCompetitorsDrawnWalksPlayInAMatch) {
  GameSceneRun run(Theme::Candy);
  LogicManager& logic = OpenChoice(run);
  EXPECT_TRUE(logic.isWithCrazyWalkAnimations);
  const GameManager* profile = GameManager::Instance();
  ASSERT_NE(profile, nullptr);
  // The expected walk is looked up from the index in the profile instead of being written here, so
  // the test holds for whichever walk the profile has selected.
  const WalkStyle own = WalkStyles::ForPlayerWalkAnimationIndex(profile->GetCurrentWalkAnimIndex());
  EXPECT_EQ(logic.player->walkStateType, own.walkStateType);
  EXPECT_EQ(logic.player->endWalkStateType, own.endWalkStateType);
  EXPECT_EQ(logic.player->endWalkActivateDistance, own.endWalkActivateDistance);
  ASSERT_TRUE(logic.aiManager);
  int withFlourish = 0;
  for (const Ref<AI>& ai : logic.aiManager->aiList) {
    // An end-walk distance above zero marks a competitor with a flourish. At least one is asked
    // for, not a fixed number, so the test does not hang on which walks were drawn.
    if (ai && ai->endWalkActivateDistance > 0.0f) ++withFlourish;
  }
  EXPECT_GT(withFlourish, 0) << "competitors draw their walks and end-walk flourishes";
}

// A special reveal round (the first league question has a reveal effect and the flag is on by
// default) played to the next round: the bar shows its special look and the multiplier.
TEST(GameSceneWiringTest, ASpecialRevealRoundShowsTheTimeLeftAndTheMultiplierAndPlaysOn) {
  GameSceneRun run(Theme::Beach);
  LogicManager& logic = OpenChoice(run);
  // All that follows depends on round 1 being a reveal round, so a change in the order of the
  // questions stops the test here with a clear reason.
  ASSERT_TRUE(logic.GetIsSpecialRevealOrSideReveal()) << "round 1 of the content reveals";
  GameStageManager* manager = run.Find<GameStageManager>();
  ASSERT_NE(manager, nullptr);
  for (const Ref<CanvasGroup>& part :
       {manager->timerSliderHandlerImage, manager->timerFillBackground,
        manager->timerSeperatorsPanel}) {
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Alpha(), 1.0f);
  }
  ASSERT_TRUE(manager->timerFill);
  // The plain fill is switched off while the three groups above are fully opaque: the special look
  // replaces it and is not laid over it.
  EXPECT_FALSE(manager->timerFill->Enabled());
  ASSERT_TRUE(manager->timerCoinImagePanel && manager->timerImagePanel);
  // The coin panel must really be on screen, so its parents count too; for the plain panel it is
  // enough that it is switched off itself.
  EXPECT_TRUE(manager->timerCoinImagePanel->ActiveInHierarchy());
  EXPECT_FALSE(manager->timerImagePanel->ActiveSelf());
  ASSERT_TRUE(manager->timerMultiplierText);
  EXPECT_EQ(manager->timerMultiplierText->GetText(), "3");
  EXPECT_GT(manager->TimerAlpha(), 0.99f);

  // A third of the bar later the multiplier drops, and its text grows for a moment.
  ASSERT_TRUE(run.RunUntil([&] { return manager->timerMultiplierText->GetText() == "2"; }, 10.0));
  EXPECT_GT(LargestScaleWhile(run, manager->timerMultiplierText->transform(), 0.5), 1.2f);

  // The right answer keeps the player in the match; reaching round 2 then shows that the reveal
  // round hands over to the next one.
  logic.CheckStartOfPhaseFromPlayerByButton(CorrectAnswer(logic));
  EXPECT_TRUE(run.RunUntil([&] { return logic.CurrentRoundID() == 2; }, 30.0));
  EXPECT_FALSE(logic.player->IsFell());
}

TEST(GameSceneWiringTest, TheChosenBallDoorAndScreenMoveAndTheAnswerEffectEndsWithTheChoice) {
  GameSceneRun run(Theme::Candy);
  LogicManager& logic = OpenChoice(run);
  Stage& stage = *logic.currentStage;
  // Taken before the answer is given, because the ball, the door and the effect picked with it are
  // still checked after the controller has moved on to round 2.
  const int correct = CorrectAnswer(logic);
  ASSERT_GE(correct, 0);
  const auto index = static_cast<size_t>(correct);
  const Transform& ball = stage.ballsAnswers[index]->transform();
  Transform* frame = stage.answerDoors[index]->transform().Find("Frame");
  ASSERT_NE(frame, nullptr);
  ParticleSystem* effect = stage.answersParticlesByIndex[index].Get();
  ASSERT_NE(effect, nullptr);

  logic.CheckStartOfPhaseFromPlayerByButton(correct);
  // These 0.3 s also carry the door and the effect forward, so the two checks after this one read
  // their state at the end of the same stretch.
  EXPECT_GT(LargestScaleWhile(run, ball, 0.3), 1.1f) << "the tapped ball bounces";
  EXPECT_GT(frame->LocalScale().x, 1.05f) << "the chosen door stands out";
  EXPECT_TRUE(effect->IsEmitting()) << "the answer effect plays under the choice";
  ASSERT_TRUE(logic.picturesScreen);
  const Transform& screen = logic.picturesScreen->transform();
  float screenLargest = 0.0f;
  ASSERT_TRUE(run.RunUntil(
      [&] {
        // RunUntil calls this before each frame and once more at the end, so the condition doubles
        // as the sampler for the screen's bounce while the round plays out.
        screenLargest = std::max(screenLargest, screen.LocalScale().x);
        return logic.CurrentRoundID() == 2;
      },
      30.0));
  EXPECT_GT(screenLargest, 1.03f) << "the screen bounces at the answer reveal";
  EXPECT_FALSE(effect->IsEmitting()) << "the answer effect stopped with the choice";
  // The door's frame has to be back at rest by the next round; the small tolerance allows for
  // rounding at the end of the scaling.
  EXPECT_NEAR(frame->LocalScale().x, 1.0f, 1e-4f);
}

TEST(GameSceneWiringTest, EveryDoorWinFiresItsConfettiAndThePresentedPlayerHasItsParts) {
  GameSceneRun run(Theme::Jungle);
  LogicManager& logic = OpenChoice(run);
  Stage& stage = *logic.currentStage;
  ASSERT_TRUE(stage.roundWinningManager);
  ASSERT_FALSE(stage.roundWinningManager->winningConfetties.empty());
  ParticleSystem* confetti =
      stage.roundWinningManager->winningConfetties[0]->GetComponent<ParticleSystem>();
  ASSERT_NE(confetti, nullptr);
  // The second pass shows that the confetti can be fired again. Each pass waits for it to stop, so
  // confetti seen playing in the second cannot be left over from the first.
  for (int win = 0; win < 2; ++win) {
    SCOPED_TRACE(win);
    stage.roundWinningManager->ActivateWinningSequence(0);
    run.RunSeconds(0.1);
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_TRUE(run.RunUntil([confetti] { return !confetti->IsPlaying(); }, 15.0));
  }

  Player& player = *logic.player;
  ASSERT_TRUE(player.cylinder && player.shadowCanvasGroup);
  ASSERT_FALSE(player.confettis.empty());
  // The pedestal starts hidden and the shadow opaque, so the opposite values further down can be
  // put down to the calls in between.
  EXPECT_FALSE(player.cylinder->ActiveSelf());
  EXPECT_EQ(player.shadowCanvasGroup->Alpha(), 1.0f);
  // The target is the player's own position, so the player has nowhere to go and the checks are
  // about what appears and disappears around it.
  player.MoveToUIPositionAndUpdateCylinderVisibility(player.transform().Position(), false, false);
  (void)player.StartSequence(player.ActivateConfettis());
  // The confetti sequence and the fade run over several frames; the checks below look at the state
  // after 2.2 s, not at the steps on the way.
  run.RunSeconds(2.2);
  EXPECT_TRUE(player.cylinder->ActiveSelf()) << "the pedestal under the presented player";
  EXPECT_EQ(player.shadowCanvasGroup->Alpha(), 0.0f);
  const auto* marker = player.shadowCanvasGroup->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->Enabled()) << "the ground marker goes with its group";
  for (const Ref<GameObject>& effect : player.confettis) {
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->IsPlaying());
  }
}

// A wrong answer in a league: the lose panels show the player's sad double, the stage's answer
// buttons leave the screen, and a revive brings them back. The player stands in view above the
// bottom strip at the start of each round.
TEST(GameSceneWiringTest, ALossShowsTheSadDoubleOverAStageWithoutItsButtons) {
  GameSceneRun run(Theme::Beach);
  LogicManager& logic = OpenChoice(run);
  ASSERT_TRUE(logic.losePrematureDummy && logic.leagueModelDummy);
  DummyCharacter& sad = *logic.losePrematureDummy;
  // The double is checked while it is still hidden: model, animator and sad face have to be in
  // place before the lose panel switches it on.
  EXPECT_TRUE(sad.model) << "dressed with the player's model";
  ASSERT_TRUE(sad.animations && sad.characterFaceChange);
  EXPECT_TRUE(sad.animations->anim) << "its model's animator takes the sad idle and kick";
  ASSERT_TRUE(sad.characterFaceChange->faceRend);
  EXPECT_EQ(sad.characterFaceChange->faceRend->GetMaterial().GetTexture(Material::kMainTexture),
            sad.characterFaceChange->sadTexture)
      << "with the sad face";
  EXPECT_FALSE(logic.losePrematureDummy->gameObject().ActiveSelf());

  const Camera* camera = Camera::Main(run.engine);
  ASSERT_NE(camera, nullptr);
  const glm::vec3 feet = camera->WorldToScreenPoint(logic.player->transform().Position());
  // The round strip of the match display begins 79 % down the screen.
  EXPECT_LT(feet.y, 1280.0f * 0.78f) << "the player's pawn shows above the bottom strip";

  Stage& stage = *logic.currentStage;
  ASSERT_TRUE(stage.answerButtonsGroup);
  EXPECT_EQ(stage.answerButtonsGroup->Alpha(), 1.0f);
  // The next index, wrapped round, is a valid answer other than the right one: with four answers a
  // correct 3 gives 0.
  const int wrong = (CorrectAnswer(logic) + 1) % stage.AnswerCount();
  logic.CheckStartOfPhaseFromPlayerByButton(wrong);
  ASSERT_TRUE(
      run.RunUntil([&] { return logic.losePrematureDummy->gameObject().ActiveSelf(); }, 30.0))
      << "the lose panel shows the sad double";
  EXPECT_EQ(stage.answerButtonsGroup->Alpha(), 0.0f);
  // An invisible group can still catch taps, so blocking has to be off as well as the alpha being
  // zero.
  EXPECT_FALSE(stage.answerButtonsGroup->BlocksRaycasts());

  // The revive is called on the controller directly, without a tap on the panel; the buttons may
  // take up to 5 s of game time to come back.
  logic.OnRevive();
  EXPECT_TRUE(run.RunUntil([&] { return stage.answerButtonsGroup->Alpha() == 1.0f; }, 5.0));
}

// The bonus stage: the questions' own pictures, only the question's answers as buttons (a tap
// beyond them does nothing) and a star per round, in play and on the end panel.
TEST(GameSceneWiringTest, TheBonusStageShowsItsPicturesItsAnswersAndAStarPerRound) {
  GameSceneRun run(Theme::Bonus);
  LogicManager& logic = OpenChoice(run);
  ASSERT_EQ(logic.currentModeType, Enums::ModesTypes::BonusMode);
  GameUI* ui = run.Find<GameUI>();
  ASSERT_TRUE(ui && ui->bonusModeUI);
  BonusModeUI& bonus = *ui->bonusModeUI;
  EXPECT_EQ(static_cast<int>(bonus.inGameStarsImages.size()), logic.roundsAmount);
  EXPECT_EQ(static_cast<int>(bonus.starsImages.size()), logic.roundsAmount);
  ASSERT_TRUE(logic.currentStage && logic.currentStage->answerButtonsGroup);
  EXPECT_EQ(logic.currentStage->answerButtonsGroup->Alpha(), 0.0f)
      << "the stage's own buttons stay off under the bonus panels";

  bool sawFindTheDifference = false;
  for (size_t round = 0; round < logic.levels.size(); ++round) {
    SCOPED_TRACE(round);
    const Levels& level = logic.levels[round];
    // The questions are put on the panel directly, without playing them, and the round number
    // counts from 1. The controller stays in its first round meanwhile, which is why the answers
    // after the loop are measured against levels[0].
    bonus.SetBonusStage(level, static_cast<int>(round) + 1);
    const bool two = bonus.CurrentQuestionType() == Enums::BonusQuestionType::FindTheDifference;
    sawFindTheDifference |= two;
    // A find-the-difference question is drawn in an image of its own, so the picture has to be
    // looked for where this kind of question puts it.
    const Image* picture =
        two ? bonus.twoPicturesQuestionImage.Get() : bonus.onePictureQuestionImage.Get();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->GetSprite().texture);
    EXPECT_GT(picture->GetSprite().texture->Width(), 1) << "the question's picture, loaded";
    // Counts the buttons that are switched on, which must equal the number of answers: a question
    // with three answers may not leave a fourth button showing.
    int shown = 0;
    for (const Ref<Button>& button : bonus.answerButtons) {
      if (button && button->gameObject().ActiveSelf()) ++shown;
    }
    EXPECT_EQ(shown, level.answers.Count());
  }
  // Without a question of this kind in the content, the two-picture branch above would go untested
  // unnoticed.
  EXPECT_TRUE(sawFindTheDifference) << "the bonus content has a find-the-difference question";

  // The answer count is the first index out of range: with three answers 0 to 2 are valid and 3 is
  // refused. The choice stays at -1, meaning none, and the valid tap that follows shows that
  // answers were being taken at this time.
  logic.CheckStartOfPhaseFromPlayerByButton(logic.levels[0].answers.Count());
  EXPECT_EQ(logic.player->ChosenAnswer(), -1) << "a button beyond the answers does nothing";
  logic.CheckStartOfPhaseFromPlayerByButton(0);
  EXPECT_EQ(logic.player->ChosenAnswer(), 0);
}

// The quick-answer badge: a fast wrong answer earns nothing, a slow right one neither (each
// round is timed from its own start), a fast right one does.
TEST(GameSceneWiringTest, TheQuickAnswerBadgeFollowsOnlyAFastRightAnswerTimedPerRound) {
  GameSceneRun run(Theme::Tutorial);
  LogicManager& logic = OpenChoice(run);
  ASSERT_EQ(logic.currentModeType, Enums::ModesTypes::TutorialMode);
  ASSERT_GE(logic.roundsAmount, 3);
  ASSERT_TRUE(logic.achievementManager);
  const auto quick = Enums::AchievementsTypes::CorrectPictureUnderTwoSec;
  const auto unlocked = [&] { return logic.achievementManager->IsUnlocked(quick); };
  // Plays the current round; true when the badge came with its round change.
  const auto play = [&](bool right, double wait) {
    // The round is noted before answering, so the wait below can tell when the controller has
    // moved on to the next one.
    const int round = logic.CurrentRoundID();
    EXPECT_TRUE(run.RunUntil([&] { return AnswersAreTaken(logic); }, 30.0));
    // The wait starts only when answers are taken, so it is time spent within the open choice, on
    // top of the round's preparation.
    run.RunSeconds(wait);
    const int correct = CorrectAnswer(logic);
    logic.CheckStartOfPhaseFromPlayerByButton(
        right ? correct : (correct + 1) % logic.currentStage->AnswerCount());
    // The wait ends with the badge or with the next round, whichever comes first, and the last
    // term then tells the two apart.
    return run.RunUntil([&] { return unlocked() || logic.CurrentRoundID() == round + 1; }, 30.0) &&
           unlocked();
  };
  // The order matters: the badge is read as a lasting state, so the two answers that must not earn
  // it come before the one that does. They use rounds 1, 2 and 3, hence the check for at least
  // three rounds above.
  EXPECT_FALSE(play(false, 0.0)) << "a fast wrong answer";
  EXPECT_FALSE(play(true, 3.5)) << "a slow right answer";
  EXPECT_TRUE(play(true, 0.0)) << "a fast right answer";
}

}  // namespace
}  // namespace qr

/*
 * Loads game scenes through GameSceneRun, steps the engine frame by frame and checks both what a
 * scene builds and how a round plays out in it. The round tests share one path: wait until
 * LogicManager reports that the player can choose, hand it an answer index, then run frames until
 * the outcome shows in the animators, the player, the round number or the learn card. Round IDs
 * count from 1 while the answer lookups and the levels list count from 0, hence the recurring
 * minus one. The last test plays nothing: it registers scenes from a folder holding one broken
 * file and checks the error.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "app/scenes/GameScenes.h"
#include "contestants/Ball.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/AchievementsUI.h"
#include "hud/GameUI.h"
#include "hud/LearnCard.h"
#include "match/AnswerDoorAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/Ocean.h"
#include "match/Stage.h"
#include "match/SurpriseDoorObject.h"

namespace qr {
namespace {

using Theme = Enums::SceneThemeTypes;
using Hazard = Enums::SurpriseDoorObjectType;
using test::GameSceneRun;
using test::kFrame;
using test::TempFolder;

TEST(GameScenesTest, EveryThemeBuildsItsStageWithSpotsTappableBallsDoorsAndItsOwnHazardAndSky) {
  const std::pair<Theme, Hazard> themes[] = {
      {Theme::Beach, Hazard::Shark},        {Theme::Lava, Hazard::None},
      {Theme::Candy, Hazard::Hippopotamus}, {Theme::Studio, Hazard::Shark},
      {Theme::Jungle, Hazard::Crocodile},   {Theme::Space, Hazard::Asteroid},
      {Theme::Desert, Hazard::Tumbleweed},  {Theme::Tutorial, Hazard::Shark},
      {Theme::Bonus, Hazard::None}};
  // Filled by one entry per loop pass and judged only after the loop, since distinct skies can be
  // counted only across themes.
  std::set<std::string> skies;
  for (const auto& [theme, hazard] : themes) {
    // Names the theme in a failure message; the checks below are the same for all nine and would
    // otherwise not tell which one failed.
    SCOPED_TRACE(std::string(EnumName(theme)));
    // Lives for one pass only, so a theme's scene and engine are torn down before the next theme
    // is loaded.
    GameSceneRun run(theme);
    GameStageManager* manager = run.Find<GameStageManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->surpriseDoorObjectType, hazard);
    Stage* stage = manager->currentStage.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_GE(stage->aiSpots.size(), 14u);
    const size_t answers = stage->ballsAnswers.size();
    EXPECT_GE(answers, 2u);
    // Doors, option balls and answer balls are matched by answer index, so the lists must have
    // equal lengths for one index to be valid in all of them.
    EXPECT_EQ(stage->answerDoors.size(), answers);
    EXPECT_EQ(stage->optionsBalls.size(), answers);
    for (const Ref<Ball>& ball : stage->ballsAnswers) {
      ASSERT_TRUE(ball);
      EXPECT_EQ(ball->gameObject().Layer(), Ball::kLayer);
      EXPECT_NE(ball->gameObject().GetComponent<SphereCollider>(), nullptr);
    }
    // A theme with a hazard has one behind every door, the correct one included, which lets the
    // hazard be looked up by answer index. Lava and Bonus expect an empty list.
    EXPECT_EQ(stage->surpriseDoorObjects.size(), hazard == Hazard::None ? 0u : answers);
    Ocean* ocean = run.Find<Ocean>();
    ASSERT_NE(ocean, nullptr);
    EXPECT_EQ(ocean->gameObject().Layer(), Ocean::kLayer);
    ASSERT_NE(ocean->gameObject().GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(ocean->gameObject().GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_EQ(ocean->mat()->ShaderName(), theme == Theme::Lava ? "Lava" : "Water");
    const NavMesh* mesh = run.engine.GetService<NavMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsBuilt());
    const RenderSettings* settings = RenderSettings::Find(run.engine);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->Skybox(), nullptr);
    const glm::vec4 sky = settings->Skybox()->GetColor("_SkyColor");
    // The colour becomes text because glm::vec4 has no ordering for std::set to use. Alpha is left
    // out, and std::to_string keeps six decimals, so smaller differences count as the same sky.
    skies.insert(std::to_string(sky.r) + "," + std::to_string(sky.g) + "," + std::to_string(sky.b));
  }
  EXPECT_GE(skies.size(), 7u) << "each theme has its own sky";
}

TEST(GameScenesTest, AWrongAnswerOpensEveryDoorButTheCorrectOneAndItsHazardStrikes) {
  GameSceneRun run(Theme::Beach);
  LogicManager* logic = LogicManager::Instance();
  ASSERT_NE(logic, nullptr);
  // The frame cap turns a choice that never opens into a failed assertion below instead of an
  // endless loop.
  for (int i = 0; i < 600 && !logic->IsPlayerCanChooseState(); ++i)
    run.engine.RunFrame(kFrame);
  ASSERT_TRUE(logic->IsPlayerCanChooseState()) << "the choice opens";
  Stage* stage = logic->currentStage.Get();
  ASSERT_NE(stage, nullptr);
  const int correct = logic->GetCorrectAnswerByPhaseIndex(logic->CurrentRoundID() - 1);
  // A negative index would turn into a huge size_t in the lookups below.
  ASSERT_GE(correct, 0);
  // The next answer, wrapping past the last: with three balls and correct answer 2, (2 + 1) % 3
  // picks 0. With two or more answers this never lands on the correct one.
  const int wrong = (correct + 1) % static_cast<int>(stage->ballsAnswers.size());
  Animator* hazard = stage->surpriseDoorObjects[static_cast<size_t>(wrong)]->anim.Get();
  Animator* spared = stage->surpriseDoorObjects[static_cast<size_t>(correct)]->anim.Get();
  ASSERT_NE(hazard, nullptr);
  ASSERT_NE(spared, nullptr);
  // Both recorders are attached before the answer is given, so no state change it causes is
  // missed.
  std::vector<std::string> struck;
  std::vector<std::string> sparedStates;
  (void)hazard->StateChanged().Add(
      [&struck](const std::string&, const std::string& state) { struck.push_back(state); });
  (void)spared->StateChanged().Add([&sparedStates](const std::string&, const std::string& state) {
    sparedStates.push_back(state);
  });
  logic->CheckStartOfPhaseFromPlayerByButton(wrong);
  // The answer phase: the timer, the zoomed-out picture, the answer reveal, then the doors.
  for (int i = 0; i < 900 && struck.empty(); ++i)
    run.engine.RunFrame(kFrame);
  ASSERT_FALSE(struck.empty()) << "the hazard behind the chosen wrong door strikes";

  // Checked in the frame where the hazard first changes state. All the wrong doors must be open,
  // not just the chosen one: with three doors and correct answer 1, the expected flags are true,
  // false, true.
  for (size_t d = 0; d < stage->answerDoors.size(); ++d) {
    Animator* door = stage->answerDoors[d]->doorAnimator.Get();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetBool(AnswerDoorAnimations::kIsOpen), static_cast<int>(d) != correct) << d;
  }
  // Time for the strike to finish. Comparing whole lists then pins the order of the states and
  // rules out a repeat.
  run.RunSeconds(3.0);
  EXPECT_EQ(struck, (std::vector<std::string>{"SharkRise", "SharkBite", "Hidden"}));
  EXPECT_TRUE(sparedStates.empty());
  ASSERT_TRUE(logic->player);
  EXPECT_TRUE(logic->player->IsFell());
}

TEST(GameScenesTest, ARightAnswerKeepsThePlayerStandingAndTheNextRoundBegins) {
  GameSceneRun run(Theme::Candy);
  LogicManager* logic = LogicManager::Instance();
  ASSERT_NE(logic, nullptr);
  for (int i = 0; i < 600 && !logic->IsPlayerCanChooseState(); ++i)
    run.engine.RunFrame(kFrame);
  ASSERT_TRUE(logic->IsPlayerCanChooseState());
  logic->CheckStartOfPhaseFromPlayerByButton(
      logic->GetCorrectAnswerByPhaseIndex(logic->CurrentRoundID() - 1));
  // Stops as soon as round 2 begins; if the cap runs out first, the ID is still 1 and the next
  // check fails.
  for (int i = 0; i < 1800 && logic->CurrentRoundID() < 2; ++i)
    run.engine.RunFrame(kFrame);
  EXPECT_EQ(logic->CurrentRoundID(), 2);
  ASSERT_TRUE(logic->player);
  EXPECT_FALSE(logic->player->IsFell());
}

TEST(GameScenesTest, TheLearnCardTeachesTheRightAnswerAfterAMissUntilTheNextRoundOpens) {
  GameSceneRun run(Theme::Jungle);
  LogicManager* logic = LogicManager::Instance();
  GameUI* ui = run.Find<GameUI>();
  ASSERT_NE(logic, nullptr);
  ASSERT_NE(ui, nullptr);
  LearnCard* card = ui->learnCard.Get();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return logic->IsPlayerCanChooseState(); }));
  const int round = logic->CurrentRoundID();
  const Levels& level = logic->levels[static_cast<size_t>(round - 1)];
  const int correct = logic->GetCorrectAnswerByPhaseIndex(round - 1);
  ASSERT_GE(correct, 0);
  // Without this, an empty fact would match an empty card text further down and prove nothing.
  ASSERT_FALSE(level.fact.empty()) << "the shipped round has its fact";
  {
    // The fact travels with its round through the shuffled round queue.
    const LeagueStruct& table = GameDatabase::Instance()->GetCurrentActiveGameStruct();
    const std::string& name = level.answers[static_cast<size_t>(correct)];
    // The queue is shuffled, so the round number says nothing about the table row. The row is
    // found by the right answer's name in the answer1 column, and the fact is then read at the
    // same position.
    const auto at = std::find(table.answer1.begin(), table.answer1.end(), name);
    ASSERT_NE(at, table.answer1.end());
    EXPECT_EQ(table.roundsFacts[static_cast<size_t>(at - table.answer1.begin())], level.fact);
  }
  EXPECT_FALSE(card->IsShown());

  logic->CheckStartOfPhaseFromPlayerByButton((correct + 1) % level.answers.Count());
  ASSERT_TRUE(run.RunUntil([&] { return card->IsShown(); }));
  EXPECT_EQ(card->nameText->GetText(), level.answers[static_cast<size_t>(correct)]);
  EXPECT_EQ(card->factText->GetText(), level.fact);
  EXPECT_EQ(card->titleText->GetText(), LearnCard::kWrongTitle);
  // It stays while the player falls and the lose panels come up.
  run.RunSeconds(4.0);
  EXPECT_TRUE(card->IsShown());
  EXPECT_FLOAT_EQ(card->group->Alpha(), 1.0f);
  EXPECT_FALSE(card->group->BlocksRaycasts()) << "the lose panels' buttons stay pressable";
  EXPECT_EQ(card->gameObject().GetComponent<RectTransform>()->AnchoredPosition().y,
            LearnCard::kBelowPanelsBottomOffset)
      << "below the lose panels, clear of their buttons";
  // A badge earned now waits for the lose panels to go rather than popping over their buttons.
  AchievementsUI* banner = run.Find<AchievementsUI>();
  ASSERT_NE(banner, nullptr);
  banner->ActivateAchievement(Sprite{});
  run.RunSeconds(1.0);
  // A horizontal scale of zero means the banner has not started to pop, even a second after it was
  // activated.
  EXPECT_EQ(banner->transform().LocalScale().x, 0.0f);

  // A skipped round (what a watched skip-round video does): the next question opens and the
  // card goes.
  ASSERT_TRUE(logic->player);
  logic->player->OnRevivePawn();
  logic->OnSkipRound();
  ASSERT_TRUE(run.RunUntil([&] { return logic->IsPlayerCanChooseState(); }));
  EXPECT_EQ(logic->CurrentRoundID(), round + 1);
  EXPECT_FALSE(card->IsShown());
  // IsShown turns false ahead of the picture: the group gets half a second more to fade before its
  // alpha must be zero.
  run.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(card->group->Alpha(), 0.0f);

  // After a right answer it shows only for a moment, gone before the next round opens.
  const int next = logic->CurrentRoundID();
  logic->CheckStartOfPhaseFromPlayerByButton(logic->GetCorrectAnswerByPhaseIndex(next - 1));
  ASSERT_TRUE(run.RunUntil([&] { return card->IsShown(); }));
  EXPECT_EQ(card->titleText->GetText(), LearnCard::kRightTitle);
  EXPECT_EQ(card->factText->GetText(), logic->levels[static_cast<size_t>(next - 1)].fact);
  // The extra tenth of a second is slack for stepping in whole frames.
  EXPECT_TRUE(run.RunUntil([&] { return !card->IsShown(); }, LearnCard::kRightAnswerSeconds + 0.1));
}

TEST(GameScenesTest, ADamagedSettingsFileNamesItsFieldAndRegistersNothing) {
  const auto dir = TempFolder("damaged");
  // Starts from a full copy of the shipped scenes, so the one file overwritten below is the only
  // thing wrong with the folder.
  for (const auto& entry : std::filesystem::directory_iterator(DefaultScenesFolder())) {
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
  }
  // Opening the stream truncates the copied file. The stream is a temporary, so it is flushed and
  // closed at the end of this statement, before registration reads the folder.
  std::ofstream(dir / "GameSceneCandy.json") << R"({"scene": "GameSceneCandy", "theme": "Candy",
      "surpriseDoorObjectType": "Dragon"})";
  Engine engine;
  const Status registered = RegisterGameScenes(engine, dir);
  ASSERT_FALSE(registered.Ok());
  EXPECT_NE(registered.GetError().message.find("GameSceneCandy.json"), std::string::npos);
  EXPECT_NE(registered.GetError().message.find("surpriseDoorObjectType"), std::string::npos);
  EXPECT_NE(registered.GetError().message.find("Dragon"), std::string::npos);
  // The Beach file is intact, yet it must not be registered either: one bad file rejects the whole
  // folder, whatever order the files are read in.
  EXPECT_FALSE(engine.Scenes().IsRegistered("GameSceneBeach"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qr

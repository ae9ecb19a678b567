/*
 * Plays real matches from scene load to panel, with the game's services installed and a built-in
 * player making the choices. Each test picks a mode, and if needed an accuracy, loads the scene
 * and steps frames until a condition holds or a time limit runs out. Results are read from the
 * display or from the analytics.jsonl file in the test's data folder. The accuracy and withBot
 * fields are read while the scene is being built, so changing them after the load has no effect on
 * that match.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AnalyticsLines.h"
#include "app/AutoplayPlayer.h"
#include "app/AutoplayScene.h"
#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "contestants/Player.h"
#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIBuilder.h"
#include "hud/RVButton.h"
#include "match/LogicManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"

namespace qr::test {
namespace {

// At this step a limit of 60 s amounts to about 1800 frames of game time, however fast the machine
// gets through them.
constexpr double kFrame = 1.0 / 30.0;

// A whole league stage played by the built-in player through the real round cycle, with the
// match display as the game lays it out: what the player sees between rounds and at the end.
class MatchWithDisplayTest : public ::testing::Test {
 protected:
  MatchWithDisplayTest()
      : _dataDir(std::filesystem::path(QR_BINARY_DIR) / "tests" / "hud-match" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        engine(EngineSettings{.seed = 5, .dataDir = _dataDir, .headless = true}) {
    // The folder is emptied first because tests count lines in the analytics file, and lines left
    // by an earlier run would be counted too.
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    CommandLineOptions options;
    options.dataDir = _dataDir;
    options.seed = 5;
    options.remote = {{"specialReveal", "false"}};
    EXPECT_TRUE(InstallGameServices(engine, options));
    content = ContentLoader::Load(ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) /
                                                              "tests" / "fixtures" / "content"));
    AutoplayScene::RegisterTemplates(engine);
    engine.Scenes().Register("Boot", [](Scene&) {});
    engine.Scenes().Register("Game", [this](Scene& scene) {
      // The match is built first and the display last, since the display has to find the scene's
      // controller by itself.
      AutoplayScene::Build(scene);
      if (withBot) (void)scene.CreateGameObject("Bot").AddComponent<AutoplayPlayer>(accuracy, 7);
      ui = &GameUIBuilder::BuildForGameScene(scene);
    });
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Boot"));
    // The catalogue, the profile and the event writer sit on an object that outlives scene loads,
    // so they are already there when the game scene is built.
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
    engine.Scenes().DontDestroyOnLoad(kept);
    (void)kept.AddComponent<ABTestManager>();
    database = &kept.AddComponent<GameDatabase>(content.catalogue);
    (void)kept.AddComponent<GameManager>(
        GameManager::Setup{.store = content.catalogue.store, .dataDir = _dataDir});
    (void)kept.AddComponent<FirebaseEventsManager>();
  }
  ~MatchWithDisplayTest() override { std::filesystem::remove_all(_dataDir); }

  // Runs a frame before each check, so the condition is never tested on the state before the call.
  // It returns true at the first frame that satisfies it and false once the time is used up; a
  // condition that stays false turns it into a plain wait.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      engine.RunFrame(kFrame);
      if (done()) return true;
    }
    return false;
  }

 private:
  // Has to stay above the engine, whose settings are initialised from it.
  std::filesystem::path _dataDir;

 protected:
  Engine engine;
  ContentLoader::Loaded content;
  GameDatabase* database = nullptr;
  GameUI* ui = nullptr;
  // 1.0 makes the built-in player win its rounds and 0.0 makes it fall in the first one.
  double accuracy = 1.0;
  bool withBot = true;
};

TEST_F(MatchWithDisplayTest,
       AWonLeagueRoundShowsTheCompetitorsPanelAndItsContinueGoesOnToTheNextRound) {
  database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  LogicManager& logic = *LogicManager::Instance();
  engine.RunFrame(kFrame);
  // The test goes on into round 2, so a stage of one round could not reach its later checks.
  ASSERT_GE(logic.roundsAmount, 2);
  ASSERT_TRUE(RunUntil([&] { return ui->winLeagueRoundPanel->Alpha() > 0.99f; }, 60.0))
      << "the round-won panel opens after round 1";
  EXPECT_EQ(ui->leagueCompetitorsRoundText->GetText(), "ROUND 1\nCOMPLETE!");
  // The two texts differ on purpose: the panel names the round just completed while the round
  // counter already shows the next one.
  EXPECT_EQ(ui->roundText->GetText(), "ROUND 2");
  ASSERT_TRUE(RunUntil(
      [&] { return ui->leagueCompetitorsContinueButtonCanvasGroup->Interactable(); }, 10.0))
      << "the continue button shows";
  // The press goes through the button itself, so a continue button that cannot be pressed makes
  // the test fail here.
  EXPECT_TRUE(ui->leagueCompetitorsContinueButton->Press());
  ASSERT_TRUE(RunUntil([&] { return ui->winLeagueRoundPanel->Alpha() <= 0.0f; }, 5.0));
  EXPECT_FLOAT_EQ(ui->leagueProgressPanel->Alpha(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return logic.IsPlayerCanChooseState(); }, 20.0))
      << "round 2 opens its choice";
  EXPECT_EQ(logic.CurrentRoundID(), 2);
  EXPECT_EQ(ui->logicManager.Get(), &logic) << "the display found the scene's controller";
  EXPECT_TRUE(ui->gameCameraAndLightsManager);
}

TEST_F(MatchWithDisplayTest, TheLastWonRoundOfAnOddStageOpensTheGiftWheel) {
  database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  LogicManager& logic = *LogicManager::Instance();
  engine.RunFrame(kFrame);
  // Without a gift turn the wheel would not open, and the long wait below would only end at its
  // limit.
  ASSERT_TRUE(ui->isGiftTurn);
  // Acts and checks in one step on each frame: it presses continue whenever the round panel offers
  // it, which carries the match through the earlier rounds, and reports whether the wheel is fully
  // visible.
  const auto continueWhenAsked = [&] {
    if (ui->leagueCompetitorsContinueButtonCanvasGroup->Interactable())
      (void)ui->leagueCompetitorsContinueButton->Press();
    return ui->winLeagueGiftPanel->Alpha() > 0.99f;
  };
  // The limit grows with the stage: 60 s of game time for each round.
  ASSERT_TRUE(RunUntil(continueWhenAsked, 60.0 * logic.roundsAmount)) << "the gift wheel opens";
  EXPECT_EQ(logic.CurrentRoundID(), logic.roundsAmount);
  EXPECT_FLOAT_EQ(ui->winLeagueRoundPanel->Alpha(), 0.0f) << "the round panel gave way";
}

TEST_F(MatchWithDisplayTest, AFallInTheFirstRoundEndsOnThePrematureLosePanelWithItsSkipOffer) {
  // Set before the load, because the built-in player receives its accuracy when the scene is
  // built.
  accuracy = 0.0;
  database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  ASSERT_TRUE(RunUntil([&] { return ui->losePrematurePanel->Alpha() > 0.99f; }, 60.0))
      << "after the fall and \"levelFail\" the premature lose panel opens";
  EXPECT_FLOAT_EQ(ui->loseLastRoundPanel->Alpha(), 0.0f) << "round 1 cannot be revived";
  ASSERT_TRUE(RunUntil(
      [&] { return ui->uiAnimations && ui->losePrematureSkipRoundButton->Alpha() > 0.99f; }, 5.0))
      << "the skip-round offer follows";
}

TEST_F(MatchWithDisplayTest, OneClueClickWritesExactlyOneClickedLine) {
  // With no built-in player nobody answers, so the choice is still open when the clue is pressed.
  withBot = false;
  database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  LogicManager& logic = *LogicManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return logic.IsPlayerCanChooseState(); }, 30.0));
  ui->ShowPowerUpOffers(true, false, false);
  // The press goes through the Button on the same object as the offer, so a click handled twice on
  // its way would be logged twice.
  Button* clue = ui->useClueRVButton->gameObject().GetComponent<Button>();
  ASSERT_NE(clue, nullptr);
  EXPECT_TRUE(clue->Press());
  engine.RunFrame(kFrame);
  std::ifstream in(engine.Settings().dataDir / "analytics.jsonl");
  int clicked = 0;
  // Searching for the name together with its quotes leaves out longer names that merely contain
  // it.
  for (std::string line; std::getline(in, line);)
    clicked += line.find("\"rvClicked\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(clicked, 1);
}

TEST_F(MatchWithDisplayTest, ACompletedSurvivalRunOpensItsPanelOnceAndLogsOneImpression) {
  database->SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes::WorldPlaces);
  database->SetCurrentModeType(Enums::ModesTypes::SurvivalMode);
  // An empty queue would turn the count below into -1; with one picture or more, everything but
  // the last is removed.
  ASSERT_GT(database->QueueLength(), 0);
  // The run's last picture on its last round: winning it completes the run.
  database->RemoveHead(database->QueueLength() - 1);
  // Changed before the load so that the match starts with a single round.
  database->roundsAmount = 1;
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  ASSERT_TRUE(RunUntil([&] { return ui->winSurvivalPanel->Alpha() > 0.99f; }, 60.0));
  (void)RunUntil([] { return false; }, 6.0);
  // The file is read only after six further seconds, so that a second opening of the panel would
  // have had time to log its own impression.
  std::ifstream in(engine.Settings().dataDir / "analytics.jsonl");
  int impressions = 0;
  for (std::string line; std::getline(in, line);)
    impressions += line.find("\"rvImpression\"") != std::string::npos &&
                           line.find("\"doubleMoneyFinishSurvival\"") != std::string::npos
                       ? 1
                       : 0;
  EXPECT_EQ(impressions, 1);
}

TEST_F(MatchWithDisplayTest, APaidSkipAfterAFallWritesTheOffersEventsParameterByParameter) {
  // Makes the fall certain, and with it the skip offer this test is about.
  accuracy = 0.0;
  database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
  // Waits for the button to accept input and not merely for the panel to show, since the offer
  // appears later than the panel.
  ASSERT_TRUE(RunUntil([&] { return ui->losePrematureSkipRoundButton->Interactable(); }, 60.0));
  // The mission of the lost round; the skipped-to round starts the next one.
  const std::string m = std::to_string(GameManager::Instance()->GetLastMissionID());
  Button* skip = ui->prematureLoseSkipRoundButton->gameObject().GetComponent<Button>();
  ASSERT_TRUE(skip->Press());
  ASSERT_TRUE(RunUntil([&] { return ui->losePrematurePanel->Alpha() <= 0.0f; }, 10.0))
      << "the watched video took the player back to play";
  // Keeps whole lines in file order, so the comparison below also catches a repeated event, a
  // wrong order or a changed parameter.
  std::vector<std::string> offer;
  for (const std::string& line : AnalyticsLines(engine.Settings().dataDir / "analytics.jsonl",
                                                {"rvImpression", "rvClicked", "rvWatched"}))
    if (line.find("\"prematureLoseSkipRound\"") != std::string::npos) offer.push_back(line);
  // The impression and the click carry adReady and the mission, while the watched event carries
  // the mission alone. All three must name the mission of the lost round, even though the last one
  // is written as the player moves on.
  EXPECT_EQ(
      offer,
      (std::vector<std::string>{
          R"(rvImpression(location="prematureLoseSkipRound", adReady=true, lastMissionID=)" + m +
              ")",
          R"(rvClicked(location="prematureLoseSkipRound", adReady=true, lastMissionID=)" + m + ")",
          R"(rvWatched(location="prematureLoseSkipRound", lastMissionID=)" + m + ")"}));
}

}  // namespace
}  // namespace qr::test

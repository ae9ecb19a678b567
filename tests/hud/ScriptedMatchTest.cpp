/*
 * Plays whole tutorial and bonus stages through the match logic in a headless engine and checks
 * the display, the timing, the rewards and the reported events. The fixture sets up an engine with
 * fixture content, a fresh profile and a recording publisher, and registers scene builders that
 * refresh its display pointers on every load. A test sets the mode, loads the scene, and then
 * alternates between tapping a door and running frames until a condition holds. Time advances by
 * fixed frames alone, so delays are measured in game time and don't depend on the speed of the
 * machine.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakePublisher.h"
#include "app/AutoplayScene.h"
#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "contestants/AI.h"
#include "contestants/AIManager.h"
#include "contestants/Player.h"
#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIBuilder.h"
#include "match/LogicManager.h"
#include "match/TutoriaManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"

namespace qr::test {
namespace {

// Polling sees an event at the end of a frame, so a measured delay can be late by up to one frame.
// The 0.1 s tolerances below allow three.
constexpr double kMatchFrame = 1.0 / 30.0;

// A tutorial or bonus stage of the test content played through the real round cycle with the
// match display as the game lays it out, the tutorial's hint animator on the controller, and
// publisher services that record what is shown. The test taps the answers itself.
class ScriptedMatchTest : public ::testing::Test {
 protected:
  // The setup sits in the constructor because the engine takes its settings when it is
  // constructed. The data folder carries the running test's name, so the tests of this class don't
  // share a profile.
  ScriptedMatchTest()
      : _dataDir(std::filesystem::path(QR_BINARY_DIR) / "tests" / "hud-scripted" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        engine(EngineSettings{.seed = 11, .dataDir = _dataDir, .headless = true}) {
    // A profile left by an interrupted run would no longer count as new, and the tutorial test
    // needs a first load.
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    CommandLineOptions options;
    options.dataDir = _dataDir;
    options.seed = 11;
    options.remote = {{"specialReveal", "false"}};
    EXPECT_TRUE(InstallGameServices(engine, options));
    // The service was created as a FakePublisher in this very statement, which makes the downcast
    // valid. The engine owns it; the pointer is for reading the records.
    publisher = static_cast<FakePublisher*>(
        &engine.AddService<PublisherServices>(std::make_unique<FakePublisher>()));
    content = ContentLoader::Load(ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) /
                                                              "tests" / "fixtures" / "content"));
    AutoplayScene::RegisterTemplates(engine);
    // An empty scene to start from, so that the lasting objects exist before the first match scene
    // loads.
    engine.Scenes().Register("Boot", [](Scene&) {});
    // Runs on every load of either match scene. It sets hintAnimator and ui again, since the ones
    // from the scene before belong to objects that are gone.
    const auto build = [this](Scene& scene) {
      AutoplayScene::Build(scene);
      GameObject& hint = scene.CreateGameObject("TutorialHint");
      hintAnimator = &hint.AddComponent<Animator>();
      hintAnimator->SetController(TutoriaManager::CreateHintController());
      // The tutorial manager gets an animator before the display is built, and the display may
      // replace it. That is why the loop after the build reads the pointer back from the manager.
      for (GameObject* object : scene.RootObjects()) {
        if (auto* tutorial = object->GetComponent<TutoriaManager>())
          tutorial->tutorialAnim = Ref<Animator>(hintAnimator);
      }
      ui = &GameUIBuilder::BuildForGameScene(scene);
      // In the tutorial the display brings its own hint, which the manager then drives.
      for (GameObject* object : scene.RootObjects()) {
        if (auto* tutorial = object->GetComponent<TutoriaManager>();
            tutorial && tutorial->tutorialAnim)
          hintAnimator = tutorial->tutorialAnim.Get();
      }
    };
    engine.Scenes().Register("GameSceneTutorial", build);
    engine.Scenes().Register("GameSceneBonus", build);
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Boot"));
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
    // The database and the profile live on this object, so their pointers stay valid while match
    // scenes come and go.
    engine.Scenes().DontDestroyOnLoad(kept);
    (void)kept.AddComponent<ABTestManager>();
    database = &kept.AddComponent<GameDatabase>(content.catalogue);
    profile = &kept.AddComponent<GameManager>(
        GameManager::Setup{.store = content.catalogue.store, .dataDir = _dataDir});
    (void)kept.AddComponent<FirebaseEventsManager>();
  }
  ~ScriptedMatchTest() override { std::filesystem::remove_all(_dataDir); }

  LogicManager& Logic() { return *LogicManager::Instance(); }
  [[nodiscard]] double Now() { return engine.GetTime().GameTimeExact(); }
  void Run(double seconds) {
    // Starting half a frame in keeps rounding errors from adding or dropping a frame: 1.1 s gives
    // exactly 33 frames of 1/30 s.
    for (double t = kMatchFrame / 2; t < seconds; t += kMatchFrame)
      engine.RunFrame(kMatchFrame);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += kMatchFrame) {
      // A frame runs before the first check, so a condition that is already true still costs one
      // frame. False means the time ran out.
      engine.RunFrame(kMatchFrame);
      if (done()) return true;
    }
    return false;
  }
  // The choice of the current round is open to the player's tap.
  bool CanTap() {
    LogicManager& logic = Logic();
    // All three are needed for a tap to count. The flag isGameStarted has to be false here, even
    // though the match is already on screen.
    return logic.IsPlayerCanChooseState() && !logic.isGameStarted && logic.isLoadingPlayersFinished;
  }
  // Waits for the choice, then taps the round's correct door or its wrong one.
  void Answer(bool right) {
    // If the choice never opens, the assertion returns from this helper alone and no door is
    // tapped. Callers that can't go on test HasFatalFailure.
    ASSERT_TRUE(RunUntil([&] { return CanTap(); }, 30.0))
        << "round " << Logic().CurrentRoundID() << " opens its choice";
    LogicManager& logic = Logic();
    // Round ids count from 1 and phases from 0, so round 3 reads the answers at index 2.
    const int round = logic.CurrentRoundID() - 1;
    logic.CheckStartOfPhaseFromPlayerByButton(right
                                                  ? logic.GetCorrectAnswerByPhaseIndex(round)
                                                  : logic.GetWrongAnswersByPhaseIndex(round).at(0));
  }
  [[nodiscard]] int Opponents() { return static_cast<int>(Logic().aiManager->ActiveAIs().size()); }
  // Counts by placement, so a test can wait for one particular interstitial whatever else was
  // shown.
  [[nodiscard]] int Shown(const std::string& placement) const {
    return static_cast<int>(
        std::count(publisher->interstitials.begin(), publisher->interstitials.end(), placement));
  }

 private:
  // Must stay declared before engine: members are initialised in the order of their declaration,
  // and the engine's settings read this path.
  std::filesystem::path _dataDir;

 protected:
  // Declared before the raw pointers below, which refer to objects that the engine or its scenes
  // own. None of them may be deleted here.
  Engine engine;
  FakePublisher* publisher = nullptr;
  ContentLoader::Loaded content;
  GameDatabase* database = nullptr;
  GameManager* profile = nullptr;
  Animator* hintAnimator = nullptr;
  GameUI* ui = nullptr;
};

// The first match a new player sees: three rounds of two answers.
TEST_F(ScriptedMatchTest,
       TheTutorialRevivesAWrongPlayerBringsAnOpponentInRoundThreeAndEndsOnItsWinPanel) {
  ASSERT_TRUE(profile->GetIsFirstLoad()) << "a new profile has not played the tutorial";
  database->SetCurrentModeType(Enums::ModesTypes::TutorialMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameSceneTutorial"));
  engine.RunFrame(kMatchFrame);
  LogicManager& logic = Logic();
  ASSERT_EQ(logic.roundsAmount, 3);
  EXPECT_EQ(ui->stageText->GetText(), "TUTORIAL LEVEL");
  EXPECT_EQ(ui->roundText->GetText(), "");
  EXPECT_FLOAT_EQ(ui->inGameCompetitorsCountPanel->Alpha(), 0.0f);
  EXPECT_FALSE(ui->losePrematureButtonsCanvasGroup->Interactable());
  EXPECT_EQ(hintAnimator->GetInteger("TutorialState"), TutoriaManager::kStageCreatedState);

  // Round 1, alone, answered wrong: the player falls, stays in the match and comes back.
  Answer(false);
  // Taken straight after the tap, before another frame runs, so the delay is counted from the
  // answer.
  const double answered = Now();
  EXPECT_EQ(Opponents(), 0);
  engine.RunFrame(kMatchFrame);
  EXPECT_EQ(hintAnimator->GetInteger("TutorialState"), TutoriaManager::kAnswerPhaseState);
  EXPECT_TRUE(profile->GetIsFirstLoad()) << "cleared only once the answer is revealed";
  Player& player = *logic.player;
  // The limit of 10 s is far above the expected 3.5 s. It merely ends a stuck match, and the
  // comparison after it checks the real delay.
  ASSERT_TRUE(RunUntil([&] { return player.IsFell(); }, 10.0)) << "the wrong door drops the player";
  // Without a competitor the reveal waits 1.5 s; then 1 s of zoomed-out picture and 1 s of answer.
  EXPECT_NEAR(Now() - answered, 1.5 + 1.0 + 1.0, 0.1);
  EXPECT_FALSE(profile->GetIsFirstLoad()) << "the first answer clears the first-load flag";
  ASSERT_TRUE(RunUntil([&] { return !player.IsFell(); }, 10.0)) << "revived for the next round";
  EXPECT_EQ(logic.CurrentRoundID(), 2);
  EXPECT_FLOAT_EQ(ui->losePrematurePanel->Alpha(), 0.0f) << "no lose screen in the tutorial";
  EXPECT_EQ(Shown("levelFail"), 0);
  // Waiting for "postLevel" before comparing the list makes sure that both interstitials of the
  // round are in.
  ASSERT_TRUE(RunUntil([&] { return Shown("postLevel") == 1; }, 10.0));
  EXPECT_EQ(publisher->interstitials, (std::vector<std::string>{"postTutorial", "postLevel"}))
      << "a won tutorial round goes through \"postTutorial\", then \"postLevel\"";

  // Round 2 is still played alone; round 3 brings one opponent.
  Answer(true);
  EXPECT_EQ(Opponents(), 0);
  ASSERT_TRUE(RunUntil([&] { return logic.CurrentRoundID() == 3; }, 20.0));
  // Two competitors are left, the player included, which matches the single opponent counted
  // below.
  EXPECT_EQ(database->tutorialCurrentCompetitorsLeft, 2);
  EXPECT_EQ(database->tutorialMaxCompetitorsLeft, 2);
  Answer(true);
  const double answeredAgainst = Now();
  EXPECT_EQ(Opponents(), 1) << "the player and one competitor";
  AI* opponent = logic.aiManager->ActiveAIs().at(0);
  // The player takes the right door, so an opponent at the other one is sure to fall and the stage
  // ends with a win.
  EXPECT_NE(opponent->ChosenAnswer(), player.ChosenAnswer()) << "the opponent picks the other door";
  ASSERT_TRUE(RunUntil([&] { return opponent->IsFell(); }, 10.0));
  EXPECT_NEAR(Now() - answeredAgainst, 3.0 + 1.0 + 1.0, 0.1) << "with a competitor it waits 3 s";

  // The won stage: the win panel after "postTutorial" and "postLevel".
  ASSERT_TRUE(RunUntil([&] { return ui->winTutorialPanel->Alpha() > 0.99f; }, 30.0))
      << "the tutorial win panel opens";
  EXPECT_EQ(hintAnimator->GetInteger("TutorialState"), TutoriaManager::kStageWonState);
  // One pair for each of the three rounds, the wrongly answered first one included.
  EXPECT_EQ(publisher->interstitials,
            (std::vector<std::string>{"postTutorial", "postLevel", "postTutorial", "postLevel",
                                      "postTutorial", "postLevel"}));
  EXPECT_TRUE(ui->winTutorialPanel->Interactable());
  EXPECT_FLOAT_EQ(ui->leagueProgressPanel->Alpha(), 0.0f);
  // The panel's buttons follow "IsTutorialPanel", triggered 0.1 s after the panel shows.
  AnimatorFlagPanel* buttons = nullptr;
  for (AnimatorFlagPanel* flag :
       ui->winTutorialPanel->gameObject().GetComponentsInChildren<AnimatorFlagPanel>(true)) {
    if (flag->parameter == "IsTutorialPanel") buttons = flag;
  }
  ASSERT_NE(buttons, nullptr);
  // Checked in the frame where the panel is first seen open. The buttons must still be hidden
  // then, or the delay before their trigger would go unnoticed.
  EXPECT_FALSE(buttons->IsShown());
  ASSERT_TRUE(RunUntil([&] { return buttons->IsShown(); }, 1.0)) << "the tutorial panel's buttons";
  EXPECT_EQ(hintAnimator->GetInteger("TutorialState"), TutoriaManager::kStageWonState);
  EXPECT_FALSE(profile->GetIsFirstLoad());
  // Every round reports its mission as a tutorial one, the wrong first answer too.
  std::vector<std::string> missions;
  for (const FakePublisher::Event& mission : publisher->missions) {
    missions.push_back(mission.name);
    const auto& values = mission.parameters.Entries();
    // Guards the index below: with fewer than two entries, size() - 2 would wrap around to a huge
    // unsigned number.
    ASSERT_GE(values.size(), 2u);
    // The two parameters are found by position, the league second to last and the race flag last.
    // Appending another parameter to the missions would break this check.
    const auto& league = values[values.size() - 2];
    EXPECT_EQ(league.first, "LeagueType");
    EXPECT_EQ(std::get<std::string>(league.second), "tutorial") << mission.name;
    EXPECT_EQ(values.back().first, "RelaxedRace");
    EXPECT_EQ(std::get<int32_t>(values.back().second), 0) << mission.name;
  }
  EXPECT_EQ(missions, (std::vector<std::string>{"missionStarted#1", "missionCompleted#1",
                                                "missionStarted#2", "missionCompleted#2",
                                                "missionStarted#3", "missionCompleted#3"}));
}

// A bonus level of the test content: two rounds on the on-screen panels, never an interstitial.
TEST_F(ScriptedMatchTest, ABonusLevelTurnsEachAnswerAfterItsTimerAndEndsOnTheStarsItEarned) {
  struct Case {
    bool right;
    Enums::BonusStarsStateType end;
    int coins;
  };
  // Both cases share one profile and one publisher, so the coins are compared with the balance
  // before the stage and the interstitials are cleared first. Two right answers earn 15 + 30 = 45
  // coins, two wrong ones 5.
  for (const Case& c : {Case{true, Enums::BonusStarsStateType::SomeStars, 15 + 30},
                        Case{false, Enums::BonusStarsStateType::NoStars, 5}}) {
    SCOPED_TRACE(c.right ? "both right" : "both wrong");
    const int coinsBefore = profile->GetCoins();
    publisher->interstitials.clear();
    database->SetCurrentModeType(Enums::ModesTypes::BonusMode);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBonus"));
    engine.RunFrame(kMatchFrame);
    ASSERT_EQ(Logic().roundsAmount, 2);
    // Taken after the load, because loading builds a new display. A reference from the case before
    // would point into the old scene.
    BonusModeUI& bonus = *ui->bonusModeUI;
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      Answer(c.right);
      // Without this the loop would go on waiting for an answer panel although no door was tapped.
      if (HasFatalFailure()) return;
      EXPECT_EQ(bonus.questionRoundText->GetText(), "QUESTION " + std::to_string(round));
      const double answered = Now();
      // A find-the-difference question answers on the two-picture area.
      const bool isTwo = bonus.CurrentQuestionType() == Enums::BonusQuestionType::FindTheDifference;
      const Ref<Text>& result =
          isTwo ? bonus.twoPicturesAnswerPlayerResultText : bonus.onePictureAnswerPlayerResultText;
      const Ref<CanvasGroup>& answerPanel =
          isTwo ? bonus.twoPicturesAnswerPanel : bonus.onePictureAnswerPanel;
      // The panel must be closed straight after the tap. In round 2 this also shows that the
      // answer of round 1 has been put away.
      EXPECT_FLOAT_EQ(answerPanel->Alpha(), 0.0f);
      ASSERT_TRUE(RunUntil([&] { return answerPanel->Alpha() > 0.99f; }, 5.0));
      EXPECT_NEAR(Now() - answered, Logic().revealPictureTime, 0.1) << "after the bonus timer";
      EXPECT_EQ(result->GetText(), c.right ? "Correct!" : "Incorrect :(");
      // With right answers, round 2 shows 1 star when the answer turns and 2 after another 1.1 s.
      // With wrong ones the count stays at 0 throughout.
      EXPECT_EQ(bonus.CurrentStars(), c.right ? round - 1 : 0) << "the star comes a second later";
      Run(1.1);
      EXPECT_EQ(bonus.CurrentStars(), c.right ? round : 0);
    }
    ASSERT_TRUE(RunUntil([&] { return ui->winBonusPanel->Alpha() > 0.99f; }, 20.0));
    EXPECT_EQ(bonus.BonusEndType(), c.end);
    EXPECT_EQ(bonus.bonusEarnedCoinsText->GetText(), std::to_string(c.coins));
    // The number on the panel and the change in the profile are checked apart, since a reward
    // could be displayed without being paid.
    EXPECT_EQ(profile->GetCoins(), coinsBefore + c.coins);
    EXPECT_TRUE(publisher->interstitials.empty()) << "no interstitial between bonus rounds";
  }
}

}  // namespace
}  // namespace qr::test

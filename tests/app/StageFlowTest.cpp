// A league stage played through on a shipped game scene, with the simulated publisher watching
// every video: the round queue a stage leaves behind and the taps a round takes.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "app/scenes/GameScenes.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/GameUI.h"
#include "hud/RVButton.h"
#include "match/LogicManager.h"
#include "services/LocalPublisherServices.h"

namespace qr::test {
namespace {

// GameSceneBeach on a fresh profile (the first stage of the first league), every rewarded video
// watched to the end.
struct WatchedStage {
  WatchedStage()
      : dataDir(TempFolder("watched")),
        engine(EngineSettings{.seed = 3, .dataDir = dataDir, .headless = true}) {
    engine.AddService(std::make_unique<Screen>(720, 1280));
    input = &Input::Install(engine);
    auto services = LocalPublisherServices::Create(
        engine, LocalPublisherSettings{.ads = AdOutcome::Watch, .dataDir = dataDir});
    EXPECT_TRUE(services);
    if (services) engine.AddService<PublisherServices>(std::move(services).Value());
    EXPECT_TRUE(RegisterGameScenes(engine).Ok());
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
    logic = LogicManager::Instance();
    database = GameDatabase::Instance();
    profile = GameManager::Instance();
    for (GameObject* root : engine.Scenes().ActiveScene().RootObjects()) {
      if (!ui) ui = root->GetComponentInChildren<GameUI>();
    }
  }
  ~WatchedStage() { std::filesystem::remove_all(dataDir); }
  WatchedStage(const WatchedStage&) = delete;
  WatchedStage& operator=(const WatchedStage&) = delete;

  template <class Done>
  bool RunUntil(Done done, double seconds = 30.0) {
    for (double t = 0.0; t < seconds && !done(); t += kFrame)
      engine.RunFrame(kFrame);
    return done();
  }
  // Runs until the round's answers are taken.
  bool UntilChoosing() {
    return RunUntil([this] {
      return logic->isLoadingPlayersFinished && logic->IsPlayerCanChooseState() &&
             !logic->isGameStarted;
    });
  }
  // Waits for the won round's panel to offer its continue button, and taps it.
  bool ContinueAfterAWonRound() {
    const bool offered = RunUntil([this] {
      const CanvasGroup& offer = *ui->leagueCompetitorsContinueButtonCanvasGroup;
      return offer.Alpha() > 0.99f && offer.Interactable();
    });
    if (offered) Tap(*ui->leagueCompetitorsContinueButton);
    return offered;
  }
  void Answer(bool right) {
    const int round = logic->CurrentRoundID() - 1;
    const int correct = logic->GetCorrectAnswerByPhaseIndex(round);
    logic->CheckStartOfPhaseFromPlayerByButton(
        right ? correct : logic->GetWrongAnswersByPhaseIndex(round).front());
  }
  // A finger down and up on the middle of a laid-out element.
  void Tap(const Component& element) {
    const glm::vec2 at = element.gameObject().GetComponent<RectTransform>()->ScreenPosition();
    input->InjectPointer(at, true);
    engine.RunFrame(kFrame);
    input->InjectPointer(at, false);
    engine.RunFrame(kFrame);
  }

  std::filesystem::path dataDir;
  Engine engine;
  Input* input = nullptr;
  LogicManager* logic = nullptr;
  GameUI* ui = nullptr;
  GameDatabase* database = nullptr;
  GameManager* profile = nullptr;
};

TEST(StageFlowTest, AStageGoneOnByAPaidSkipAfterItsLossLeavesOnlyItsOwnRoundsBehind) {
  WatchedStage stage;
  ASSERT_TRUE(stage.logic && stage.ui && stage.database && stage.profile);
  ASSERT_TRUE(stage.UntilChoosing());
  const std::vector<int> before = stage.profile->GetCurrentLeagueIndexes();
  const int rounds = stage.logic->roundsAmount;
  ASSERT_GE(rounds, 3);
  ASSERT_GT(static_cast<int>(before.size()), rounds);

  // Round 1 lost: too early to revive, so the loss sends the round to the end of the league.
  stage.Answer(false);
  ASSERT_TRUE(stage.RunUntil([&] {
    const CanvasGroup& offer = *stage.ui->losePrematureSkipRoundButton;
    return offer.Alpha() > 0.99f && offer.Interactable();
  }));
  EXPECT_EQ(stage.profile->GetCurrentLeagueIndexes().back(), before.front());

  // The paid skip goes on with round 2, and every later round is won.
  stage.Tap(*stage.ui->prematureLoseSkipRoundButton);
  for (int round = 2; round <= rounds; ++round) {
    SCOPED_TRACE(round);
    if (round > 2) {
      ASSERT_TRUE(stage.ContinueAfterAWonRound());
    }
    ASSERT_TRUE(stage.UntilChoosing());
    ASSERT_EQ(stage.logic->CurrentRoundID(), round);
    stage.Answer(true);
    ASSERT_TRUE(stage.logic->isGameStarted) << "the answer is taken";
  }
  ASSERT_TRUE(stage.RunUntil([&] { return stage.database->CurrentLeagueStage() == 2; }));

  // Exactly the stage's rounds are gone; the next stage starts with the next unseen rounds.
  EXPECT_EQ(stage.profile->GetCurrentLeagueIndexes(),
            std::vector<int>(before.begin() + rounds, before.end()));
}

TEST(StageFlowTest, ARevivedLastRoundLostAgainSendsOnlyTheStagesRoundsToTheEnd) {
  WatchedStage stage;
  ASSERT_TRUE(stage.logic && stage.ui && stage.database && stage.profile);
  ASSERT_TRUE(stage.UntilChoosing());
  const std::vector<int> before = stage.profile->GetCurrentLeagueIndexes();
  const int rounds = stage.logic->roundsAmount;
  ASSERT_GE(rounds, 3);
  ASSERT_GT(static_cast<int>(before.size()), rounds);
  const auto loseLastRoundOffered = [&] {
    const CanvasGroup& panel = *stage.ui->loseLastRoundPanel;
    return panel.Alpha() > 0.99f && stage.ui->loseLastRoundHandle.IsRunning();
  };

  // Every round won but the last, which is lost, revived (a video) and lost again.
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE(round);
    if (round > 1) {
      ASSERT_TRUE(stage.ContinueAfterAWonRound());
      ASSERT_TRUE(stage.UntilChoosing());
    }
    ASSERT_EQ(stage.logic->CurrentRoundID(), round);
    stage.Answer(round < rounds);
  }
  ASSERT_TRUE(stage.RunUntil(loseLastRoundOffered));
  stage.Tap(*stage.ui->reviveLevelRVButton);
  ASSERT_TRUE(stage.UntilChoosing());
  ASSERT_EQ(stage.logic->CurrentRoundID(), rounds) << "the same round again";
  stage.Answer(false);
  ASSERT_TRUE(stage.RunUntil(loseLastRoundOffered));

  // The countdown runs out: the stage's rounds, each shown once, go to the end of the league,
  // and the next try starts with the pictures after them.
  std::vector<int> expected(before.begin() + rounds, before.end());
  expected.insert(expected.end(), before.begin(), before.begin() + rounds);
  ASSERT_TRUE(stage.RunUntil([&] { return stage.profile->GetCurrentLeagueIndexes() != before; }));
  EXPECT_EQ(stage.profile->GetCurrentLeagueIndexes(), expected);
}

}  // namespace
}  // namespace qr::test

/*
 * Checks how a stage ends: whether a loss can be revived, where the gift sits, what a win pays and
 * in which order the closing panels and animations come. The query tests use BareLogic, where
 * round, round count and player state are set by hand. The win and loss tests play real stages in
 * a MatchTestWorld, stepping time with RunUntil and RunFor and reading the recorded display calls.
 * Coins, league stage and survival pool live in the GameManager and GameDatabase singletons, so
 * they are read there and not from the logic manager. Several RunFor values lie just before and
 * just after a delay of the ending, and must move with it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "contestants/AI.h"
#include "engine/anim/Animator.h"
#include "match/AnswerDoorAnimations.h"
#include "match/Stage.h"

namespace qr::test {
namespace {

using ModesTypes = Enums::ModesTypes;
using GameEndStateTypes = Enums::GameEndStateTypes;

// ---- Queries of the end sequences, on a bare controller.

struct BareLogic {
  // The engine is built in the initializer list because the body already needs its scenes. logic
  // and player point to components inside the active scene, so they must not outlive the engine.
  BareLogic() : engine(EngineSettings{.seed = 1, .headless = true}) {
    engine.Scenes().Register("Bare", [](Scene&) {});
    (void)engine.Scenes().LoadSceneNow("Bare");
    Scene& scene = engine.Scenes().ActiveScene();
    logic = &scene.CreateGameObject("Logic").AddComponent<LogicManager>();
    player = &scene.CreateGameObject("Player").AddComponent<Player>();
    logic->player = *player;
  }
  // Puts the stage at a one-based round. The end state is written even when nothing was won;
  // otherwise a Win from one case would leak into the next, since the tests reuse one controller.
  void At(int round, int rounds, bool won = false) {
    logic->roundsAmount = rounds;
    logic->SetCurrentRoundID(round);
    player->SetGameEndState(won ? GameEndStateTypes::Win : GameEndStateTypes::None);
  }
  Engine engine;
  LogicManager* logic = nullptr;
  Player* player = nullptr;
};

// Either condition is enough: 4 of 6 can be revived although two rounds remain, and 2 of 2 can
// because it is the last. 3 of 4 meets neither.
TEST(LogicManagerOutcomeQueryTest, ALossIsRevivableFromTheFourthRoundOrInTheLastRound) {
  struct Case {
    int round, rounds;
    bool canRevive;
  };
  const std::vector<Case> cases = {{1, 4, false}, {3, 4, false}, {4, 4, true}, {1, 6, false},
                                   {3, 6, false}, {4, 6, true},  {5, 6, true}, {2, 2, true},
                                   {1, 2, false}, {3, 3, true}};
  BareLogic bare;
  for (const Case& c : cases) {
    bare.At(c.round, c.rounds);
    EXPECT_EQ(bare.logic->GetCanRevive(), c.canRevive) << c.round << " of " << c.rounds;
    EXPECT_EQ(bare.logic->GetIsLastRoundInStage(), c.round >= c.rounds);
  }
}

// In the first round the index equals the number of rounds, later it is the round minus one: 1 of
// 4 gives 4, 2 of 4 gives 1, 4 of 4 gives 3. Winning the last round moves it to 4 again. With a
// single round it is 1 either way.
TEST(LogicManagerOutcomeQueryTest, TheGiftSitsAtTheLastSlotBeforeAnyWinAndAfterTheLastOne) {
  struct Case {
    int round, rounds;
    bool won;
    int giftIndex;
  };
  const std::vector<Case> cases = {
      {1, 4, false, 4},
      {2, 4, false, 1},
      {3, 4, false, 2},
      {4, 4, false, 3},
      {4, 4, true, 4},
      {1, 1, false, 1},
      {1, 1, true, 1},
      {5, 6, false, 4},
      // The Win state counts only once the last round is reached.
      {2, 4, true, 1},
  };
  BareLogic bare;
  for (const Case& c : cases) {
    bare.At(c.round, c.rounds, c.won);
    EXPECT_EQ(bare.logic->GetCurrentGiftIndex(), c.giftIndex)
        << "round " << c.round << " of " << c.rounds << (c.won ? " won" : "");
    EXPECT_EQ(bare.logic->GetIsLastRoundInStageWon(), c.won && c.round >= c.rounds);
  }
}

// Right answers pay 15 times their one-based round, so a right second round alone pays 30. Exactly
// three right add 30; four or five right add 60 in place of that 30, as in 15 + 30 + 45 + 60 + 60
// = 210. With nothing right, or no rounds at all, the result is 5.
TEST(LogicManagerOutcomeQueryTest, BonusCoinsAddTheRightRoundsWithExtrasForThreeAndForFour) {
  struct Case {
    std::vector<bool> rounds;
    int coins;
  };
  const std::vector<Case> cases = {
      {{}, 5},
      {{false, false, false, false}, 5},
      {{true}, 15},
      {{false, true}, 30},
      {{true, true, false}, 45},
      {{true, true, true}, 15 + 30 + 45 + 30},
      {{true, true, true, true}, 210},
      {{true, false, true, false, true}, 15 + 45 + 75 + 30},
      {{true, true, true, true, true}, 15 + 30 + 45 + 60 + 75 + 60},
  };
  BareLogic bare;
  for (const Case& c : cases) {
    bare.logic->bonusRoundsCompleted = c.rounds;
    EXPECT_EQ(bare.logic->GetBonusCoinsAmountByCorrectAnswersCount(), c.coins)
        << ::testing::PrintToString(c.rounds);
  }
  // The argument is a zero-based round index: 0 is the first round and 3 the fourth.
  EXPECT_EQ(LogicManager::GetBonusCoinsRewardByRound(0), 15);
  EXPECT_EQ(LogicManager::GetBonusCoinsRewardByRound(3), 60);
}

// ---- The win.

TEST(LogicManagerWinTest, ALeagueWinPaysThePoolOnceAdvancesTheLeagueAndLiftsTheWinner) {
  MatchTestWorld world;
  // The world then answers for the player, so running time forward is enough to reach the end of
  // the stage.
  world.withPlayer = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  GameManager& profile = *GameManager::Instance();
  // Both values are taken before the stage is played, so the checks below measure what the win
  // added and do not depend on the starting profile.
  const int stageBefore = GameDatabase::Instance()->CurrentLeagueStage();
  const int coinsBefore = profile.GetCoins();
  ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }, 300));
  EXPECT_EQ(world.display->wins, 1);
  const int pool = logic.CurrentCoinsPool();
  EXPECT_GT(pool, 0);
  EXPECT_EQ(profile.GetCoins(), coinsBefore + pool);
  EXPECT_EQ(GameDatabase::Instance()->CurrentLeagueStage(), stageBefore + 1);
  // The comma after the number makes the match exact: a pool of 90 would not be found in a
  // credited 900.
  EXPECT_NE(world.lines.str().find("\"credited\":" + std::to_string(pool) + ","),
            std::string::npos);

  // The stage's gifts are made and handed over; the winner stands on its lifted door.
  EXPECT_FALSE(logic.giftRewardsStructs.empty());
  EXPECT_TRUE(world.display->Called("UpdateUIGiftRewardByListIndex:0"));
  EXPECT_TRUE(world.display->Called("RefreshRouletteGifts:" +
                                    std::to_string(logic.giftRewardsStructs.size())));
  EXPECT_EQ(world.ThePlayer().GameEndState(), GameEndStateTypes::Win);
  const int door = world.ThePlayer().ChosenAnswer();
  // The chosen answer can be -1, meaning none. It is then read as door 0, which also keeps the
  // index valid.
  const Animator* doorAnimator =
      logic.currentStage->answerDoors[static_cast<size_t>(std::max(door, 0))]->doorAnimator.Get();
  EXPECT_TRUE(doorAnimator->GetBool(AnswerDoorAnimations::kIsLift));

  // Nothing pays twice: not the rest of the ending, not a second OnWin.
  world.RunFor(3.0);
  logic.OnWin(door);
  world.RunFor(5.0);
  EXPECT_EQ(profile.GetCoins(), coinsBefore + pool);
  EXPECT_EQ(GameDatabase::Instance()->CurrentLeagueStage(), stageBefore + 1);
}

TEST(LogicManagerWinTest, ABonusWinPaysTheBonusCoinsAndNotThePool) {
  struct Case {
    double accuracy;
    int coins;
  };
  // The fixture's bonus level has two rounds: all right pays their 15 + 30, none right 5.
  for (const Case& c : {Case{1.0, 45}, Case{0.0, 5}}) {
    // A new world per case starts the profile at zero coins, so the total can be compared
    // directly. The case with nothing right tells the two sources apart: the pool is 0, yet 5
    // coins are paid. With all right both are 45, and a total of 45 shows that they are not added
    // together.
    MatchTestWorld world;
    world.withPlayer = true;
    world.accuracy = c.accuracy;
    world.StartStage(ModesTypes::BonusMode);
    LogicManager& logic = world.Logic();
    ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }, 300));
    EXPECT_EQ(world.display->wins, 1);
    EXPECT_EQ(logic.GetBonusCoinsAmountByCorrectAnswersCount(), c.coins);
    EXPECT_EQ(GameManager::Instance()->GetCoins(), c.coins) << c.accuracy;
    EXPECT_EQ(logic.CurrentCoinsPool(), c.accuracy > 0.5 ? 45 : 0);
  }
}

TEST(LogicManagerWinTest, ASurvivalWinWithCompetitorsStandingCheersAndCarriesThePool) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::SurvivalMode);
  LogicManager& logic = world.Logic();
  // Waiting for the open choice ensures the competitors are in play; the check after it guards the
  // premise that some are left.
  ASSERT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
  ASSERT_GT(world.Crowd().GetAIsLeftInGameCount(), 0);
  GameDatabase& database = *GameDatabase::Instance();
  const int survivalStage = database.currentSurvivalStage;
  // The pool is set by hand to a known amount. With competitors left it must go to the database
  // for the next stage, while the player's coins stay at 0.
  logic.SetCurrentCoinsPool(70);
  logic.OnWin(0);
  EXPECT_EQ(database.survivalModeCoinsPool, 70);
  EXPECT_EQ(database.currentSurvivalStage, survivalStage + 1);
  EXPECT_EQ(GameManager::Instance()->GetCoins(), 0);
  for (AI* ai : world.Crowd().ActiveAIs()) {
    EXPECT_EQ(ai->GameEndState(), GameEndStateTypes::Cheer);
  }
  // Three seconds later the stage-won panel leads on; the player cheers too.
  world.RunFor(2.9);
  EXPECT_FALSE(world.display->Called("SetCanvasGroupVisible:WinStagePanel"));
  // 2.9 s and then 3.1 s after the win: the panel must appear between the two.
  world.RunFor(0.2);
  EXPECT_TRUE(world.display->Called("SetCanvasGroupVisible:WinStagePanel"));
  EXPECT_EQ(world.ThePlayer().GameEndState(), GameEndStateTypes::Cheer);
  EXPECT_TRUE(world.display->SurvivalRunGoesOn());

  // The next stage of the run starts from the carried pool.
  world.ContinueStage(ModesTypes::SurvivalMode);
  world.Frame();
  // The manager is asked for again here instead of reusing the reference taken during the first
  // stage.
  EXPECT_EQ(world.Logic().CurrentCoinsPool(), 70);
}

TEST(LogicManagerWinTest, ASurvivalWinAloneWinsTheRunPaysThePoolAndLiftsTheWinner) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::SurvivalMode);
  // Set before frames run, so that no competitors are created; the check once the choice opens
  // confirms it.
  world.Crowd().amountOfEnemies = 0;
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
  ASSERT_EQ(world.Crowd().GetAIsLeftInGameCount(), 0);
  // Unlike the win with competitors left, this one ends the run: the 90 go to the player's coins
  // and the database pool stays at 0.
  logic.SetCurrentCoinsPool(90);
  logic.OnWin(-1);
  EXPECT_EQ(GameManager::Instance()->GetCoins(), 90);
  EXPECT_EQ(GameDatabase::Instance()->survivalModeCoinsPool, 0);
  EXPECT_EQ(world.ThePlayer().GameEndState(), GameEndStateTypes::Win);
  // A door of -1 lifts door 0; the round change comes 4 s in, the stage-won panel 1 s later.
  world.RunFor(1.05);
  const Animator* door0 = logic.currentStage->answerDoors[0]->doorAnimator.Get();
  EXPECT_TRUE(door0->GetBool(AnswerDoorAnimations::kIsLift));
  // Brings the time since the win to 4.05 s, just past the round change at 4 s. The last wait
  // reaches 5.1 s, just past the panel at 5 s.
  world.RunFor(3.0);
  EXPECT_TRUE(world.display->Called("RoundChangeSequence"));
  EXPECT_EQ(world.display->wins, 1);
  EXPECT_FALSE(world.display->SurvivalRunGoesOn());
  world.RunFor(1.05);
  EXPECT_TRUE(world.display->Called("SetCanvasGroupVisible:WinStagePanel"));
}

// ---- The loss.

TEST(LogicManagerLoseTest, APrematureLeagueLossMovesTheStageToTheEndThenLevelFailThenLosePanels) {
  MatchTestWorld world;
  // This publisher keeps an interstitial open until the test closes it, which makes the wait
  // before the lose screens visible.
  RecordingPublisher& publisher = world.UseRecordingPublisher();
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  // Taken as a copy because the loss reorders the list itself; a reference would compare the list
  // with itself.
  const std::vector<std::string> queueBefore = GameDatabase::Instance()->updatedLeagueAnswer1;
  ASSERT_TRUE(world.Answer(false));
  ASSERT_TRUE(world.RunUntil([&] { return world.ThePlayer().IsFell(); }, 30));
  EXPECT_FALSE(logic.GetCanRevive());
  const std::vector<std::string>& queueAfter = GameDatabase::Instance()->updatedLeagueAnswer1;
  // A different order at the same length: the stage's entries were moved within the queue, with
  // none dropped or added.
  EXPECT_NE(queueAfter, queueBefore);
  EXPECT_EQ(queueAfter.size(), queueBefore.size());
  EXPECT_EQ(world.ThePlayer().ChosenAnswer(), -1);
  // The display gets a zero-based round, so 0 is the first.
  EXPECT_TRUE(world.display->Called("OnRoundLost:0"));
  EXPECT_GE(GameManager::Instance()->losePrematureHighestRound,
            GameDatabase::Instance()->GetMissionID(1));

  // 1.5 s later the "levelFail" interstitial; the lose screens only once it is closed.
  world.RunFor(1.4);
  EXPECT_TRUE(publisher.interstitials.empty());
  // 1.55 s after the fall, against 1.4 s at the check before, so the interstitial must open in
  // between.
  world.RunFor(0.15);
  ASSERT_EQ(publisher.interstitials, std::vector<std::string>{"levelFail"});
  // Another second with the interstitial still open shows that the lose screens wait for its
  // closing and not for a timer.
  world.RunFor(1.0);
  EXPECT_FALSE(world.display->Called("LoseCanvasVisibilityDelay"));
  publisher.CloseInterstitials();
  EXPECT_TRUE(world.display->Called("LoseCanvasVisibilityDelay"));
  EXPECT_EQ(world.display->losses, 1);
  EXPECT_EQ(GameManager::Instance()->GetCoins(), 0);
}

TEST(LogicManagerLoseTest, ARevivableLossInTheLastRoundKeepsTheStageInPlace) {
  MatchTestWorld world;
  // Interstitials close themselves here, so the ending runs through to the lose screens without
  // help from the test.
  world.UseRecordingPublisher().closeInterstitialsAtOnce = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  world.Frame();
  while (logic.CurrentRoundID() < logic.roundsAmount) {
    // The round is remembered before answering, so the wait ends when the stage has moved on by
    // itself. The loop stops with the last round still unanswered.
    const int round = logic.CurrentRoundID();
    ASSERT_TRUE(world.Answer(true));
    ASSERT_TRUE(world.RunUntil([&] { return logic.CurrentRoundID() > round; }, 60));
  }
  const std::vector<std::string> queueBefore = GameDatabase::Instance()->updatedLeagueAnswer1;
  ASSERT_TRUE(world.Answer(false));
  ASSERT_TRUE(world.RunUntil([&] { return world.display->StageEnded(); }, 30));
  EXPECT_TRUE(logic.GetCanRevive());
  EXPECT_EQ(GameDatabase::Instance()->updatedLeagueAnswer1, queueBefore);
  EXPECT_EQ(world.display->losses, 1);
  EXPECT_TRUE(world.display->Called("OnRoundLost:" + std::to_string(logic.roundsAmount - 1)));
  // The open doors close 2.5 s after the lose screens.
  const int right = logic.GetCorrectAnswerByPhaseIndex(logic.CurrentRoundID() - 1);
  // Picks some door other than the right one: door 1 if the right one is 0, otherwise door 0. Only
  // wrong doors open, so the right one could not show the closing.
  const int wrong = right == 0 ? 1 : 0;
  const Animator* door =
      logic.currentStage->answerDoors[static_cast<size_t>(wrong)]->doorAnimator.Get();
  EXPECT_TRUE(door->GetBool(AnswerDoorAnimations::kIsOpen));
  world.RunFor(2.55);
  EXPECT_FALSE(door->GetBool(AnswerDoorAnimations::kIsOpen));
}

}  // namespace
}  // namespace qr::test

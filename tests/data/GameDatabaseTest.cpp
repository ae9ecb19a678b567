/*
 * Follows the round queue through play: a mode is started, stages are won or lost, leagues change
 * and a saved game is loaded again. Most tests first call SetCurrentModeType, which fills the
 * queue, then compare the queue's names and the manager's saved indexes, because the two must stay
 * in step for a restart to find the same order. The later tests cover crowd sizes, survival runs,
 * remote flags and mission numbers. Many set public fields of the database directly to reach a
 * state without playing up to it.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace qr::test {
namespace {

using L = Enums::LeagueTypes;

// The member order matters: the folder is made before the world that saves into it and removed
// after that world is gone. The two references point into the world, so they come last.
class GameDatabaseTest : public ::testing::Test {
 protected:
  TempDir dir;
  DataWorld world{MakeCatalogue(), dir.Path()};
  GameDatabase& db = world.Db();
  GameManager& gm = world.Gm();
};

// The end is exclusive, as in Names, so Range(0, 20) matches the indexes of a full newbie table.
std::vector<int> Range(int from, int to) {
  std::vector<int> values;
  for (int i = from; i < to; ++i)
    values.push_back(i);
  return values;
}

TEST_F(GameDatabaseTest, AFirstLaunchPlaysTheLeagueInTableOrderAndSavesTheIndexes) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  EXPECT_EQ(world.QueueNames(), Names("newbie", 0, 20));
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), Range(0, 20));
  // Reads the progress file itself, because the manager's list in memory would look right even if
  // nothing had been written.
  Result<SaveData> saved = gm.Files().Read(SaveFileStore::File::Progress);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved.Value().currentLeagueSavedIndexes, Range(0, 20));
  EXPECT_EQ(db.roundsAmount, 4);
  EXPECT_EQ(db.answersAmount, 3);
  // The crowd is drawn between the table's limits, 10 and 20 by default, and the maximum starts
  // equal to the drawn number.
  EXPECT_GE(db.leagueCurrentCompetitorsLeft, 10);
  EXPECT_LE(db.leagueCurrentCompetitorsLeft, 20);
  EXPECT_EQ(db.leagueMaxCompetitorsLeft, db.leagueCurrentCompetitorsLeft);
}

TEST_F(GameDatabaseTest, ALostStageSendsTheRoundsAlreadyShownToTheEndInOrder) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  db.RemoveHead(10);  // queue p10 .. p19, as ten pictures into the league
  // Three rounds count as shown, so p10, p11 and p12 are to move behind p19. The request must also
  // clear this counter, or a repeated one would move three more.
  db.currentLeaguePicturesToReplace = 3;
  db.LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes::LostStageToEndOfList);
  std::vector<std::string> expected = Names("newbie", 13, 20);
  for (const auto& name : Names("newbie", 10, 13))
    expected.push_back(name);
  EXPECT_EQ(world.QueueNames(), expected);
  EXPECT_EQ(db.currentLeaguePicturesToReplace, 0);
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(),
            (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 10, 11, 12}));
  // The answers travel with their pictures.
  EXPECT_EQ(db.updatedLeagueAnswer1.front(), "newbie-a13-1");
  EXPECT_EQ(db.updatedLeagueAnswer3.back(), "newbie-a12-3");
}

TEST_F(GameDatabaseTest, AStageResumedAfterItsLossWinsAwayOnlyItsOwnRounds) {
  using K = Enums::DatabaseUpdateMethodTypes;
  // A loss in round 2 (the move), repeated by the lose panel's skip after its countdown ran out
  // (moves nothing), then a paid skip resumes the stage and rounds 3 and 4 are won.
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_EQ(db.roundsAmount, 4);
  // Two started rounds make the loss move rounds 0 and 1 to the end, which is why the last saved
  // index is 1. The second request finds the counter cleared and leaves the order alone.
  db.CountStartedRound();
  db.CountStartedRound();
  db.LeagueDatabaseUpdateRequest(K::LostStageToEndOfList);
  db.LeagueDatabaseUpdateRequest(K::LostStageToEndOfList);
  EXPECT_EQ(gm.GetCurrentLeagueIndexes().back(), 1) << "the loss is saved at once";
  // Puts rounds 0 and 1 back at the head. Without this the head would be 2, 3, 4, 5, and winning
  // the stage would remove two rounds that belong to the next one.
  db.ReturnLostStageToHead();
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), Range(0, 20));
  db.CountStartedRound();
  db.CountStartedRound();
  // The win removes the stage's four rounds, 0 to 3, whichever side of the loss they were played
  // on.
  db.MoveToLeagueNextStage(0);
  EXPECT_EQ(world.QueueNames(), Names("newbie", 4, 20));
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), Range(4, 20));

  // A stage started again after a loss (a restart) keeps the loss's move: nothing to undo.
  db.CountStartedRound();
  db.LeagueDatabaseUpdateRequest(K::LostStageToEndOfList);
  // Starting a round after the loss settles the move, so the return that follows does nothing:
  // round 4 stays behind 19. The counter is 1 from this new round alone.
  db.CountStartedRound();
  db.ReturnLostStageToHead();
  std::vector<int> moved = Range(5, 20);
  moved.push_back(4);
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), moved);
  EXPECT_EQ(db.currentLeaguePicturesToReplace, 1);
}

// Only p18 and p19 are left while five rounds count as started. The move has to be limited to the
// two queued, and moving the whole queue to its own end keeps its order.
TEST_F(GameDatabaseTest, MoreStartedRoundsThanQueuedMovesTheWholeQueue) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  db.RemoveHead(18);
  db.currentLeaguePicturesToReplace = 5;
  db.MoveCurrentStageToLast();
  EXPECT_EQ(world.QueueNames(), Names("newbie", 18, 20));
}

TEST_F(GameDatabaseTest, WinningAStageRemovesItsRoundsAndMovesToTheNextStage) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  // Each win takes the four rounds of a stage from the head, so two wins leave rounds 8 to 19. The
  // current stage counts from 1 and the completed stages from 0, hence 3 and 2.
  db.MoveToLeagueNextStage(0);
  db.MoveToLeagueNextStage(0);
  EXPECT_EQ(db.CurrentLeagueStage(), 3);
  EXPECT_EQ(world.QueueNames(), Names("newbie", 8, 20));
  EXPECT_EQ(gm.GetCompletedStage(), 2);
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), Range(8, 20));
  EXPECT_EQ(db.currentLeaguePicturesToReplace, 0);
}

TEST_F(GameDatabaseTest, WinningTheLastStageAdvancesToTheNextLeagueInTableOrder) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  std::vector<int> levels;
  // Installed before the first win so that the list holds every reported level, including the one
  // for the league change.
  gm.levelUpReporter = [&](int level) { levels.push_back(level); };
  for (int stage = 0; stage < 5; ++stage)
    db.MoveToLeagueNextStage(0);
  EXPECT_EQ(db.CurrentLeagueType(), L::CompetentLeague);
  EXPECT_EQ(gm.LeagueIndex(), 2);
  EXPECT_EQ(db.CurrentLeagueStage(), 1);
  EXPECT_EQ(db.maxStagesInCurrentLeague, 3);
  EXPECT_EQ(gm.GetCompletedStage(), 0);
  EXPECT_EQ(world.QueueNames(), Names("competent", 0, 12));
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), Range(0, 12));
  // Completing the first league awards its trophy, the first collection item.
  EXPECT_EQ(gm.GetOwnedCollections(), (std::vector<bool>{true, false, false, false, false}));
  // Stages 1..4 report overall stage + 1; the league change reports completed stage 0 as is.
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5, 6}));

  // The competent league has three stages, so the third win leaves it and adds the second trophy
  // to the first.
  for (int stage = 0; stage < 3; ++stage)
    db.MoveToLeagueNextStage(0);
  EXPECT_EQ(db.CurrentLeagueType(), L::SkilledLeague);
  EXPECT_EQ(gm.GetOwnedCollections(), (std::vector<bool>{true, true, false, false, false}));
}

// Each finished league and the trophy it gives (-1: none, the shelf ends at the Master League).
// The same table drives the award when the league is won and the repair when a profile standing
// past that league is loaded with its trophies lost.
struct TrophyCase {
  L finished;
  int trophy;
};
// Listed in ladder order. The tests depend on that: one adds up the trophies row by row, the other
// asserts that each row is the league reached next.
constexpr TrophyCase kTrophies[] = {{L::NewbieLeague, 0},  {L::CompetentLeague, 1},
                                    {L::SkilledLeague, 2}, {L::ExpertLeague, 3},
                                    {L::MasterLeague, 4},  {L::GrandMasterLeague, -1}};

// Jumps to the last stage of a league and wins it. The league is set first because the number of
// its last stage is read from the current league, and the mode is started last so that the queue
// is built for that position.
void FinishLeague(GameDatabase& db, L league) {
  db.SetCurrentLeagueType(league);
  db.SetCurrentLeagueStage(db.maxStagesInCurrentLeague);
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  db.MoveToLeagueNextStage(0);
}

// The live world jumps straight to one league, so it earns only that league's trophy, while
// loading must restore the trophies of all leagues up to it. For SkilledLeague the live shelf has
// only index 2 and the loaded one has 0, 1 and 2. After GrandMasterLeague nothing new is won live,
// yet all five must be restored although the ladder has begun again.
TEST(TrophyTest, WinningALeagueAndLoadingAProfilePastItAgreeOnItsTrophy) {
  std::vector<bool> earnedSoFar(5, false);
  for (const TrophyCase& c : kTrophies) {
    SCOPED_TRACE(std::string(EnumName(c.finished)));
    if (c.trophy >= 0) earnedSoFar[static_cast<size_t>(c.trophy)] = true;
    TempDir dir;
    {
      // The inner block ends this world before the second one opens the same folder.
      DataWorld world(MakeCatalogue(), dir.Path());
      FinishLeague(world.Db(), c.finished);
      std::vector<bool> live(5, false);
      if (c.trophy >= 0) live[static_cast<size_t>(c.trophy)] = true;
      EXPECT_EQ(world.Gm().GetOwnedCollections(), live) << "won live";
      // The cosmetics file loses the collection; the progress file keeps the league reached.
      const SaveFileStore& files = world.Gm().Files();
      Result<SaveData> cosmetics = files.Read(SaveFileStore::File::Cosmetics);
      ASSERT_TRUE(cosmetics);
      // Only the collection is blanked in a copy of the saved data; everything else in the file is
      // written back as it was read.
      SaveData lost = cosmetics.Value();
      lost.characterOwnedCollections = std::vector<bool>(5, false);
      ASSERT_TRUE(files.Write(SaveFileStore::File::Cosmetics, lost));
    }
    DataWorld loaded(MakeCatalogue(), dir.Path());
    EXPECT_EQ(loaded.Gm().GetOwnedCollections(), earnedSoFar) << "loaded";
  }
}

TEST_F(GameDatabaseTest, AWholeLadderInOneSittingGivesEveryTrophyOnTheWay) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  for (const TrophyCase& c : kTrophies) {
    ASSERT_EQ(db.CurrentLeagueType(), c.finished);
    // Wins stages until the league changes, so the loop need not know how many there are. For the
    // last league it ends because the ladder goes back to the first.
    while (db.CurrentLeagueType() == c.finished)
      db.MoveToLeagueNextStage(0);
    if (c.trophy >= 0) {
      EXPECT_TRUE(gm.GetOwnedCollections()[static_cast<size_t>(c.trophy)]) << EnumName(c.finished);
    }
  }
  EXPECT_EQ(gm.GetOwnedCollections(), std::vector<bool>(5, true));
  EXPECT_EQ(gm.GetFinishedGameAmount(), 1);
}

TEST_F(GameDatabaseTest, CompletingTheLadderStartsAgainAndShiftsMissionIdsByAFullLadder) {
  db.SetCurrentLeagueType(L::GrandMasterLeague);
  // The grand master league has two stages here, so one win completes the ladder.
  db.SetCurrentLeagueStage(2);
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  const int before = db.GetMissionID(1);
  // Taken before the win, as the amount by which mission numbers must shift afterwards. Numbers of
  // the first pass stay below it, so the two passes cannot share one.
  const int ladder = db.GetMaxRoundCount();
  db.MoveToLeagueNextStage(0);
  EXPECT_EQ(db.CurrentLeagueType(), L::NewbieLeague);
  EXPECT_EQ(db.CurrentLeagueStage(), 1);
  EXPECT_EQ(gm.GetFinishedGameAmount(), 1);
  EXPECT_EQ(world.QueueNames(), Names("newbie", 0, 20));
  // Tutorial rounds 3 + newbie round 1, one ladder later.
  EXPECT_EQ(db.GetMissionID(1), 3 + 1 + ladder);
  EXPECT_LT(before, ladder);
}

TEST_F(GameDatabaseTest, RestoringSkipsSavedIndexesBeyondTheTableAndKeepsTheSavedList) {
  // The table has rounds 0 to 19, so 99 and -1 have no round. They are left out of the queue but
  // stay in the saved list, which must not be rewritten merely because it was restored.
  gm.UpdatePlayerCurrentLeagueIndexes({5, 99, 2, -1, 19});
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  EXPECT_EQ(world.QueueNames(), (std::vector<std::string>{"newbie-p5", "newbie-p2", "newbie-p19"}));
  EXPECT_EQ(gm.GetCurrentLeagueIndexes(), (std::vector<int>{5, 99, 2, -1, 19}));
}

TEST(GameDatabaseRestartTest, ARestartedGameResumesWithTheExactPictureOrder) {
  TempDir dir;
  std::vector<std::string> order;
  {
    DataWorld world(MakeCatalogue(), dir.Path());
    world.Db().SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
    world.Db().MoveToLeagueNextStage(0);
    world.Db().currentLeaguePicturesToReplace = 2;
    // After the win the queue is 4 to 19; moving two rounds makes it 6 to 19 followed by 4 and 5,
    // an order that could not come from a fresh build.
    world.Db().MoveCurrentStageToLast();
    order = world.QueueNames();
  }
  DataWorld restarted(MakeCatalogue(), dir.Path());
  // No mode is started in the second world: the stage and the queue must already be restored when
  // it has been constructed.
  EXPECT_EQ(restarted.Db().CurrentLeagueStage(), 2);
  // The new catalogue has new materials of the same names, found again by index.
  EXPECT_EQ(restarted.QueueNames(), order);
}

// A league table may hold more rounds than its stages play (the spare trivia of a level): the
// queue keeps them, a lost stage brings them forward, and the saved order finds them again.
TEST(GameDatabaseLongTableTest, RoundsPastTheStagesComeForwardAfterALossAndSurviveARestart) {
  TempDir dir;
  ContentCatalogue content = MakeCatalogue();
  content.leagues1[1] = MakeTable("newbie", 12, {4, 4});  // 8 rounds played, 4 past the stages
  {
    DataWorld world(content, dir.Path());
    GameDatabase& db = world.Db();
    db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
    EXPECT_EQ(world.QueueNames(), Names("newbie", 0, 12));
    EXPECT_EQ(world.Gm().GetCurrentLeagueIndexes(), Range(0, 12));
    // Leaves rounds 4 to 11. Losing the last stage then moves 4 to 7 to the end, so the spare
    // rounds 8 to 11 become the next ones played.
    db.MoveToLeagueNextStage(0);
    db.currentLeaguePicturesToReplace = 4;  // the whole last stage shown, then lost
    db.MoveCurrentStageToLast();
    std::vector<std::string> expected = Names("newbie", 8, 12);
    for (const auto& name : Names("newbie", 4, 8))
      expected.push_back(name);
    EXPECT_EQ(world.QueueNames(), expected);
    EXPECT_EQ(world.Gm().GetCurrentLeagueIndexes(), (std::vector<int>{8, 9, 10, 11, 4, 5, 6, 7}));
  }
  DataWorld restarted(content, dir.Path());
  GameDatabase& db = restarted.Db();
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  EXPECT_EQ(db.CurrentLeagueStage(), 2);
  EXPECT_EQ(db.roundsAmount, 4);
  EXPECT_EQ(restarted.QueueNames()[0], "newbie-p8");
  // Winning the last stage with rounds still queued moves on to the next league as usual.
  db.MoveToLeagueNextStage(0);
  EXPECT_EQ(db.CurrentLeagueType(), L::CompetentLeague);
  // Four newbie rounds were still queued at the win; none of them may remain in front of the new
  // league's rounds.
  EXPECT_EQ(restarted.QueueNames(), Names("competent", 0, 12));
}

TEST_F(GameDatabaseTest, ShufflingTheCurrentStageLeavesTheLaterStagesInPlace) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  db.LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes::RandomizeCurrentStage);
  auto names = world.QueueNames();
  std::vector<std::string> head(names.begin(), names.begin() + 4);
  // Sorting removes the shuffled order, so this checks that the first stage still has its own four
  // rounds, not that their order changed.
  std::sort(head.begin(), head.end());
  EXPECT_EQ(head, Names("newbie", 0, 4));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()), Names("newbie", 4, 20));
}

TEST_F(GameDatabaseTest, RandomBuildsReachEveryOrderOfASmallTable) {
  db.SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes::WorldPlaces);
  std::set<std::vector<std::string>> orders;
  // With 120 possible heads, 2000 builds give each about 17 chances to appear. The full order has
  // 720 possibilities, less than three builds for each, so only the first three names are
  // compared.
  for (int i = 0; i < 2000; ++i) {
    db.ResetAndRandomizeSurvivalDatabase();
    ASSERT_EQ(db.QueueLength(), 6);
    auto names = world.QueueNames();
    orders.insert(std::vector<std::string>(names.begin(), names.begin() + 3));
  }
  EXPECT_EQ(orders.size(), 120u);  // 6 * 5 * 4 ordered heads
}

// The crowd follows t = round / (roundsAmount - 2), and the AIs and the player are added to what
// is left. With 5 in the crowd at t = 0.5 the result is 1 + 2 + 1 = 4. In a stage of two rounds
// the divisor would be 0, and the expected 3 is just the two AIs and the player.
struct LeagueCountCase {
  int roundsAmount, current, round, ais, expected;
};

TEST_F(GameDatabaseTest, TheLeagueCrowdThinsLinearlyAndRoundsHalfToEven) {
  const LeagueCountCase cases[] = {
      {6, 40, 1, 3, 34},  // 3 + round(40 - 0.25 * 40) + 1
      {6, 40, 5, 3, 4},   // past roundsAmount - 2: only the AIs and the player
      {6, 40, 4, 3, 4},   // t = 1: the crowd is gone
      {6, 5, 2, 1, 4},    // round(2.5) = 2
      {6, 7, 2, 1, 6},    // round(3.5) = 4
      {2, 30, 0, 2, 3},   // a two-round stage: no crowd at all
  };
  for (const auto& c : cases) {
    // The fields are set directly, so each case is independent of the count left by the one
    // before.
    db.roundsAmount = c.roundsAmount;
    db.leagueCurrentCompetitorsLeft = c.current;
    db.UpdateLeagueCompetitorsCount(c.round, c.ais);
    EXPECT_EQ(db.leagueCurrentCompetitorsLeft, c.expected)
        << "rounds " << c.roundsAmount << ", c " << c.current << ", round " << c.round;
    EXPECT_EQ(db.leaguePreviouslyCompetitorsLeft, c.current);
  }
}

TEST_F(GameDatabaseTest, TheSurvivalCrowdFallsWithinTheDocumentedBounds) {
  // Both start beyond the opposite end, so the first draw replaces them.
  int low = 1 << 30;
  int high = 0;
  for (int i = 0; i < 2000; ++i) {
    db.survivalCurrentCompetitorsLeft = 10000;
    db.UpdateSurvivalCompetitorsCount(6, 0);
    low = std::min(low, db.survivalCurrentCompetitorsLeft);
    high = std::max(high, db.survivalCurrentCompetitorsLeft);
  }
  // With 6 standing, 9994 others make q = 9994 / 14 = 713. The limits are 10000 - 9 * 713 = 3583
  // and 10000 - 5 * 713 = 6435.
  EXPECT_GE(low, 3583);
  EXPECT_LE(high, 6435);
  // A factor of 8 would still leave 4296 and a factor of 6 only 5722, so these two checks need
  // draws close to 9 and to 5.
  EXPECT_LT(low, 3900);  // the whole range is used, not one end
  EXPECT_GT(high, 6100);
  EXPECT_EQ(db.survivalPreviouslyCompetitorsLeft, 10000);

  // The second argument is larger than the whole crowd, and the result must stop at 0 instead of
  // going negative.
  db.survivalCurrentCompetitorsLeft = 12;
  db.UpdateSurvivalCompetitorsCount(1, 20);
  EXPECT_EQ(db.survivalCurrentCompetitorsLeft, 0);
  // Here 14 - 3 = 11 others give q = 11 / 14 = 0 in whole numbers, so nobody drops out whatever
  // factor is drawn.
  db.survivalCurrentCompetitorsLeft = 14;
  db.UpdateSurvivalCompetitorsCount(3, 0);
  EXPECT_EQ(db.survivalCurrentCompetitorsLeft, 14);
  db.survivalCurrentCompetitorsLeft = 100;  // x = 97, q = 6, r in [10, 12]
  db.UpdateSurvivalCompetitorsCount(3, 0);
  // The bounds are 97 - 12 * 6 + 3 = 28 and 97 - 10 * 6 + 3 = 40.
  EXPECT_GE(db.survivalCurrentCompetitorsLeft, 28);
  EXPECT_LE(db.survivalCurrentCompetitorsLeft, 40);
}

TEST_F(GameDatabaseTest, TheFirstSurvivalRoundIsGentleWhateverTheDrawnCrowd) {
  for (const int n : {5000, 7000, 9999, 10000}) {
    SCOPED_TRACE(n);
    // x = n - 6 contestants not standing, q = x / 14; r in [5, 9] keeps x - r q + 6.
    const int q = (n - 6) / 14;
    for (int i = 0; i < 200; ++i) {
      // The maximum and the current count are both set to n, as at the start of a run. After the
      // first call the current count is below the maximum, and the harder factors are expected.
      db.survivalMaxCompetitorsLeft = n;
      db.survivalCurrentCompetitorsLeft = n;
      db.UpdateSurvivalCompetitorsCount(6, 0);
      const int first = db.survivalCurrentCompetitorsLeft;
      // For n = 5000, q = 4994 / 14 = 356, so between 1796 and 3220 must be left.
      ASSERT_GE(first, n - 9 * q);
      ASSERT_LE(first, n - 5 * q);
      // The next round of the same crowd thins it hard: r in [10, 12].
      const int q2 = (first - 6) / 14;
      // The step is worked out again from the smaller crowd; the first one would give bounds that
      // are far too wide.
      db.UpdateSurvivalCompetitorsCount(6, 0);
      ASSERT_GE(db.survivalCurrentCompetitorsLeft, first - 12 * q2);
      ASSERT_LE(db.survivalCurrentCompetitorsLeft, first - 10 * q2);
    }
  }
  // Through the mode's own draw (5000 to 10000 in the shipped table, 10000 here) as well.
  db.SetCurrentModeType(Enums::ModesTypes::SurvivalMode);
  // Read after the mode has started and before the update, because the bound depends on the crowd
  // that was actually drawn.
  const int drawn = db.survivalCurrentCompetitorsLeft;
  db.UpdateSurvivalCompetitorsCount(6, 0);
  EXPECT_GE(db.survivalCurrentCompetitorsLeft, drawn - 9 * ((drawn - 6) / 14));
}

TEST_F(GameDatabaseTest, ANewSurvivalRunStartsWithAnEmptyCoinPool) {
  db.SetCurrentModeType(Enums::ModesTypes::SurvivalMode);
  db.survivalModeCoinsPool = 340;  // banked by a run that was then lost
  // The second start must clear the pool, or the next win would also pay out the coins of the lost
  // run.
  db.SetCurrentModeType(Enums::ModesTypes::SurvivalMode);
  EXPECT_EQ(db.survivalModeCoinsPool, 0);
}

TEST_F(GameDatabaseTest, TheTutorialStartsWithThePlayerAloneAfterAnOpponentJoinedBefore) {
  // There are two ways to begin again, a reset of the mode variables and a new mode start, and
  // both must bring all three counts back to 1.
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "restart" : "mode start");
    db.SetCurrentModeType(Enums::ModesTypes::TutorialMode);
    // Round 3 of the last tutorial brought the opponent.
    db.tutorialMaxCompetitorsLeft = 2;
    db.tutorialPreviouslyCompetitorsLeft = 2;
    db.tutorialCurrentCompetitorsLeft = 2;
    if (restarted) {
      db.ResetModesVariables();
    } else {
      db.SetCurrentModeType(Enums::ModesTypes::TutorialMode);
    }
    EXPECT_EQ(db.tutorialMaxCompetitorsLeft, 1);
    EXPECT_EQ(db.tutorialPreviouslyCompetitorsLeft, 1);
    EXPECT_EQ(db.tutorialCurrentCompetitorsLeft, 1);
  }
}

// Starts each test in a six-round survival run with 70 coins banked.
class SurvivalRunTest : public GameDatabaseTest {
 protected:
  void SetUp() override {
    db.SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes::WorldPlaces);
    db.SetCurrentModeType(Enums::ModesTypes::SurvivalMode);
    // Set after the mode has started, because starting a run empties the pool.
    db.survivalModeCoinsPool = 70;
  }
};

TEST_F(SurvivalRunTest, AnsweringEveryPictureWinsTheRunAndPaysThePool) {
  // Nine contestants remain each time, so the run can only end by using up its six rounds: five
  // calls return false and the sixth wins.
  for (int round = 0; round < 5; ++round)
    ASSERT_FALSE(db.AdvanceInSurvivalModeWithWinningCheck(9));
  EXPECT_EQ(db.currentSurvivalStage, 6);
  EXPECT_TRUE(db.AdvanceInSurvivalModeWithWinningCheck(9));
  EXPECT_EQ(gm.GetCoins(), 70);
  EXPECT_EQ(db.survivalModeCoinsPool, 0);
  // A win leaves a crowd of one, the player, and resets the stage and the pool for the next run.
  EXPECT_EQ(db.survivalCurrentCompetitorsLeft, 1);
  EXPECT_EQ(db.currentSurvivalStage, 1);
  EXPECT_EQ(gm.GetOwnedCollections(), std::vector<bool>(5, false));
}

TEST_F(SurvivalRunTest, BeingTheLastOneStandingWinsTheRun) {
  // The argument is the number still standing, the player included, so 1 wins at once even though
  // five rounds are queued.
  EXPECT_TRUE(db.AdvanceInSurvivalModeWithWinningCheck(1));
  EXPECT_EQ(gm.GetCoins(), 70);
  EXPECT_EQ(db.QueueLength(), 5);
}

TEST_F(SurvivalRunTest, NobodyLeftEndsTheRunWithoutPay) {
  // False is returned here as well as for a run that goes on, so the result alone does not tell a
  // caller that the run is over. The crowd of 0 does.
  EXPECT_FALSE(db.AdvanceInSurvivalModeWithWinningCheck(0));
  EXPECT_EQ(gm.GetCoins(), 0);
  EXPECT_EQ(db.survivalModeCoinsPool, 0);
  EXPECT_EQ(db.survivalCurrentCompetitorsLeft, 0);
  EXPECT_EQ(db.currentSurvivalStage, 1);
}

TEST_F(SurvivalRunTest, ACrowdStillStandingGoesOn) {
  db.survivalCurrentCompetitorsLeft = 400;
  EXPECT_FALSE(db.AdvanceInSurvivalModeWithWinningCheck(5));
  // The stage moves on, the coins stay banked and the crowd before the round is kept as the
  // previous count.
  EXPECT_EQ(db.currentSurvivalStage, 2);
  EXPECT_EQ(db.survivalModeCoinsPool, 70);
  EXPECT_EQ(db.survivalPreviouslyCompetitorsLeft, 400);
}

TEST(GameDatabaseFlagsTest, SidesRevealTurnsEveryRevealIntoASideSweep) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path(), GameDatabase::RemoteFlags{.sidesReveal = true});
  GameDatabase& db = world.Db();
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  std::set<Enums::RevealTypes> seen;
  // The league is queued in table order, so an odd queue position is an odd round of the table,
  // whose reveal MakeTable set to None.
  for (int i = 0; i < db.QueueLength(); ++i) {
    const auto reveal = db.updatedLeagueRevealTypes[static_cast<size_t>(i)];
    if (i % 2 == 1) {
      EXPECT_EQ(reveal, Enums::RevealTypes::None);  // None stays None
    } else {
      // Reveals that were Painted must become one of the types numbered 3 to 6.
      EXPECT_GE(ToInt(reveal), 3);
      EXPECT_LE(ToInt(reveal), 6);
      seen.insert(reveal);
    }
  }
  // More than one type has to appear, which shows that the side is chosen per round and not once
  // for the queue.
  EXPECT_GT(seen.size(), 1u);
}

// Both flags are on at once, so the second variant must take precedence over the third. The stage
// total stays at 5 + 3 + 8 = 16, which leaves out league 0.
TEST(GameDatabaseFlagsTest, VariantTwoWinsOverThreeAndNoneGivesTheNoneTable) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path(),
                  GameDatabase::RemoteFlags{.triviaOnTwo = true, .triviaOnThree = true});
  GameDatabase& db = world.Db();
  EXPECT_TRUE(db.GetLeagueStructByEnum(L::SkilledLeague)
                  .zoomInMaterials.SharesWith(db.skilledLeague2.zoomInMaterials));
  EXPECT_TRUE(
      db.GetLeagueStructByEnum(L::None).zoomInMaterials.SharesWith(db.noneLeague2.zoomInMaterials));
  // Counting ignores the variants.
  EXPECT_EQ(db.GetModeMaxStagesCount(), 5 + 3 + 4 * 2);
}

TEST_F(GameDatabaseTest, PictureIdsAreTheIndexOfTheSameMaterial) {
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  const auto& table = db.currentActiveTriviaStruct;
  EXPECT_EQ(db.GetPictureID(table.zoomOutMaterials[7]), 7);
  // Found by identity within the active table: a material of another table gives -1, and so does a
  // new one that merely has the right name.
  EXPECT_EQ(db.GetPictureID(db.compotentLeague.zoomOutMaterials[0]), -1);
  EXPECT_EQ(db.GetPictureID(std::make_shared<Material>("Picture", "newbie-p7-full")), -1);
}

TEST_F(GameDatabaseTest, MissionIdsAndStatisticsFollowTheMode) {
  db.SetCurrentModeType(Enums::ModesTypes::TutorialMode);
  // In the tutorial the mission number is simply the round number.
  EXPECT_EQ(db.GetMissionID(2), 2);
  db.SetCurrentModeType(Enums::ModesTypes::BonusMode);
  // A bonus game has one number for all its rounds, placed directly after the ladder's last.
  EXPECT_EQ(db.GetMissionID(1), db.GetMissionID(4));
  EXPECT_EQ(db.GetMissionID(1), db.GetMaxRoundCount() + 1);
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  // The figure falls from 100 by the share of stages already passed, which is 0 at the first
  // stage.
  EXPECT_EQ(db.GetPlayersStatisticsByLeagueStage(), 100);  // overall stage 1
  db.SetCurrentLeagueType(L::CompetentLeague);
  db.SetCurrentLeagueStage(2);
  // Five newbie stages and the second competent one make 7, so six of the 16 stages have been
  // passed.
  EXPECT_EQ(db.GetUntilCurrentLeagueStageCount(), 7);
  // 100 - round(6 / 16 * 100) = 100 - round(37.5) = 100 - 38
  EXPECT_EQ(db.GetPlayersStatisticsByLeagueStage(), 62);
  // The 20 newbie rounds, the 4 of the first competent stage and round 3 of the current one make
  // 27.
  EXPECT_EQ(db.GetCurrentLeagueRoundsCount(3), 20 + 4 + 3);
  EXPECT_EQ(db.GetCurrentLeagueTypeStringByMode(), "CompetentLeague");
  EXPECT_FALSE(db.GetIsGiftTurn());
}

}  // namespace
}  // namespace qr::test

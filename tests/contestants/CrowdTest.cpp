/*
 * Plays the competitor crowd through whole match steps in a ContestantWorld: creation, choosing
 * answers, running to the balls, falling, refilling and end poses. The tests set rules on the
 * match controller or the database, start one of the manager's sequences and run frames until its
 * timed waits are over. What they check is the state left in the manager's list, the controller
 * and the recorded cues. Tests that need exact flags or answers place competitors with
 * MakeCompetitor instead of creating a crowd.
 */
#include <set>

#include <gtest/gtest.h>

#include "ContestantWorld.h"
#include "contestants/CharacterModels.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace qr {
namespace {

int OccupiedSpots(const test::ContestantWorld& world) {
  int occupied = 0;
  for (const AISpot* spot : world.spots)
    occupied += spot->currentAIOccupying ? 1 : 0;
  return occupied;
}

void CreateCrowd(test::ContestantWorld& world) {
  world.manager->StartSequence(world.manager->CreateAIs());
  // Fourteen waits of at most 0.2 seconds take 2.8 seconds, so four seconds cover a full crowd. By
  // then the competitors have also chosen for round 1.
  world.RunSeconds(4.0f);
}

TEST(Crowd, ACountOfFifteenWithTwentySpotsCreatesFourteenOneByOne) {
  test::ContestantWorld world;
  world.manager->StartSequence(world.manager->CreateAIs());
  EXPECT_TRUE(world.manager->aiList.empty()) << "the first waits 0.15 to 0.2 seconds";
  world.RunSeconds(1.0f);
  const size_t afterOneSecond = world.manager->aiList.size();
  // Waits of 0.15 to 0.2 seconds give five or six arrivals in a second; the bounds leave one
  // either way for frame rounding.
  EXPECT_GE(afterOneSecond, 4u);
  EXPECT_LE(afterOneSecond, 7u);
  world.RunSeconds(3.0f);
  EXPECT_EQ(world.manager->aiList.size(), 14u);
  EXPECT_EQ(OccupiedSpots(world), 14);
  EXPECT_TRUE(world.logic->isLoadingPlayersFinished);
  EXPECT_TRUE(world.logic->IsPlayerCanChooseState());
  EXPECT_EQ(std::count(world.cues->sounds.begin(), world.cues->sounds.end(),
                       Enums::SoundType::CompetitorsEnter),
            14);
}

TEST(Crowd, TheCrowdIsCappedByTheMostActiveAndANoCrowdStageStillOpensTheRound) {
  struct Case {
    int count;
    int spots;
    size_t expected;
  };
  // 40 would call for 39 competitors, but at most 14 are active at once. The last two rows create
  // nobody, and the round must still open or the player could never choose.
  for (const Case c : {Case{40, 30, 14u}, Case{5, 20, 4u}, Case{1, 20, 0u}, Case{15, 0, 0u}}) {
    SCOPED_TRACE(testing::Message() << c.count << " with " << c.spots << " spots");
    test::ContestantWorld world(1, c.spots);
    world.database->leagueCurrentCompetitorsLeft = c.count;
    CreateCrowd(world);
    EXPECT_EQ(world.manager->aiList.size(), c.expected);
    EXPECT_TRUE(world.logic->isLoadingPlayersFinished);
    EXPECT_TRUE(world.logic->IsPlayerCanChooseState());
    EXPECT_TRUE(world.manager->GetIsAllAIsHasAnAnswerChosen());
  }
}

TEST(Crowd, OnNewbieStageOneEveryCompetitorWearsAFirstModelAndTheFirstColour) {
  // Reads the colour from the emission of the model's "Body" part, where it is expected at 0.7 of
  // the listed colour.
  const auto bodyEmission = [](const AI& ai) {
    const auto* body =
        ai.Model()->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
    return body->Materials().front().GetColor("_EmissionColor");
  };
  {
    test::ContestantWorld newbie;
    CreateCrowd(newbie);
    const auto& names = CharacterModels::TemplateNames();
    for (const Ref<AI>& ai : newbie.manager->aiList) {
      ASSERT_TRUE(ai);
      const std::string& model = ai->Model()->Name();
      EXPECT_TRUE(model == names[0] || model == names[1]) << model;
      EXPECT_EQ(bodyEmission(*ai), newbie.manager->colorsList[0] * 0.7f);
    }
  }
  // Only one world at a time: the match controller and the database are single instances.
  test::ContestantWorld later;
  // Stage 2 lifts the newbie limit, so more than the first two models must show up in the crowd.
  later.database->SetCurrentLeagueStage(2);
  CreateCrowd(later);
  std::set<std::string> models;
  for (const Ref<AI>& ai : later.manager->aiList)
    models.insert(ai->Model()->Name());
  EXPECT_GT(models.size(), 2u);
}

TEST(Crowd, CompetitorsGetShortNamesAndOneKeepsToTheEndWhenTheRuleSaysSo) {
  test::ContestantWorld world;
  world.logic->isOneAIKeepToTheEnd = true;
  CreateCrowd(world);
  int keepers = 0;
  for (const Ref<AI>& ai : world.manager->aiList) {
    keepers += ai->willKeepToTheEnd ? 1 : 0;
    // size() counts bytes, which equals characters here because the world's names are plain ASCII.
    EXPECT_LE(ai->aiName.size(), 7u);
    EXPECT_FALSE(ai->aiName.empty());
  }
  EXPECT_EQ(keepers, 1);
}

TEST(Crowd, TheKeepToTheEndCompetitorIsRightUntilTheLastRoundWhereEveryoneIsWrong) {
  test::ContestantWorld world;
  world.logic->isOneAIKeepToTheEnd = true;
  world.logic->isAILoseAtLastRound = true;
  CreateCrowd(world);
  const AI* keeper = nullptr;
  for (const Ref<AI>& ai : world.manager->aiList) {
    if (ai->willKeepToTheEnd) keeper = ai.Get();
  }
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->ChosenAnswer(), 1) << "round 1";

  // The last round: the competitors choose after the player, all among the wrong answers.
  world.manager->ActiveAIsToStartLocation();
  world.RunFrames(2);
  // The player's answer is set before the sequence starts, because competitors may choose
  // according to it.
  world.player->SetChosenAnswer(1);
  // Phase 4 equals roundsAmount, which makes this the last round; 1 is the right answer and {0, 2}
  // the wrong ones. No frames run afterwards, so the check below also shows that the choice is
  // made as soon as the sequence starts.
  world.manager->StartSequence(
      world.manager->MakeAIChooseAnswerAndGoToTarget(4, 1, {0, 2}, 0, true));
  for (const AI* ai : world.manager->ActiveAIs())
    EXPECT_NE(ai->ChosenAnswer(), 1);
}

TEST(Crowd, GoingToTheOppositeAnswerLeavesThePlayersCorrectAnswerAlone) {
  test::ContestantWorld world;
  world.logic->isAIGoesToOppositeAnswer = true;
  CreateCrowd(world);
  world.manager->ActiveAIsToStartLocation();
  world.RunFrames(2);
  world.player->SetChosenAnswer(1);
  world.manager->StartSequence(
      world.manager->MakeAIChooseAnswerAndGoToTarget(2, 1, {0, 2}, 0, true));
  // The counts are indexed by answer. The player stands on 1, so all 14 competitors must be split
  // between 0 and 2.
  const std::vector<int> counts = world.manager->GetAIsChosenAnswers();
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[0] + counts[2], 14);
}

TEST(Crowd, CompetitorsRunOneSecondPlusTheExtraDelayPlusUpToOneSecondAfterChoosing) {
  {
    test::ContestantWorld world;
    AI& ai = world.MakeCompetitor(0);
    world.manager->StartSequence(
        world.manager->MakeAIChooseAnswerAndGoToTarget(2, 1, {0, 2}, 2, false));
    EXPECT_GE(ai.ChosenAnswer(), 0);
    // With an extra delay of 2 the run starts between 1 + 2 = 3 and 4 seconds after choosing: 2.95
    // seconds is just too early, and 4.15 in total is past the latest start.
    world.RunSeconds(2.95f);
    EXPECT_FALSE(ai.HasTargetLocation());
    world.RunSeconds(1.2f);
    EXPECT_TRUE(ai.HasTargetLocation());
    EXPECT_FALSE(ai.isInStartPosition);
  }

  // The continue button cuts the extra delay short.
  test::ContestantWorld hurried;
  AI& quick = hurried.MakeCompetitor(0);
  hurried.manager->StartSequence(
      hurried.manager->MakeAIChooseAnswerAndGoToTarget(2, 1, {0, 2}, 2, false));
  hurried.manager->isRemoveAdditionalDelayWhenAISearchForTarget = true;
  // Without the extra delay the latest start is 1 + 1 = 2 seconds. The flag must also be cleared
  // by then, or it would shorten the next round's delay too.
  hurried.RunSeconds(2.2f);
  EXPECT_TRUE(quick.HasTargetLocation());
  EXPECT_FALSE(hurried.manager->isRemoveAdditionalDelayWhenAISearchForTarget);
}

TEST(Crowd, TheFallingCheckPaysTenCoinsAFallenCompetitorTimesTheMultiplierInARevealRound) {
  struct Case {
    bool sidesReveal;
    int multiplier;
    int pool;
  };
  // Three competitors fall, so the base is 3 * 10 = 30. The multiplier counts only when
  // sidesReveal is set: 30 * 3 = 90 and 30 * 2 = 60.
  for (const Case c : {Case{false, 3, 30}, Case{true, 3, 90}, Case{true, 2, 60}}) {
    SCOPED_TRACE(c.pool);
    test::ContestantWorld world;
    world.logic->isSidesReveal = c.sidesReveal;
    world.logic->levels.resize(4);
    world.logic->levels[0].revealType = Enums::RevealTypes::LeftToRight;
    // The special timer's first third pays triple, its second double.
    world.stageManager->SetCurrentTimerStateIndex(c.multiplier == 3 ? 1 : 2);
    // Starting from 5 shows that the payment is added to the pool and does not replace it.
    world.logic->SetCurrentCoinsPool(5);
    // The right answer is 1, so the first three competitors are wrong and the last two stay
    // standing.
    for (int i = 0; i < 5; ++i)
      world.MakeCompetitor(i).SetChosenAnswer(i < 3 ? 0 : 1);
    EXPECT_FALSE(world.manager->LoopListForAIsAboutToFall(0)) << "two chose correctly";
    EXPECT_EQ(world.logic->CurrentCoinsPool(), 5 + c.pool);
    // The last round's count stays at the base of 30 even when the pool receives the multiplied
    // sum.
    EXPECT_EQ(world.logic->LastRoundCoinsCount(), 30);
    EXPECT_EQ(world.cues->coinFlights.size(), 3u);
    EXPECT_EQ(world.manager->GetAIsLeftInGameCount(), 2);
    EXPECT_EQ(world.manager->GetAIsRemovedFromGameCount(), 3);
  }
}

TEST(Crowd, TheFallingCheckIsTrueWhenNobodyStandingChoseCorrectly) {
  test::ContestantWorld world;
  EXPECT_TRUE(world.manager->LoopListForAIsAboutToFall(0)) << "no competitors";
  // The only competitor is wrong, so nobody is left standing and the round still pays 10 for the
  // fall.
  world.MakeCompetitor(0).SetChosenAnswer(2);
  EXPECT_TRUE(world.manager->LoopListForAIsAboutToFall(0));
  EXPECT_EQ(world.logic->LastRoundCoinsCount(), 10);
}

TEST(Crowd, ARefillPutsNewcomersInEmptyOrFallenEntriesAndAppendsTheRest) {
  test::ContestantWorld world;
  // A count of 6 includes the player, so five competitors are created.
  world.database->leagueCurrentCompetitorsLeft = 6;
  CreateCrowd(world);
  ASSERT_EQ(world.manager->aiList.size(), 5u);
  // Entries 1 and 3 fall; 1 is removed 4 seconds later, 3 falls just before the refill.
  world.manager->aiList[1]->Fall();
  // Just past the four seconds, so entry 1 is already empty while entry 3 will still hold its
  // fallen competitor at the refill.
  world.RunSeconds(4.2f);
  world.manager->aiList[3]->Fall();
  // Kept so that the check below can tell a newcomer in entry 3 from the competitor who fell
  // there.
  const Ref<AI> fallen = world.manager->aiList[3];
  world.database->leagueCurrentCompetitorsLeft = 9;  // 8 competitors wanted, 3 standing
  world.manager->StartSequence(world.manager->RecreateMissingAIsByCompetitorsLeft());
  world.RunSeconds(2.0f);
  // Five newcomers join the three standing: two reuse entries 1 and 3, and three are appended to
  // the five entries.
  ASSERT_EQ(world.manager->aiList.size(), 8u);
  EXPECT_EQ(world.manager->GetAIsLeftInGameCount(), 8);
  EXPECT_TRUE(world.manager->aiList[1]);
  EXPECT_NE(world.manager->aiList[3], fallen);
  // The waiting announcement must have been shown at some point and be hidden again at the end.
  EXPECT_EQ(world.cues->announcements.back(), false);
  EXPECT_NE(std::find(world.cues->announcements.begin(), world.cues->announcements.end(), true),
            world.cues->announcements.end());
}

TEST(Crowd, EndOfStagePosesGoToStandingCompetitorsOnly) {
  test::ContestantWorld world;
  AI& standing = world.MakeCompetitor(0);
  AI& fallen = world.MakeCompetitor(1);
  fallen.Fall();
  world.manager->LoopListForAIsCheeringGame();
  EXPECT_EQ(standing.GameEndState(), Enums::GameEndStateTypes::Cheer);
  EXPECT_EQ(fallen.GameEndState(), Enums::GameEndStateTypes::None);
  EXPECT_TRUE(standing.animations->anim->GetBool("IsCheering"));
  EXPECT_EQ(world.manager->GetColorByColorIndex(1), world.manager->colorsList[1]);
  // An index beyond the list falls back to the first colour.
  EXPECT_EQ(world.manager->GetColorByColorIndex(99), world.manager->colorsList[0]);
}

}  // namespace
}  // namespace qr

/*
 * Checks which answers AnswerChoice::Choose can give under each rule. Picks gathers the distinct
 * results of many draws into a set, and the tests compare that set with the exact one expected, so
 * both a forbidden answer and one that never turns up fail. What varies is the rules, the
 * keep-to-the-end mark and the player's answer.
 */
#include <set>

#include <gtest/gtest.h>

#include "contestants/AnswerChoice.h"
#include "engine/core/Random.h"

namespace qr {
namespace {

// Which answers a competitor picks over many draws.
std::set<int> Picks(const AnswerChoiceRules& rules, const AnswerChoiceRound& round,
                    bool keepToTheEnd) {
  // The fixed seed makes every run draw the same sequence, so a failure can be repeated.
  Random random(21);
  std::set<int> picks;
  for (int i = 0; i < 300; ++i)
    picks.insert(AnswerChoice::Choose(rules, round, keepToTheEnd, random));
  return picks;
}

const AnswerChoiceRound kThreeDoors{.correctAnswer = 1, .wrongAnswers = {0, 2}, .ballCount = 3};

TEST(AnswerChoice, WithoutRulesAKeepToTheEndCompetitorIsRightAndOthersPickAnyBall) {
  // The round is the last one when currentPhase equals roundsAmount; this shows that being last
  // changes nothing while no rule is set.
  const AnswerChoiceRules rules{.currentPhase = 4, .roundsAmount = 4};
  EXPECT_EQ(Picks(rules, kThreeDoors, true), (std::set<int>{1}));
  EXPECT_EQ(Picks(rules, kThreeDoors, false), (std::set<int>{0, 1, 2}));
}

TEST(AnswerChoice, TheLastRoundRuleMakesEveryoneWrongOnlyInTheLastRound) {
  struct Case {
    const char* name;
    AnswerChoiceRules rules;
    bool keep;
    std::set<int> expected;
  };
  // The last two rows leave isAILoseAtLastRound unset, so they show that isCurrentlyLastStage
  // alone makes even a keeper wrong in the last round.
  const Case cases[] = {
      {"lose-at-last-round, last round, keeper",
       {.isAILoseAtLastRound = true, .currentPhase = 4, .roundsAmount = 4},
       true,
       {0, 2}},
      {"lose-at-last-round, last round, others",
       {.isAILoseAtLastRound = true, .currentPhase = 4, .roundsAmount = 4},
       false,
       {0, 2}},
      {"lose-at-last-round, earlier round, keeper",
       {.isAILoseAtLastRound = true, .currentPhase = 3, .roundsAmount = 4},
       true,
       {1}},
      {"lose-at-last-round, earlier round, others",
       {.isAILoseAtLastRound = true, .currentPhase = 1, .roundsAmount = 4},
       false,
       {0, 1, 2}},
      {"last league stage, last round, keeper",
       {.isCurrentlyLastStage = true, .currentPhase = 4, .roundsAmount = 4},
       true,
       {0, 2}},
      {"last league stage, earlier round, keeper",
       {.isCurrentlyLastStage = true, .currentPhase = 2, .roundsAmount = 4},
       true,
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picks(c.rules, kThreeDoors, c.keep), c.expected);
  }
}

TEST(AnswerChoice, GoingToTheOppositeAnswerNeverPicksThePlayersAnswer) {
  const AnswerChoiceRules rules{.isAIGoesToOppositeAnswer = true, .roundsAmount = 4};
  AnswerChoiceRound playerRight = kThreeDoors;
  playerRight.playerAnswer = 1;
  EXPECT_EQ(Picks(rules, playerRight, false), (std::set<int>{0, 2}));
  // The keep-to-the-end mark does not override the opposite rule.
  EXPECT_EQ(Picks(rules, playerRight, true), (std::set<int>{0, 2}));

  // The player stands on wrong ball 2, so the right ball 1 stays open: the rule excludes the
  // player's ball, not the correct one.
  AnswerChoiceRound playerWrong = kThreeDoors;
  playerWrong.playerAnswer = 2;
  EXPECT_EQ(Picks(rules, playerWrong, false), (std::set<int>{0, 1}));
}

TEST(AnswerChoice, ARoundWithASingleAnswerStillGivesThatAnswer) {
  // Both rules would leave nothing to pick here: one excludes the player's ball 0, the other looks
  // among no wrong answers. The only ball must still come back.
  const AnswerChoiceRound single{
      .correctAnswer = 0, .wrongAnswers = {}, .ballCount = 1, .playerAnswer = 0};
  EXPECT_EQ(Picks({.isAIGoesToOppositeAnswer = true}, single, false), (std::set<int>{0}));
  EXPECT_EQ(
      Picks({.isAILoseAtLastRound = true, .currentPhase = 1, .roundsAmount = 1}, single, false),
      (std::set<int>{0}));
}

}  // namespace
}  // namespace qr

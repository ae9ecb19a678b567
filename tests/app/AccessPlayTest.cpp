// The player's access settings on a shipped game scene: calm motion changes what is drawn and
// nothing of when it happens; a relaxed race gives the player longer and holds the competitors.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "access/AccessSettings.h"
#include "contestants/AIManager.h"
#include "contestants/Player.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "match/Changer.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/RoundWinningManager.h"
#include "match/Stage.h"

namespace qr::test {
namespace {

using Theme = Enums::SceneThemeTypes;

struct RoundSeen {
  int framesToNextRound = 0;
  bool confetti = false;
  // The picture screen's largest scale: it bounces at the answer reveal.
  float screenScale = 0.0f;
  std::optional<int> revealFading;
};

// Round 1 of the shipped beach stage, answered right as soon as the choice opens.
RoundSeen PlayFirstRound(bool calm) {
  GameSceneRun run(Theme::Beach);
  AccessSettings::Install(run.engine, run.dataDir).SetCalmMotion(calm);
  LogicManager* logic = LogicManager::Instance();
  EXPECT_TRUE(run.RunUntil([&] { return logic->IsPlayerCanChooseState(); }));
  RoundSeen seen;
  if (logic->GetIsSpecialRevealOrSideReveal() && logic->changer) {
    const Changer& changer = *logic->changer;
    MeshRenderer* shown = changer.isMaskedReveal ? changer.maskRend.Get() : changer.rend.Get();
    if (shown) seen.revealFading = shown->GetMaterial().GetInt(Changer::kIsFading);
  }
  const int correct = logic->GetCorrectAnswerByPhaseIndex(0);
  logic->CheckStartOfPhaseFromPlayerByButton(correct);
  const Stage* stage = logic->currentStage.Get();
  while (logic->CurrentRoundID() < 2 && seen.framesToNextRound < 1800) {
    run.engine.RunFrame(kFrame);
    ++seen.framesToNextRound;
    const GameObject* confetti =
        stage && stage->roundWinningManager
            ? stage->roundWinningManager->winningConfetties[static_cast<size_t>(correct)].Get()
            : nullptr;
    seen.confetti = seen.confetti || (confetti && confetti->ActiveSelf());
    if (logic->picturesScreen) {
      seen.screenScale =
          std::max(seen.screenScale, logic->picturesScreen->transform().LocalScale().x);
    }
  }
  EXPECT_EQ(logic->CurrentRoundID(), 2);
  return seen;
}

TEST(AccessPlayTest, CalmMotionDropsTheConfettiAndTheBounceAndFadesTheRevealInTheSameFrames) {
  const RoundSeen normal = PlayFirstRound(false);
  const RoundSeen calm = PlayFirstRound(true);
  EXPECT_EQ(calm.framesToNextRound, normal.framesToNextRound);
  EXPECT_TRUE(normal.confetti);
  EXPECT_FALSE(calm.confetti);
  EXPECT_GT(normal.screenScale, 1.01f);
  EXPECT_FLOAT_EQ(calm.screenScale, 1.0f);
  EXPECT_EQ(normal.revealFading.has_value(), calm.revealFading.has_value());
  if (calm.revealFading) {
    EXPECT_EQ(*normal.revealFading, 0);
    EXPECT_EQ(*calm.revealFading, 1);
  }
}

// In a relaxed race the competitors stay at their spots without an answer until the player has
// chosen, then all choose at once; the round's timer (the choosing timer of a reveal round, or
// the wait after the answer) runs half as long again; the round still ends.
TEST(AccessPlayTest, ARelaxedRaceHoldsTheCompetitorsAndStretchesTheTimer) {
  for (const bool relaxed : {false, true}) {
    SCOPED_TRACE(relaxed ? "relaxed" : "normal");
    GameSceneRun run(Theme::Beach);
    AccessSettings::Install(run.engine, run.dataDir).SetRelaxedRace(relaxed);
    LogicManager* logic = LogicManager::Instance();
    ASSERT_TRUE(run.RunUntil([&] { return logic->IsPlayerCanChooseState(); }));
    AIManager* crowd = logic->aiManager.Get();
    ASSERT_NE(crowd, nullptr);
    ASSERT_GT(crowd->GetAIsLeftInGameCount(), 0);
    EXPECT_EQ(crowd->GetIsAllAIsHasAnAnswerChosen(), !relaxed);
    const float stretch = relaxed ? 1.5f : 1.0f;

    const bool revealRound = logic->GetIsSpecialRevealOrSideReveal();
    if (revealRound) {
      // 4 s of an 8 s reveal timer (12 s relaxed).
      run.RunSeconds(4.0);
      EXPECT_NEAR(logic->gameStageManager->TimerSliderValue(), 1.0f - 4.0f / (8.0f * stretch),
                  0.02f);
    }
    logic->CheckStartOfPhaseFromPlayerByButton(logic->GetCorrectAnswerByPhaseIndex(0));
    EXPECT_TRUE(crowd->GetIsAllAIsHasAnAnswerChosen());
    EXPECT_TRUE(logic->isGameStarted);
    if (!revealRound) {
      // 2 s of the 3 s wait after the answer (4.5 s relaxed).
      run.RunSeconds(2.0);
      EXPECT_NEAR(logic->gameStageManager->TimerSliderValue(), 1.0f - 2.0f / (3.0f * stretch),
                  0.02f);
    }
    EXPECT_TRUE(run.RunUntil([&] { return logic->CurrentRoundID() == 2; }, 30.0));
    ASSERT_TRUE(logic->player);
    EXPECT_FALSE(logic->player->IsFell());
  }
}

// A race made normal again while the competitors wait for the player strands no one: they
// choose at the player's answer, and the round ends.
TEST(AccessPlayTest, SwitchingTheRelaxedRaceOffWhileTheCompetitorsWaitStillEndsTheRound) {
  GameSceneRun run(Theme::Beach);
  AccessSettings& access = AccessSettings::Install(run.engine, run.dataDir);
  access.SetRelaxedRace(true);
  LogicManager* logic = LogicManager::Instance();
  ASSERT_TRUE(run.RunUntil([&] { return logic->IsPlayerCanChooseState(); }));
  ASSERT_FALSE(logic->aiManager->GetIsAllAIsHasAnAnswerChosen());
  // Played as an ordinary round: a reveal round's answer makes waiting competitors choose
  // anyway.
  logic->isSpecialReveal = false;
  logic->isSidesReveal = false;
  access.SetRelaxedRace(false);
  run.RunSeconds(1.0);
  logic->CheckStartOfPhaseFromPlayerByButton(logic->GetCorrectAnswerByPhaseIndex(0));
  EXPECT_TRUE(logic->aiManager->GetIsAllAIsHasAnAnswerChosen());
  EXPECT_TRUE(run.RunUntil([&] { return logic->CurrentRoundID() == 2; }, 30.0));
}

}  // namespace
}  // namespace qr::test

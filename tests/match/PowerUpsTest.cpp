/*
 * Tests the power-ups of a match and the second chances after a loss. The offer rules run on a
 * bare controller with hand-set fields, while the other tests play a real stage in
 * `MatchTestWorld`. There a press first makes a video request, which `RecordingPublisher` holds
 * until the test completes it, so the state can be checked before and after the reward. The
 * second-chance tests first lose a round through `LoseRound`, then revive the player and either
 * replay or skip that round.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "engine/anim/Animator.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/Stage.h"

namespace qr::test {
namespace {

using ModesTypes = Enums::ModesTypes;

// ---- The offer rules, on a bare controller.

TEST(PowerUpOfferTest, EachModeAndRoundOffersTheAllowedPowerUps) {
  // The fields up to `specialRound` are put into the controller; the last three are the offers
  // expected from them.
  struct Case {
    const char* name;
    ModesTypes mode;
    int answers;
    bool moreTimeFlag;
    bool specialRound;
    bool clue, removeAnswer, moreTime;
  };
  // The rows show how the rules combine. Tutorial and bonus offer nothing. Removing an answer
  // needs a league round with more than two answers. More time needs both the flag and a special
  // round, and then takes the place of the clue: the league of 3 with both offers remove answer
  // and more time, but with either one missing it offers clue and remove answer.
  const std::vector<Case> cases = {
      {"league of 2", ModesTypes::LeaguesMode, 2, false, false, true, false, false},
      {"league of 3", ModesTypes::LeaguesMode, 3, false, false, true, true, false},
      {"league of 4", ModesTypes::LeaguesMode, 4, false, false, true, true, false},
      {"survival of 4", ModesTypes::SurvivalMode, 4, false, false, true, false, false},
      {"tutorial", ModesTypes::TutorialMode, 3, true, true, false, false, false},
      {"bonus", ModesTypes::BonusMode, 4, true, true, false, false, false},
      {"flag on, plain round", ModesTypes::LeaguesMode, 3, true, false, true, true, false},
      {"flag on, special round", ModesTypes::LeaguesMode, 3, true, true, false, true, true},
      {"flag on, special survival", ModesTypes::SurvivalMode, 3, true, true, false, false, true},
      {"flag off, special round", ModesTypes::LeaguesMode, 3, false, true, true, true, false},
  };
  Engine engine(EngineSettings{.seed = 1, .headless = true});
  engine.Scenes().Register("Bare", [](Scene&) {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Bare"));
  auto& logic = engine.Scenes().ActiveScene().CreateGameObject("L").AddComponent<LogicManager>();
  // Held on for the whole table, so that `revealType` is what makes a row's round special or
  // plain.
  logic.isSpecialReveal = true;
  for (const Case& c : cases) {
    logic.currentModeType = c.mode;
    logic.answersAmount = c.answers;
    logic.isMoreTimeRVOnSpecialAndSidesReveal = c.moreTimeFlag;
    // One fresh level per row, so nothing set for the previous row carries over.
    logic.levels = {Levels{}};
    logic.levels[0].revealType =
        c.specialRound ? Enums::RevealTypes::Painted : Enums::RevealTypes::None;
    EXPECT_EQ(logic.GetIsCanShowClueButton(), c.clue) << c.name;
    EXPECT_EQ(logic.GetIsCanShowRemoveAnswerButton(), c.removeAnswer) << c.name;
    EXPECT_EQ(logic.GetIsCanShowMoreTimeButton(), c.moreTime) << c.name;
  }
}

TEST(PowerUpOfferTest, OffersShowWhenTheChoiceOpensAndAllGoWhenItCloses) {
  MatchTestWorld world;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
  // The expected offers come from the rules themselves, so this test covers the link from rules to
  // display and the table above covers the rules.
  const std::array<bool, 3> expected{logic.GetIsCanShowClueButton(),
                                     logic.GetIsCanShowRemoveAnswerButton(),
                                     logic.GetIsCanShowMoreTimeButton()};
  EXPECT_EQ(world.display->offers, expected);
  // With no offer on screen the all-false check after the tap would pass without proving anything.
  EXPECT_TRUE(world.display->offers[0]);
  logic.CheckStartOfPhaseFromPlayerByButton(0);
  EXPECT_EQ(world.display->offers, (std::array<bool, 3>{false, false, false}));
}

// ---- Pressing the offers.

std::string TextOf(const AnalyticsParameters::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  // Whatever is neither text nor flag is read as an `int32_t`; any other alternative makes
  // `std::get` throw instead of giving a misleading text.
  return std::to_string(std::get<int32_t>(value));
}

// "name=value,..." of an event's parameters, in order.
std::string ParametersOf(const RecordingPublisher::Event& event) {
  std::string text;
  for (const auto& [name, value] : event.values.Entries())
    text += (text.empty() ? "" : ",") + name + "=" + TextOf(value);
  return text;
}

// A league stage stopped at the moment the first choice opens, with the publisher's events
// emptied, so a test sees just what its own presses log.
struct PowerUpWorld {
  // The recorder goes in before the stage is loaded, so the stage starts with it already in place.
  PowerUpWorld() : publisher(world.UseRecordingPublisher()) {
    world.StartStage(ModesTypes::LeaguesMode);
    EXPECT_TRUE(world.RunUntil([&] { return world.CanTap(); }));
    publisher.events.clear();
  }
  LogicManager& Logic() { return world.Logic(); }
  // Judges a door by its outline colour, which is what the player sees, and not by the list of
  // wrong answers.
  [[nodiscard]] std::vector<int> DoorsLookingWrong() {
    std::vector<int> doors;
    Stage& stage = *Logic().currentStage;
    for (int d = 0; d < stage.AnswerCount(); ++d)
      if (stage.GetDoorLook(d).outlineColor == stage.wrongOutlineColor) doors.push_back(d);
    return doors;
  }
  // Must stay declared before `publisher`: members are initialised in declaration order, and the
  // reference is taken from this world.
  MatchTestWorld world;
  RecordingPublisher& publisher;
};

TEST(PowerUpPressTest, AWatchedRemoveAnswerVideoMarksOneWrongDoorAndLogsClickThenWatch) {
  PowerUpWorld w;
  LogicManager& logic = w.Logic();
  ASSERT_GT(logic.currentStage->AnswerCount(), 2);
  logic.OnRemoveAnswer();
  EXPECT_EQ(w.publisher.rewardedRequests, std::vector<std::string>{"removeAnswer"});
  // The press alone changes no door; the effect waits for the video's completion.
  EXPECT_TRUE(w.DoorsLookingWrong().empty());
  w.publisher.CompleteVideos(true);
  const std::vector<int> wrong = w.DoorsLookingWrong();
  ASSERT_EQ(wrong.size(), 1u);
  // Index 0 is round 1, as answers are looked up by a zero-based round.
  EXPECT_NE(wrong[0], logic.GetCorrectAnswerByPhaseIndex(0));
  // The door keeps its answer and can still be chosen.
  EXPECT_EQ(logic.wrongAnswers[0].size(),
            static_cast<size_t>(logic.currentStage->AnswerCount() - 1));

  const std::string mission = std::to_string(GameManager::Instance()->GetLastMissionID());
  ASSERT_EQ(w.publisher.EventNames(), (std::vector<std::string>{"rvClicked", "rvWatched"}));
  EXPECT_EQ(ParametersOf(w.publisher.events[0]),
            "location=removeAnswer,adReady=true,lastMissionID=" + mission);
  EXPECT_EQ(ParametersOf(w.publisher.events[1]), "location=removeAnswer,lastMissionID=" + mission);
}

TEST(PowerUpPressTest, AVideoNotWatchedGrantsNothingAndLogsOnlyTheClick) {
  PowerUpWorld w;
  // This changes what the game is told, not what the recorder does: a request made anyway would
  // still be queued. Completing with nothing pending does nothing, so the test holds in both
  // cases.
  w.publisher.rewardedReady = false;
  w.Logic().OnRemoveAnswer();
  w.publisher.CompleteVideos(false);
  EXPECT_TRUE(w.DoorsLookingWrong().empty());
  ASSERT_EQ(w.publisher.EventNames(), std::vector<std::string>{"rvClicked"});
  EXPECT_NE(ParametersOf(w.publisher.events[0]).find("adReady=false"), std::string::npos);
}

TEST(PowerUpPressTest, PowerUpsPressedOutsideTheChoiceRequestNoVideoAndLogNothing) {
  // Each case breaks one condition of an open choice and leaves the others as they were. The world
  // is built anew per case, because a tap or a fall cannot be taken back.
  const std::vector<std::pair<const char*, std::function<void(MatchTestWorld&)>>> cases = {
      {"chosen", [](MatchTestWorld& w) { w.Logic().CheckStartOfPhaseFromPlayerByButton(0); }},
      {"fallen", [](MatchTestWorld& w) { w.ThePlayer().SetIsFell(true); }},
      {"competitors loading",
       [](MatchTestWorld& w) { w.Logic().isLoadingPlayersFinished = false; }},
  };
  for (const auto& [name, arrange] : cases) {
    PowerUpWorld w;
    arrange(w.world);
    w.Logic().OnClue();
    w.Logic().OnRemoveAnswer();
    w.Logic().OnMoreTime();
    EXPECT_TRUE(w.publisher.rewardedRequests.empty()) << name;
    EXPECT_TRUE(w.publisher.events.empty()) << name;
  }
}

TEST(PowerUpPressTest, TheClueOfATriviaRoundShowsItsHintOnceWatched) {
  PowerUpWorld w;
  LogicManager& logic = w.Logic();
  // Set on the running stage, so the trivia clue is used whatever question type the content gave
  // round 1.
  logic.levels[0].questionType = Enums::QuestionTypes::Trivia;
  const Animator& stageAnimator = *logic.gameObject().GetComponent<Animator>();
  logic.OnClue();
  EXPECT_EQ(w.publisher.rewardedRequests, std::vector<std::string>{"useClue"});
  EXPECT_FALSE(stageAnimator.GetBool(GameAnimations::kIsTriviaHint));
  w.publisher.CompleteVideos(true);
  EXPECT_TRUE(stageAnimator.GetBool(GameAnimations::kIsTriviaHint));
}

TEST(PowerUpPressTest, MoreTimeRestartsTheTimerFromFullForItsLastLength) {
  PowerUpWorld w;
  GameStageManager& timer = *w.Logic().gameStageManager;
  // A length and a slider value chosen by the test make a refill easy to tell from the timer
  // simply running on.
  timer.lastUsedMaxTimerTime = 6.0f;
  timer.SetTimerSliderValue(0.2f);
  w.Logic().OnMoreTime();
  EXPECT_EQ(w.publisher.rewardedRequests, std::vector<std::string>{"moreTime"});
  EXPECT_FLOAT_EQ(timer.TimerSliderValue(), 0.2f);
  w.publisher.CompleteVideos(true);
  w.world.Frame();
  // After a refill one frame of 1/60 s out of 6 s takes about 0.003 off the full slider, so 0.95
  // leaves ample room.
  EXPECT_GT(timer.TimerSliderValue(), 0.95f);
  EXPECT_FLOAT_EQ(timer.lastUsedMaxTimerTime, 6.0f);
}

// ---- Second chances.

// Plays the rounds before `round` right (-1: the last round), then loses `round`; true once the
// lose screens show.
bool LoseRound(MatchTestWorld& world, int round) {
  LogicManager& logic = world.Logic();
  // The stage is built in this first frame, so the round count and current round are read only
  // after it.
  world.Frame();
  if (round < 0) round = logic.roundsAmount;
  // Round numbers start at 1. For `round` = 3 the loop answers rounds 1 and 2 right, each time
  // waiting for the number to move on, because answering again too early would hit the same round.
  while (logic.CurrentRoundID() < round) {
    const int current = logic.CurrentRoundID();
    if (!world.Answer(true)) return false;
    if (!world.RunUntil([&] { return logic.CurrentRoundID() > current; }, 60)) return false;
  }
  if (!world.Answer(false)) return false;
  // The display's call list is not emptied here, so an earlier loss in the same world would
  // satisfy this wait at once.
  return world.RunUntil([&] { return world.display->Called("LoseCanvasVisibilityDelay"); }, 30);
}

TEST(SecondChanceTest, ARevivePlaysTheLostRoundAgainAsARetry) {
  MatchTestWorld world;
  RecordingPublisher& publisher = world.UseRecordingPublisher();
  // Otherwise an interstitial would hold back its continuation until the test closed it, and the
  // flow behind it would stall.
  publisher.closeInterstitialsAtOnce = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(LoseRound(world, 1));
  // Taken before the revive, to show later that the question was not drawn again.
  const int correct = logic.GetCorrectAnswerByPhaseIndex(0);
  publisher.events.clear();
  // What the HUD does after a watched revive video.
  world.ThePlayer().OnRevivePawn();
  // The player is brought back before the round restarts, as the replayed round needs a player who
  // can choose.
  logic.OnRevive();
  EXPECT_TRUE(world.display->Called("OnRoundRevived:0"));
  EXPECT_EQ(logic.CurrentRoundID(), 1);
  const std::string mission = std::to_string(GameDatabase::Instance()->GetMissionID(1));
  ASSERT_FALSE(publisher.events.empty());
  EXPECT_EQ(publisher.events[0].name, "missionStarted#" + mission);
  EXPECT_NE(ParametersOf(publisher.events[0]).find("retry"), std::string::npos);
  // The same question on the same doors, and the choice opens again.
  EXPECT_EQ(logic.GetCorrectAnswerByPhaseIndex(0), correct);
  EXPECT_TRUE(world.Answer(true));
  EXPECT_TRUE(world.RunUntil([&] { return logic.CurrentRoundID() == 2; }, 30));
}

TEST(SecondChanceTest, ASkippedRoundCountsAsPassedAndTheNextRoundOpens) {
  MatchTestWorld world;
  world.UseRecordingPublisher().closeInterstitialsAtOnce = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(LoseRound(world, 1));
  world.ThePlayer().OnRevivePawn();
  logic.OnSkipRound();
  // The number moves on within the call itself, with no frame run in between.
  EXPECT_EQ(logic.CurrentRoundID(), 2);
  EXPECT_FALSE(world.display->Called("OnRoundRevived:0"));
  EXPECT_TRUE(world.Answer(true));
}

TEST(SecondChanceTest, SkippingTheLastRoundPlaysItAgain) {
  MatchTestWorld world;
  world.UseRecordingPublisher().closeInterstitialsAtOnce = true;
  world.StartStage(ModesTypes::LeaguesMode);
  LogicManager& logic = world.Logic();
  ASSERT_TRUE(LoseRound(world, -1));
  world.ThePlayer().OnRevivePawn();
  logic.OnSkipRound();
  // There is no later round to move to, so the number stays. The display gets the zero-based
  // index, one less: the fifth of five rounds is reported as 4.
  EXPECT_EQ(logic.CurrentRoundID(), logic.roundsAmount);
  EXPECT_TRUE(world.display->Called("OnRoundRevived:" + std::to_string(logic.roundsAmount - 1)));
  EXPECT_TRUE(world.Answer(true));
  // Winning after the replay shows that the skip left the stage able to finish.
  EXPECT_TRUE(world.RunUntil(
      [&] { return world.ThePlayer().GameEndState() == Enums::GameEndStateTypes::Win; }, 60));
}

}  // namespace
}  // namespace qr::test

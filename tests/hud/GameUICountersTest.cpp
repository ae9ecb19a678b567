/*
 * Checks how numbers and coins move on the match display over time, by stepping the world one
 * fixed frame at a time and looking after each step. Every test starts a stage, starts one
 * animation through the `ui` object and then compares what was shown with a worked-out sequence.
 * The helpers reduce a run to the changes of a text or to the count of logged offers. Frame counts
 * stand for seconds at 0.02 s each, so the waits are checked a little short of their end, and the
 * runs that follow are longer than the animation needs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/Currency.h"
#include "hud/WorldToScreenCoinsCreator.h"

namespace qr::test {
namespace {

using Panels = Enums::PanelTypes;

// The match display's counting counters, countdowns and flying coins, frame by frame (0.02 s).
class GameUICountersTest : public HudWorld {
 protected:
  // Runs `frames` frames and returns the values `text` showed, one entry per change.
  std::vector<int> Watch(const Ref<Text>& text, int frames) {
    // The text on entry is the baseline and is not reported. Looking once per frame means two
    // changes inside one frame would count as one, and a changed text must begin with a number or
    // std::stoi throws.
    std::vector<int> shown;
    std::string last = text->GetText();
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (text->GetText() == last) continue;
      last = text->GetText();
      shown.push_back(std::stoi(last));
    }
    return shown;
  }
  [[nodiscard]] int Impressions(const std::string& placement) const {
    return static_cast<int>(std::count_if(
        publisher->events.begin(), publisher->events.end(), [&](const FakePublisher::Event& e) {
          // The name is tested first so that only impressions have their entries read: the
          // placement is taken from the first entry, which must exist and hold a string, or
          // std::get throws.
          return e.name == "rvImpression" &&
                 std::get<std::string>(e.parameters.Entries()[0].second) == placement;
        }));
  }
};

TEST_F(GameUICountersTest, TheCompetitorsCounterDropsInAtMostFiftyEvenStepsToTheOnesLeft) {
  struct Case {
    int previously, current, max;
    // The shown number leaves out the player, so the first value is previously - decrement - 1: 30
    // - 1 - 1 = 28 and 700 - 12 - 1 = 687. The last is current - 1: 28 down to 11 is 18 values,
    // and 687 - 49 * 12 = 99.
    int firstShown, decrement, steps;
  };
  // 30 to 12: 18 steps of 1 within 0.1 s; 700 to 100: 50 steps of 12 within 0.5 s. Each wait is
  // shorter than a frame, so one step shows per frame.
  for (const Case& c : {Case{30, 12, 50, 28, 1, 18}, Case{700, 100, 1000, 687, 12, 50}}) {
    SCOPED_TRACE(std::to_string(c.previously) + " to " + std::to_string(c.current));
    StartStage(Enums::ModesTypes::LeaguesMode);
    database->leagueMaxCompetitorsLeft = c.max;
    database->leaguePreviouslyCompetitorsLeft = c.previously;
    database->leagueCurrentCompetitorsLeft = c.current;
    // Gives Watch a known baseline, so a text written during the wait would show up as a change.
    ui->inGameCompetitorsCountText->SetText("0");
    ui->StartCompetitorsUpperPanelCount(Enums::ModesTypes::LeaguesMode);
    // 24 frames are 0.48 s, just inside the wait.
    EXPECT_TRUE(Watch(ui->inGameCompetitorsCountText, 24).empty()) << "0.5 s before it moves";
    const std::vector<int> shown = Watch(ui->inGameCompetitorsCountText, 80);
    ASSERT_EQ(static_cast<int>(shown.size()), c.steps);
    EXPECT_EQ(shown.front(), c.firstShown);
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_EQ(shown[i - 1] - shown[i], c.decrement) << "step " << i;
    EXPECT_EQ(shown.back(), c.current - 1) << "the ones left besides the player";
    // The bar follows the text, without the player: 11 / 50 for the first case and 99 / 1000 for
    // the second.
    EXPECT_FLOAT_EQ(ui->inGameCompetitorsSlider->Value(),
                    static_cast<float>(c.current - 1) / static_cast<float>(c.max));
  }
}

TEST_F(GameUICountersTest, TheFiveSecondReviveCountdownTakesTwoHundredFiftyOneSteps) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  logic->SetCurrentRoundID(3);
  ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
  Frame();  // the panel shows and its countdown begins
  ASSERT_FLOAT_EQ(ui->loseLastRoundPanel->Alpha(), 1.0f);
  // 250 subtractions of 0.02 from 5 in single precision leave a small positive remainder.
  Frame(250);
  EXPECT_GT(ui->reviveCountdownSlider->Value(), 0.0f);
  EXPECT_LT(ui->reviveCountdownSlider->Value(), 0.001f);
  EXPECT_EQ(Impressions("revivableLoseSkipRound"), 0);
  // Step 251 takes the remainder to 0, and the offer's impression is logged in that same frame,
  // not one later.
  Frame();
  EXPECT_FLOAT_EQ(ui->reviveCountdownSlider->Value(), 0.0f);
  EXPECT_EQ(Impressions("revivableLoseSkipRound"), 1) << "the skip-round offer replaces revive";
}

TEST_F(GameUICountersTest, ACoinStreamFliesOneIconPerTwentyCoinsBegunAndAtMostTen) {
  struct Case {
    int coins, icons;
  };
  // One icon per 20 coins, rounded up: 150 / 20 gives 8, a single coin still gives 1, and 500
  // would give 25 but stops at 10.
  for (const Case& c : {Case{150, 8}, Case{500, 10}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.coins);
    StartStage(Enums::ModesTypes::LeaguesMode);
    const std::vector<Ref<Currency>>& pool = ui->coinCreator->coinsPool;
    // With fewer than ten coins in the pool, its size and not the rule could limit the count.
    ASSERT_GE(pool.size(), 10u);
    std::vector<bool> wasShown(pool.size(), false);
    int launches = 0;
    ui->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
        Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
        GameUI::FlightOrigin::Screen({360.0f, 900.0f}), 0, c.coins, c.coins);
    for (int frame = 0; frame < 150; ++frame) {
      // Counts changes from hidden to shown, so a pooled coin that lands and flies again counts
      // twice. Looking before the frame is stepped also catches coins shown by the call itself.
      for (size_t i = 0; i < pool.size(); ++i) {
        const bool shown = pool[i]->IsCurrencyShown();
        launches += shown && !wasShown[i] ? 1 : 0;
        wasShown[i] = shown;
      }
      Frame();
    }
    EXPECT_EQ(launches, c.icons);
    EXPECT_EQ(ui->coinCreator->CurrenciesShown(Enums::CurrencyTypes::Coins), 0) << "all landed";
  }
}

TEST_F(GameUICountersTest, ACoinCounterWaitsThenRisesByAFiftiethPerFrameToExactlyItsTarget) {
  struct Case {
    int from, to, rise, steps;
  };
  // 1000 to 1150 rises by 3 in 50 steps; 1000 to 1175 by 3 too, its last step landing on 1175.
  for (const Case& c : {Case{1000, 1150, 3, 50}, Case{10, 20, 1, 10}, Case{1000, 1175, 3, 59}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    StartStage(Enums::ModesTypes::LeaguesMode);
    ui->UpdateUpperPanelCoinsText(c.from);
    ui->StartSequence(
        ui->UpdateUpperCurrencyTextWithLerp(Enums::CurrencyTypes::Coins, c.from, c.to));
    EXPECT_TRUE(Watch(ui->coinsText, 29).empty()) << "0.6 s before it counts";
    const std::vector<int> shown = Watch(ui->coinsText, 120);
    ASSERT_EQ(static_cast<int>(shown.size()), c.steps);
    // The last step is left out because it may be shorter than the others; the checks below cover
    // it.
    for (size_t i = 0; i + 1 < shown.size(); ++i)
      EXPECT_EQ(shown[i], c.from + c.rise * static_cast<int>(i + 1)) << "step " << i;
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), c.to) << "never above the target";
    EXPECT_EQ(ui->coinsText->GetText(), std::to_string(c.to));
  }
  // The text is set to a number that is neither end of the count, so any rewrite to 20 would be
  // seen.
  ui->UpdateUpperPanelCoinsText(7);
  ui->StartSequence(ui->UpdateUpperCurrencyTextWithLerp(Enums::CurrencyTypes::Coins, 20, 20));
  Run(2.0);
  EXPECT_EQ(ui->coinsText->GetText(), "7") << "a counter that does not rise is not rewritten";
}

}  // namespace
}  // namespace qr::test

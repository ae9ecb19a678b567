/*
 * Follows each rewarded-video offer from the press on its panel to the answer, once refused and
 * once watched. The fake publisher holds the video open between the two, which lets the tests look
 * at the countdown, the balance and the round while it is pending. One table drives all the
 * placements: an entry knows how to open its panel, press its offer and check its reward, and the
 * loop supplies the order of events around them. A second test looks at the buttons of a coin
 * offer after a failed video.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace qr::test {
namespace {

using Panels = Enums::PanelTypes;

// The rewarded-video offers of the end and lose panels: what a press logs and asks for, what a
// video not watched leaves, and what a watched one pays.
class GameUIOffersTest : public HudWorld {
 protected:
  // Keeps the order of the entries, so comparing with a list checks the parameters' order as well
  // as their names.
  [[nodiscard]] std::vector<std::string> Keys(const FakePublisher::Event& event) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.parameters.Entries())
      keys.push_back(key);
    return keys;
  }
};

TEST_F(GameUIOffersTest, AVideoNotWatchedPaysNothingAndOnlyTheReviveCountdownStartsAgain) {
  struct Case {
    const char* placement;
    Enums::ModesTypes mode;
    std::function<void()> open;  // brings up the panel the offer sits on
    std::function<void()> press;
    bool countdownRestarts;
    std::function<void()> paid;  // what a watched video changed
  };
  // The balance before the press, captured by reference in the `paid` checks. It is declared ahead
  // of the table and refilled for each case, so those checks compare with the current case's
  // value.
  int coins = 0;
  const std::vector<Case> cases = {
      {"reviveLevel", Enums::ModesTypes::LeaguesMode,
       [this] {
         logic->SetCurrentRoundID(4);
         ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
       },
       [this] { ui->OnReviveButton(); }, true,
       [this] {
         EXPECT_FALSE(ui->loseLastRoundPanel->Interactable()) << "back to play";
         EXPECT_EQ(logic->CurrentRoundID(), 4) << "the same round again";
       }},
      {"revivableLoseSkipRound", Enums::ModesTypes::LeaguesMode,
       [this] {
         logic->SetCurrentRoundID(2);
         ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
       },
       [this] { ui->OnLoseLastRoundSkipRoundButton(); }, false,
       [this] {
         EXPECT_FALSE(ui->loseLastRoundPanel->Interactable());
         EXPECT_EQ(logic->CurrentRoundID(), 3) << "the lost round counts as passed";
       }},
      {"prematureLoseSkipRound", Enums::ModesTypes::LeaguesMode,
       [this] {
         logic->SetCurrentRoundID(2);
         ui->SetCanvasGroupVisible(Panels::LosePrematurePanel);
       },
       [this] { ui->OnLosePrematureSkipRoundButton(); }, false,
       [this] {
         EXPECT_FALSE(ui->losePrematurePanel->Interactable());
         EXPECT_EQ(logic->CurrentRoundID(), 3);
       }},
      {"doubleMoneyFinishStage", Enums::ModesTypes::LeaguesMode,
       [this] {
         // A pool of 40 must pay 2 * 40 = 80 for a watched video. The starting balance is read
         // after the panel has been open a while, so whatever opening it paid is already in
         // `coins`.
         logic->SetCurrentCoinsPool(40);
         ui->SetCanvasGroupVisible(Panels::WinStagePanel);
       },
       [this] { ui->OnLeagueDoubleCoinsReward(); }, false,
       [&] {
         EXPECT_EQ(profile->GetCoins(), coins + 80) << "twice the pool on top of it";
         EXPECT_FALSE(ui->modelSkipDoubleCoinsButton->Interactable());
       }},
      {"doubleMoneyFinishSurvival", Enums::ModesTypes::SurvivalMode,
       [this] {
         logic->SetCurrentCoinsPool(25);
         ui->SetCanvasGroupVisible(Panels::WinStagePanel);
       },
       [this] { ui->OnSurvivalDoubleCoinsReward(); }, false,
       [&] {
         EXPECT_EQ(profile->GetCoins(), coins + 50);
         EXPECT_FALSE(ui->survivalSkipDoubleCoinsButton->Interactable());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    StartStage(c.mode);
    c.open();
    // Long enough for a panel with a 0.5 s delay to show, and for the 5 s revive countdown to drop
    // to about 4, so that a restart can be told from a pause.
    Run(1.0);
    coins = profile->GetCoins();
    const int round = logic->CurrentRoundID();
    const float countdown = ui->reviveCountdownSlider->Value();
    // Drops what opening the panel logged, such as the offer's impression, so the lists compared
    // below begin with the click.
    publisher->events.clear();
    c.press();
    // Stops the test here if no video was asked for, since the next line reads the first request.
    ASSERT_EQ(publisher->rewarded.size(), 1u);
    EXPECT_EQ(publisher->rewarded[0].placement, c.placement);
    ASSERT_EQ(publisher->EventNames(), std::vector<std::string>{"rvClicked"})
        << "the click is logged before the video";
    EXPECT_EQ(Keys(publisher->events[0]),
              (std::vector<std::string>{"location", "adReady", "lastMissionID"}));
    EXPECT_EQ(std::get<std::string>(publisher->events[0].parameters.Entries()[0].second),
              c.placement);
    // The request is still unanswered during this half second, so a countdown that kept running
    // would show a lower value.
    Run(0.5);
    EXPECT_FLOAT_EQ(ui->reviveCountdownSlider->Value(), countdown) << "stopped while it plays";
    publisher->CompleteRewarded(false);
    Run(0.5);
    EXPECT_EQ(publisher->EventNames(), std::vector<std::string>{"rvClicked"}) << "not watched";
    EXPECT_EQ(profile->GetCoins(), coins);
    EXPECT_EQ(logic->CurrentRoundID(), round);
    if (c.countdownRestarts) {
      // A restart from 5 stands at about 4.5 after half a second, above the roughly 4 it was
      // stopped at; one that merely resumed would be lower.
      EXPECT_GT(ui->reviveCountdownSlider->Value(), countdown) << "a fresh countdown";
    } else {
      // The other offers leave the slider where the press stopped it.
      EXPECT_FLOAT_EQ(ui->reviveCountdownSlider->Value(), countdown);
    }

    publisher->events.clear();
    // Calls the handler again on the same open panel. It is called directly and not through the
    // button, so it works even for the coin offers, whose button the first press disabled.
    c.press();
    ASSERT_EQ(publisher->rewarded.size(), 1u);
    publisher->CompleteRewarded(true);
    ASSERT_EQ(publisher->EventNames(), (std::vector<std::string>{"rvClicked", "rvWatched"}));
    EXPECT_EQ(Keys(publisher->events[1]), (std::vector<std::string>{"location", "lastMissionID"}));
    // No frame runs between the answer and this check, so the reward must be in place by the time
    // the video's callback returns.
    c.paid();
  }
}

// The offer can be used once, even if the video fails, while the skip button must stay usable or
// the player could not leave the panel. No frame runs after the press, so each state checked is
// set within the call itself.
TEST_F(GameUIOffersTest, ACoinOfferDisablesItsButtonAtThePressAndTheSkipStaysAfterAFailedVideo) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  logic->SetCurrentCoinsPool(40);
  ui->SetCanvasGroupVisible(Panels::WinStagePanel);
  Run(1.0);
  ui->OnLeagueDoubleCoinsReward();
  EXPECT_FALSE(ui->modelDoubleCoinsButton->Interactable());
  publisher->CompleteRewarded(false);
  EXPECT_FALSE(ui->modelDoubleCoinsButton->Interactable()) << "the offer stays used";
  EXPECT_TRUE(ui->modelSkipDoubleCoinsButton->Interactable()) << "the skip remains";
}

}  // namespace
}  // namespace qr::test

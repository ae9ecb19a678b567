/*
 * Checks which panels come up when the game asks for a panel type, in which mode and how long
 * after the request. The main test is a table run in one fixture: each entry prepares the match,
 * the loop switches the panel and samples every screen panel at fixed moments, and the entry's own
 * check looks at texts, buttons and flags at the end. The publisher's lists show which offers and
 * interstitials the switch caused. Further tests cover a lost round, the survival reward and a
 * free bonus level, each started from a fresh stage.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HudWorld.h"
#include "contestants/Player.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/BonusModeUI.h"
#include "match/MatchDisplay.h"

namespace qr::test {
namespace {

using Modes = Enums::ModesTypes;
using Panels = Enums::PanelTypes;
using PanelField = Ref<CanvasGroup> GameUI::*;

// The panels of the end-of-round, end-of-stage and lose screens, by name for the messages.
const std::vector<std::pair<const char*, PanelField>>& ScreenPanels() {
  // Built once and shared. It holds pointers to members, not panels, so the same list works with
  // the `ui` of whichever test applies it. A panel missing from it is not checked for staying
  // hidden.
  static const std::vector<std::pair<const char*, PanelField>> panels = {
      {"winLeaguePanel", &GameUI::winLeaguePanel},
      {"winLeagueRoundPanel", &GameUI::winLeagueRoundPanel},
      {"winLeagueStagePanel", &GameUI::winLeagueStagePanel},
      {"winLeagueGiftPanel", &GameUI::winLeagueGiftPanel},
      {"winLeagueModelPanel", &GameUI::winLeagueModelPanel},
      {"winLeagueBonusPanel", &GameUI::winLeagueBonusPanel},
      {"winLeagueBonusAnimatedPanel", &GameUI::winLeagueBonusAnimatedPanel},
      {"winSurvivalPanel", &GameUI::winSurvivalPanel},
      {"winBonusPanel", &GameUI::winBonusPanel},
      {"winTutorialPanel", &GameUI::winTutorialPanel},
      {"loseLastRoundPanel", &GameUI::loseLastRoundPanel},
      {"losePrematurePanel", &GameUI::losePrematurePanel},
  };
  return panels;
}

class GameUIPanelSwitchTest : public HudWorld {
 protected:
  // The placements of the offers shown, in the order they were logged, repeats included.
  [[nodiscard]] std::vector<std::string> Impressions() const {
    std::vector<std::string> placements;
    for (const FakePublisher::Event& event : publisher->events)
      if (event.name == "rvImpression")
        placements.push_back(std::get<std::string>(event.parameters.Entries()[0].second));
    return placements;
  }
  // The stage's last round is over and the player, standing, won it.
  void LastRoundWon() {
    // Puts a player into the active scene, because the end state is read from a Player component.
    // It needs a started stage, as both the logic object and its number of rounds are used.
    GameObject& pawn = engine.Scenes().ActiveScene().CreateGameObject("Player");
    logic->player = Ref<Player>(pawn.AddComponent<Player>());
    logic->player->SetGameEndState(Enums::GameEndStateTypes::Win);
    logic->SetCurrentRoundID(logic->roundsAmount);
  }
};

// What each panel type reveals in each mode, and after which delay: nothing in the same frame,
// a delay of 0 on the next frame, 0.5 s later for the others; every other screen panel stays
// hidden.
TEST_F(GameUIPanelSwitchTest, EachPanelTypeRevealsItsPanelsOfTheModeAfterTheirDelay) {
  // A delay of 0 is checked on the next frame. For a positive delay the loop uses fixed moments
  // around 0.5 s, so another value here would need other run times there.
  struct Reveal {
    PanelField panel;
    float delay;
  };
  struct Case {
    const char* name;
    Modes mode;
    Panels panel;
    // Runs after the stage has started and before the switch, so it can override what StartStage
    // set up.
    std::function<void()> prepare;
    // An empty list means that every screen panel must stay hidden.
    std::vector<Reveal> revealed;
    std::vector<std::string> impressions;
    std::vector<std::string> interstitials;
    // Runs last, about 0.56 s after the switch, and may step the world further.
    std::function<void()> check;
  };
  const auto none = [] {};
  const std::vector<Case> cases = {
      {"a league round before the last",
       Modes::LeaguesMode,
       Panels::WinRoundPanel,
       none,
       {{&GameUI::winLeaguePanel, 0.0f}, {&GameUI::winLeagueRoundPanel, 0.0f}},
       {},
       {},
       [this] { EXPECT_EQ(ui->roundText->GetText(), "ROUND 1"); }},
      {"the last league round won on a gift turn",
       Modes::LeaguesMode,
       Panels::WinRoundPanel,
       [this] { LastRoundWon(); },
       {{&GameUI::winLeaguePanel, 0.0f}, {&GameUI::winLeagueGiftPanel, 0.5f}},
       {},
       {},
       none},
      {"a bonus round", Modes::BonusMode, Panels::WinRoundPanel, none, {}, {}, {}, none},
      {"a survival round",
       Modes::SurvivalMode,
       Panels::WinRoundPanel,
       none,
       {},
       {},
       {"postLevel"},
       none},
      {"a tutorial round",
       Modes::TutorialMode,
       Panels::WinRoundPanel,
       none,
       {},
       {},
       {"postLevel"},
       none},
      {"a league stage before the league's last",
       Modes::LeaguesMode,
       Panels::WinStagePanel,
       [this] { logic->SetCurrentCoinsPool(40); },
       {{&GameUI::winLeaguePanel, 0.5f}, {&GameUI::winLeagueModelPanel, 0.5f}},
       {"doubleMoneyFinishStage"},
       {},
       [this] {
         // The doubled amount is the pool plus twice the pool for the video: 40 + 80 = 120.
         EXPECT_EQ(ui->earnedDoubleCoinsText->GetText(), "120");
         // The profile already holds the 40 while the counter still shows the balance without it,
         // which leaves the counter room to rise.
         EXPECT_EQ(ui->coinsText->GetText(), std::to_string(profile->GetCoins() - 40));
       }},
      {"the league's last stage",
       Modes::LeaguesMode,
       Panels::WinStagePanel,
       [this] { ui->currentStartedStage = ui->currentStartedMaxStage; },
       {{&GameUI::winLeaguePanel, 0.5f}, {&GameUI::winLeagueStagePanel, 0.5f}},
       {"doubleMoneyFinishStage"},
       {},
       [this] {
         EXPECT_TRUE(profile->GetIsCollectionNotificationButton());
         // About 0.56 s have passed and the panel came at 0.5 s, so the flag is due at about 1.5
         // s. The further 1.05 s end at about 1.61 s, just beyond it.
         EXPECT_FALSE(profile->GetIsJustFinishedLeague()) << "a second after the panel";
         Run(1.05);
         EXPECT_TRUE(profile->GetIsJustFinishedLeague());
       }},
      {"a survival stage",
       Modes::SurvivalMode,
       Panels::WinStagePanel,
       [this] {
         // The pool is set in the logic and in the database alike, so the two agree on the 70 that
         // the panel shows.
         logic->SetCurrentCoinsPool(70);
         database->survivalModeCoinsPool = 70;
       },
       {{&GameUI::winSurvivalPanel, 0.0f}},
       {"doubleMoneyFinishSurvival"},
       {},
       [this] {
         EXPECT_EQ(ui->survivalEarnedCoinsText->GetText(), "70");
         // Three times the pool, as in a league: 70 + 140 = 210.
         EXPECT_EQ(ui->survivalEarnedDoubleCoinsText->GetText(), "210");
         EXPECT_EQ(ui->coinsText->GetText(), std::to_string(profile->GetCoins() - 70));
       }},
      {"a bonus level of three right rounds",
       Modes::BonusMode,
       Panels::WinStagePanel,
       [this] {
         // No round is played here, so the results are written directly and the stars brought into
         // line with them before the panel opens.
         logic->bonusRoundsCompleted = {true, true, true, false};
         ui->UpdateBonusModeStarsAmount(logic->bonusRoundsCompleted);
       },
       {{&GameUI::winBonusPanel, 0.5f}},
       {},
       {},
       [this] {
         // Three right rounds are worth 120, and the counter again starts that much below the
         // profile's balance.
         EXPECT_EQ(ui->bonusModeUI->bonusEarnedCoinsText->GetText(), "120");
         EXPECT_EQ(ui->coinsText->GetText(), std::to_string(profile->GetCoins() - 120));
         EXPECT_FLOAT_EQ(ui->bonusModeUI->completedStarsPanel->Alpha(), 1.0f);
         EXPECT_FLOAT_EQ(ui->bonusModeUI->failedStarsPanel->Alpha(), 0.0f);
         // The game's own panel is not among the screen panels, so its closing is checked here.
         EXPECT_FALSE(ui->bonusGamePanel->Interactable());
       }},
      {"a bonus level without a right round",
       Modes::BonusMode,
       Panels::WinStagePanel,
       [this] {
         logic->bonusRoundsCompleted = {false, false, false, false};
         ui->UpdateBonusModeStarsAmount(logic->bonusRoundsCompleted);
       },
       {{&GameUI::winBonusPanel, 0.5f}},
       {},
       {},
       [this] {
         // Even without a right round 5 coins are paid.
         EXPECT_EQ(ui->bonusModeUI->bonusEarnedCoinsText->GetText(), "5");
         EXPECT_EQ(ui->coinsText->GetText(), std::to_string(profile->GetCoins() - 5));
         // One star panel shows at a time: the failed one here, with the completed and the partly
         // completed ones hidden.
         EXPECT_FLOAT_EQ(ui->bonusModeUI->failedStarsPanel->Alpha(), 1.0f);
         EXPECT_FLOAT_EQ(ui->bonusModeUI->completedStarsPanel->Alpha(), 0.0f);
         EXPECT_FLOAT_EQ(ui->bonusModeUI->partlyStarsPanel->Alpha(), 0.0f);
       }},
      {"a bonus level of four right rounds",
       Modes::BonusMode,
       Panels::WinStagePanel,
       [this] {
         logic->bonusRoundsCompleted = {true, true, true, true};
         ui->UpdateBonusModeStarsAmount(logic->bonusRoundsCompleted);
       },
       {{&GameUI::winBonusPanel, 0.5f}},
       {},
       {},
       [this] {
         // All four right pay 210, and the text names a prize; the panel is the same completed one
         // as for three.
         EXPECT_EQ(ui->bonusModeUI->bonusEarnedCoinsText->GetText(), "210");
         EXPECT_EQ(ui->bonusModeUI->fullStarsText->GetText(), "Genius Prize");
         EXPECT_FLOAT_EQ(ui->bonusModeUI->completedStarsPanel->Alpha(), 1.0f);
       }},
      {"the tutorial stage",
       Modes::TutorialMode,
       Panels::WinStagePanel,
       none,
       {{&GameUI::winTutorialPanel, 0.5f}},
       {},
       {},
       none},
      {"a revivable loss",
       Modes::LeaguesMode,
       Panels::LoseLastRoundPanel,
       none,
       {{&GameUI::loseLastRoundPanel, 0.0f}},
       {"reviveLevel"},
       {},
       none},
      {"a premature loss",
       Modes::LeaguesMode,
       Panels::LosePrematurePanel,
       none,
       {{&GameUI::losePrematurePanel, 0.0f}},
       {"prematureLoseSkipRound"},
       {},
       none},
      {"the gift wheel",
       Modes::LeaguesMode,
       Panels::GiftPanel,
       none,
       {{&GameUI::winLeagueGiftPanel, 0.5f}},
       {},
       {},
       [this] { EXPECT_FLOAT_EQ(ui->coinsPanel->Alpha(), 1.0f); }},
      {"the model panel",
       Modes::LeaguesMode,
       Panels::ModelPanel,
       none,
       {{&GameUI::winLeagueModelPanel, 0.5f}},
       {},
       {},
       none},
      {"the bonus-level offer",
       Modes::LeaguesMode,
       Panels::BonusPanel,
       none,
       {{&GameUI::winLeagueBonusPanel, 0.5f}},
       {"openBonusLevel"},
       {},
       [this] {
         EXPECT_FLOAT_EQ(ui->bonusStartButtonRVPanelCanvasGroup->Alpha(), 1.0f);
         EXPECT_FALSE(ui->bonusSkipButtonCanvasGroup->Interactable());
         // This brings the time to about 2.46 s, just short of the 2.5 s at which the skip is due;
         // the next 0.2 s pass it.
         Run(1.9);
         EXPECT_FALSE(ui->bonusSkipButtonCanvasGroup->Interactable()) << "2 s after the panel";
         Run(0.2);
         EXPECT_TRUE(ui->bonusSkipButtonCanvasGroup->Interactable());
         // The skip of the animated layout is enabled too, although the plain one is showing.
         EXPECT_TRUE(ui->bonusAnimatedSkipButtonCanvasGroup->Interactable());
       }},
      {"the animated bonus-level offer",
       Modes::LeaguesMode,
       Panels::BonusPanel,
       [this] { ui->isBonusAnimatedScreen = true; },
       {{&GameUI::winLeagueBonusAnimatedPanel, 0.5f}},
       {"openBonusLevel"},
       {},
       [this] { EXPECT_TRUE(ui->bonusAnimatedStartButtonCanvasGroup->Interactable()); }},
      {"a free bonus level",
       Modes::LeaguesMode,
       Panels::BonusPanel,
       [this] { database->isBonusLevelFree = true; },
       {{&GameUI::winLeagueBonusPanel, 0.5f}},
       {},
       {},
       [this] {
         // With nothing to watch, the video button is hidden and no impression is expected.
         EXPECT_FLOAT_EQ(ui->bonusStartButtonRVPanelCanvasGroup->Alpha(), 0.0f);
         EXPECT_TRUE(ui->bonusAnimatedFreeStartButtonCanvasGroup->Interactable());
         // Put back by hand because the cases that follow use the same database.
         database->isBonusLevelFree = false;
       }},
      {"no panel", Modes::LeaguesMode, Panels::None, none, {}, {}, {}, none},
      {"the plain win panel type", Modes::LeaguesMode, Panels::WinPanel, none, {}, {}, {}, none},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartStage(c.mode);
    c.prepare();
    // Cleared after the stage start and the preparation, so what remains at the end was caused by
    // the switch alone.
    publisher->events.clear();
    publisher->interstitials.clear();
    ui->SetCanvasGroupVisible(c.panel);
    // Also shows that StartStage has hidden the panels the previous case left open.
    for (const auto& [name, field] : ScreenPanels())
      EXPECT_FLOAT_EQ((ui->*field)->Alpha(), 0.0f) << name << " not in the same frame";
    Frame();
    for (const Reveal& reveal : c.revealed) {
      const CanvasGroup& panel = *(ui->*reveal.panel);
      EXPECT_FLOAT_EQ(panel.Alpha(), reveal.delay == 0.0f ? 1.0f : 0.0f);
    }
    // With the frame above this makes about 0.46 s, so a panel due at 0.5 s must still be hidden.
    Run(0.44);
    for (const Reveal& reveal : c.revealed) {
      if (reveal.delay > 0.0f) {
        EXPECT_FLOAT_EQ((ui->*reveal.panel)->Alpha(), 0.0f);
      }
    }
    // Now at about 0.56 s, past the delay, when each panel of the list can be compared with its
    // final state.
    Run(0.1);
    for (const auto& [name, field] : ScreenPanels()) {
      bool expected = false;
      for (const Reveal& reveal : c.revealed)
        expected = expected || reveal.panel == field;
      const CanvasGroup& panel = *(ui->*field);
      EXPECT_FLOAT_EQ(panel.Alpha(), expected ? 1.0f : 0.0f) << name;
      // A panel that is visible but takes no input would leave the player stuck, so a revealed one
      // must also be interactable and catch the touches.
      if (expected) {
        EXPECT_TRUE(panel.Interactable()) << name;
        EXPECT_TRUE(panel.BlocksRaycasts()) << name;
      }
    }
    // Both lists are compared whole, so an extra or repeated offer fails as well as a missing one.
    EXPECT_EQ(Impressions(), c.impressions);
    EXPECT_EQ(publisher->interstitials, c.interstitials);
    c.check();
  }
}

// After a lost round: the revive panel for a revivable league loss, the premature panel
// otherwise, with the place the player reached; the tutorial's lose panel offers no skip.
TEST_F(GameUIPanelSwitchTest, ALostRoundOpensTheLosePanelOfItsModeWithThePlaceReached) {
  // The place comes from the competitors left: 3 gives "3rd" and 11 gives "11th". A single one
  // left gives "2nd" and not "1st", since a player who lost cannot be first. The skip offer is
  // read from the premature panel, so round 4, which opens the revive panel, expects none there.
  struct Case {
    const char* name;
    Modes mode;
    int round;
    int competitorsLeft;
    PanelField panel;
    const char* place;  // empty: the statistics line is not written
    bool skipRoundOffered;
  };
  for (const Case& c : {
           Case{"round 2 of 4, alone", Modes::LeaguesMode, 2, 1, &GameUI::losePrematurePanel, "2nd",
                true},
           Case{"round 3 of 4", Modes::LeaguesMode, 3, 3, &GameUI::losePrematurePanel, "3rd", true},
           Case{"round 4 of 4", Modes::LeaguesMode, 4, 11, &GameUI::loseLastRoundPanel, "11th",
                false},
           Case{"a survival round", Modes::SurvivalMode, 2, 5, &GameUI::losePrematurePanel, "",
                true},
           Case{"a bonus round", Modes::BonusMode, 1, 5, &GameUI::losePrematurePanel, "", true},
           Case{"a tutorial round", Modes::TutorialMode, 1, 1, &GameUI::losePrematurePanel, "",
                false},
       }) {
    SCOPED_TRACE(c.name);
    StartStage(c.mode);
    logic->SetCurrentRoundID(c.round);
    database->leagueCurrentCompetitorsLeft = c.competitorsLeft;
    // Emptied so that an empty text afterwards proves the line was not written, and not that it
    // kept an older place.
    ui->loseLastRoundStatisticsText->SetText("");
    ui->StartSequence(ui->LoseCanvasVisibilityDelay());
    // A panel shows no earlier than the frame after it is asked for, so the sequence and the
    // reveal get two frames between them.
    Frame(2);
    for (const auto& [name, field] : ScreenPanels())
      EXPECT_FLOAT_EQ((ui->*field)->Alpha(), field == c.panel ? 1.0f : 0.0f) << name;
    EXPECT_EQ(ui->loseLastRoundStatisticsText->GetText(), c.place);
    Run(2.0);
    // Compared as a yes or no: the button counts as offered once it has all but fully faded in,
    // which the 2 s leave time for.
    EXPECT_EQ(ui->losePrematureSkipRoundButton->Alpha() > 0.99f, c.skipRoundOffered)
        << "the premature panel's skip-round offer, 1.5 s after it opens";
  }
}

}  // namespace
// A completed survival run hides the survival panel's buttons for the reward's moment; they come
// back after it, so the player can collect and leave.
TEST_F(GameUIPanelSwitchTest, ACompletedSurvivalRunGivesItsButtonsBackAfterTheReward) {
  // The buttons are hidden first, then the panel opens, and the reward starts half a second later.
  // From there they must still be off after 1 s and back after 1.6 s.
  StartStage(Enums::ModesTypes::SurvivalMode);
  // Called through the MatchDisplay service, while the results are read from `ui`, so the test
  // also covers the link between the two.
  MatchDisplay* display = engine.GetService<MatchDisplay>();
  ASSERT_NE(display, nullptr);
  display->HideSurvivalButtonsGroup();
  display->SetCanvasGroupVisible(Enums::PanelTypes::WinStagePanel);
  Run(0.5);
  display->ActivateSurvivalRewardAnimation();
  const CanvasGroup& buttons = *ui->survivalButtonsCanvasGroup;
  Run(1.0);
  EXPECT_FALSE(buttons.Interactable()) << "hidden while the reward shows";
  Run(0.6);
  EXPECT_TRUE(buttons.Interactable());
  EXPECT_FLOAT_EQ(buttons.Alpha(), 1.0f);
}

// A free bonus level is started from the layout the offer shows in, the plain one included.
TEST_F(GameUIPanelSwitchTest, AFreeBonusLevelOffersItsStartOnThePlainLayout) {
  // Set before the stage starts, unlike in the table above, so the flag also has to survive
  // StartStage.
  database->isBonusLevelFree = true;
  StartStage(Enums::ModesTypes::LeaguesMode);
  // The plain layout is the point of this test; with the animated one the checks below would prove
  // nothing about it.
  ASSERT_FALSE(ui->isBonusAnimatedScreen);
  ui->SetCanvasGroupVisible(Enums::PanelTypes::BonusPanel);
  Run(0.6);
  // The free start button belongs by name to the animated layout, so its state is asked for at its
  // own game object while the plain panel is the one open.
  const CanvasGroupState free =
      CanvasGroup::StateAt(ui->bonusAnimatedFreeStartButtonCanvasGroup->gameObject());
  EXPECT_FLOAT_EQ(free.alpha, 1.0f) << "the free start shows with the plain panel";
  EXPECT_TRUE(free.interactable);
  EXPECT_FLOAT_EQ(ui->bonusStartButtonRVPanelCanvasGroup->Alpha(), 0.0f) << "no video to watch";
}

}  // namespace qr::test

/*
 * Plays the lose panels, the gift wheel, the round-won panel and the new-character offer frame by
 * frame, and checks what can be seen, tapped and paid out. A test opens a panel, lets game time
 * pass with Run or Frame, taps at screen positions, and answers a requested video with
 * CompleteRewarded. Results are read from canvas groups, the profile and the fake publisher's
 * event log, which a test reads as running totals, so a count also covers its earlier taps. SetUp
 * has to install the input service before the first tap.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "HudWorld.h"
#include "InterfaceSnapshot.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "hud/GameUIAnimations.h"
#include "hud/NewInGameName.h"
#include "hud/RVButton.h"
#include "hud/RouletteManager.h"

namespace qr::test {
namespace {

using Panels = Enums::PanelTypes;

// The lose panels and the gift wheel of the display as the game lays it out, played the way a
// player meets them: a countdown that runs out, a second loss in the same match, a wheel spun
// as often as its buttons allow. Taps go through the input service onto the laid-out buttons.
class SecondChancesTest : public HudWorld {
 protected:
  void SetUp() override {
    StartStage(Enums::ModesTypes::LeaguesMode);
    input = &Input::Install(engine);
    Frame();
  }
  // Draws the interface on the CPU and writes it next to the build for a person to look at.
  void Snapshot(const std::string& name) {
    (void)WriteInterfaceSnapshot(CanvasSystem::Of(engine).BuildDrawList(), name, 0xFF8A5A2E);
  }
  // A finger down and up on the middle of a laid-out element.
  void Tap(const Component& element) {
    // The tap goes to a place on the screen, not to the element itself, so whatever takes raycasts
    // there receives it. Press and release are both injected before a frame runs, and the two
    // frames after them let the interface react. The element's object must have a RectTransform.
    const glm::vec2 at = element.gameObject().GetComponent<RectTransform>()->ScreenPosition();
    input->InjectPointer(at, true);
    input->InjectPointer(at, false);
    Frame(2);
  }
  // Visible, usable and blocking must hold together. A group halfway through a fade, say at alpha
  // 0.5, is neither Offered nor Gone, so a false result from one does not imply the other.
  [[nodiscard]] static bool Offered(const CanvasGroup& group) {
    return group.Alpha() > 0.99f && group.Interactable() && group.BlocksRaycasts();
  }
  [[nodiscard]] static bool Gone(const CanvasGroup& group) {
    return group.Alpha() < 0.01f && !group.Interactable() && !group.BlocksRaycasts();
  }
  [[nodiscard]] Animator& UiAnimator() const { return *ui->uiAnimations->gameUIAnim; }
  // The revive button has no group of its own here: the CanvasGroup that fades the offer sits on
  // the button's parent, so moving the button in the hierarchy breaks this lookup.
  [[nodiscard]] CanvasGroup& ReviveOffer() const {
    return *ui->reviveLevelRVButton->transform().Parent()->gameObject().GetComponent<CanvasGroup>();
  }
  // Videos asked for at `placement` (each request logs its click first).
  [[nodiscard]] int Clicks(const std::string& placement) const {
    // Counts requests, whether or not the video was finished; a test that needs finished videos
    // counts "rvWatched" through Logged instead.
    return Logged("rvClicked", placement);
  }
  [[nodiscard]] int Logged(const std::string& name, const std::string& placement) const {
    return static_cast<int>(std::count_if(
        publisher->events.begin(), publisher->events.end(), [&](const FakePublisher::Event& e) {
          // The order of the checks matters. The name filters out events whose first parameter may
          // not be a string, for which std::get would throw, and the empty check comes before
          // index 0 is read.
          return e.name == name && !e.parameters.Entries().empty() &&
                 std::get<std::string>(e.parameters.Entries()[0].second) == placement;
        }));
  }
  // Loses round `round` of the 4-round stage and waits `seconds` on the panel it opens.
  void Lose(int round, Panels panel, double seconds) {
    // The round is set first, so the panel opens with that round already current. Passing 0
    // seconds leaves the stepping to the caller, who can then look at the very first frames.
    logic->SetCurrentRoundID(round);
    ui->SetCanvasGroupVisible(panel);
    Run(seconds);
  }

  Input* input = nullptr;
};

TEST_F(SecondChancesTest, WhenTheReviveCountdownRunsOutOnlyTheSkipRoundOfferIsLeft) {
  // One second in, the countdown is still running; by six seconds in total it has ended and the
  // two offers have changed places.
  Lose(3, Panels::LoseLastRoundPanel, 1.0);
  EXPECT_TRUE(Offered(ReviveOffer()));
  EXPECT_TRUE(Gone(*ui->loseLastRoundSkipRoundButton));
  Run(5.0);
  EXPECT_TRUE(Gone(ReviveOffer())) << "the skip-round offer replaces the revive offer";
  EXPECT_TRUE(Offered(*ui->loseLastRoundSkipRoundButton));
  Snapshot("hud-lose-after-countdown");

  // The tap aims at the middle of the dead revive button. The skip-round click that is logged
  // instead shows that the two offers share that spot and that the hidden one no longer blocks it.
  EXPECT_FALSE(ui->reviveLevelRVButton->gameObject().GetComponent<Button>()->IsInteractable());
  Tap(*ui->reviveLevelRVButton);
  EXPECT_EQ(Clicks("reviveLevel"), 0) << "no revive once the stage went to the end of its list";
  EXPECT_EQ(Clicks("revivableLoseSkipRound"), 1) << "the finger lands on the offer in its place";
}

TEST_F(SecondChancesTest, ASecondRevivableLossOpensWithReviveAndItsCountdownClear) {
  // Six seconds take the first loss past its countdown, so the skip offer has been on show and
  // used before the second loss begins.
  Lose(3, Panels::LoseLastRoundPanel, 6.0);
  Tap(*ui->revivableLoseSkipRoundButton);
  publisher->CompleteRewarded(true);
  Run(2.0);
  EXPECT_TRUE(Gone(*ui->loseLastRoundPanel));

  Lose(4, Panels::LoseLastRoundPanel, 0.0);
  // Looks at every one of the first 30 frames, because a skip offer left over from the first loss
  // might flash for a single frame and be gone by a later check.
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    ASSERT_LT(ui->loseLastRoundSkipRoundButton->Alpha(), 0.01f) << "frame " << frame;
  }
  EXPECT_TRUE(Offered(ReviveOffer()));
  // A slider still above 0.8 after those frames shows that the countdown started again from near
  // full and did not keep the value the first loss left behind.
  EXPECT_GT(ui->reviveCountdownSlider->Value(), 0.8f);
  Snapshot("hud-lose-second-revivable");
  Tap(*ui->reviveLevelRVButton);
  EXPECT_EQ(Clicks("reviveLevel"), 1) << "the tap reaches REVIVE";
  EXPECT_EQ(Clicks("revivableLoseSkipRound"), 1) << "only the first loss's skip";
}

TEST_F(SecondChancesTest, EveryPrematureLossWaitsItsDelayBeforeOfferingTheSkip) {
  // The second pass is the real check: it fails if the animator flag or the skip group is still
  // set from the first loss. In each pass nothing is offered at one second and the skip is there
  // at two.
  for (int loss = 0; loss < 2; ++loss) {
    SCOPED_TRACE(loss);
    Lose(2, Panels::LosePrematurePanel, 1.0);
    EXPECT_FALSE(UiAnimator().GetBool("IsLostPrematureSkipButton"));
    EXPECT_TRUE(Gone(*ui->losePrematureSkipRoundButton));
    Run(1.0);
    EXPECT_TRUE(Offered(*ui->losePrematureSkipRoundButton));
    Tap(*ui->prematureLoseSkipRoundButton);
    publisher->CompleteRewarded(true);
    Run(1.5);
    EXPECT_TRUE(Gone(*ui->losePrematurePanel));
  }
  EXPECT_EQ(Logged("rvWatched", "prematureLoseSkipRound"), 2);
}

TEST_F(SecondChancesTest, TheWheelGivesOnePaidSpinAndThenNoSpinAgain) {
  RouletteManager& wheel = *ui->rouletteManager;
  ui->SetCanvasGroupVisible(Panels::GiftPanel);
  Run(1.0);
  ASSERT_TRUE(Offered(*wheel.leagueGiftSkipButtonCanvasGroup)) << "skipping is offered at first";
  // All eight slices hold the same 50 coins, so the outcome does not depend on where the wheel
  // stops.
  wheel.RefreshRouletteGifts(std::vector<RewardStruct>(
      8, RewardStruct(Enums::GiftRewardTypes::Coins, Enums::GiftMoreSpecificRewardTypes::None, -1,
                      50, nullptr)));
  Tap(*wheel.giftOpenButton);
  EXPECT_TRUE(Gone(*wheel.leagueGiftSkipButtonCanvasGroup)) << "no leaving while it turns";
  Run(7.0);
  wheel.FromGiftByCollect();
  Run(1.5);
  ASSERT_TRUE(Offered(*wheel.leagueGiftSpinAgainButtonCanvasGroup));
  Tap(*wheel.spinAgainGiftRVButton);
  ASSERT_EQ(Clicks("spinAgainGift"), 1);
  publisher->CompleteRewarded(true);
  // Checked with no frame in between, so the offer has to close while the video's completion is
  // being handled, not in a later fade.
  EXPECT_TRUE(Gone(*wheel.leagueGiftSpinAgainButtonCanvasGroup)) << "one paid spin per wheel";
  Run(7.0);
  // Read after the paid spin has had its seven seconds, so that gift is already in the sum and a
  // later change could only come from a third spin.
  const int coins = profile->GetCoins();
  Snapshot("hud-wheel-after-paid-spin");
  Tap(*wheel.spinAgainGiftRVButton);
  wheel.FromGiftBySpinAgain();  // even a handler reached some other way pays no third spin
  publisher->CompleteRewarded(true);
  Run(7.0);
  EXPECT_EQ(Clicks("spinAgainGift"), 1);
  EXPECT_EQ(profile->GetCoins(), coins) << "no third gift";
}

TEST_F(SecondChancesTest, SkippingTheWheelBeforeTheFirstCollectGoesThroughTheInterstitial) {
  ui->SetCanvasGroupVisible(Panels::GiftPanel);
  Run(1.0);
  RouletteManager& wheel = *ui->rouletteManager;
  Tap(*wheel.leagueGiftSkipButtonCanvasGroup);
  EXPECT_EQ(publisher->interstitials.front(), "skipGift");
}

TEST_F(SecondChancesTest, TheRoundWonPanelOpensTheNamePanel) {
  ui->SetCanvasGroupVisible(Panels::WinRoundPanel);
  Run(0.5);
  // Found by its object name, so renaming the button in the layout fails the test at the next
  // line.
  GameObject* button = engine.Scenes().ActiveScene().Find("ChangeName");
  ASSERT_NE(button, nullptr);
  Tap(*button->GetComponent<RectTransform>());
  // The tap marks the name as asked at once, while the panel itself is checked only after a
  // further 1.1 seconds.
  EXPECT_TRUE(profile->GetIsNameAlreadyChanged());
  Run(1.1);
  EXPECT_TRUE(ui->newInGameName->namePanel->ActiveSelf());
}

TEST_F(SecondChancesTest, TheNewCharacterOfferOpensWithABurstOfConfetti) {
  ASSERT_TRUE(ui->modelRevealParticle);
  EXPECT_FALSE(ui->modelRevealParticle->ActiveSelf());
  ui->currentStartedStage = ui->currentStartedMaxStage = 3;
  ui->StartSequence(ui->ToWinLeagueModelRewardPanelSequence());
  Frame(2);
  ASSERT_TRUE(ui->modelRevealParticle->ActiveSelf()) << "a fresh profile has models to win";
  auto* burst = ui->modelRevealParticle->GetComponent<ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  // Two frames are enough for particles to exist, so the confetti comes with the panel and not
  // after it.
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_GT(burst->ParticleCount(), 0);
}

TEST_F(SecondChancesTest, TheStoreIsMarkedOnlyWhenTheWheelGivesSomethingNew) {
  using Specific = Enums::GiftMoreSpecificRewardTypes;
  RouletteManager& wheel = *ui->rouletteManager;
  // Starts from a cleared mark, so a mark seen later must come from the steps below.
  profile->UpdateIsStoreNotificationButton(false);
  logic->CreateGiftReward(false);
  ASSERT_FALSE(logic->giftRewardsStructs.empty());
  ASSERT_EQ(logic->giftRewardsStructs[0].specificRewardType, Specific::Model)
      << "a new list pictures an unowned model first";
  EXPECT_FALSE(profile->GetIsStoreNotificationButton()) << "a picture is not a gift";

  const std::vector<bool>& owned = profile->GetOwnedColors();
  // Index of the first owned and the first missing colour: flags {true, false, false} give 0 and
  // 1. A search that finds nothing yields the size, which the two asserts below reject. Both are
  // taken before a spin can change the flags.
  const int have = static_cast<int>(std::find(owned.begin(), owned.end(), true) - owned.begin());
  const int lack = static_cast<int>(std::find(owned.begin(), owned.end(), false) - owned.begin());
  ASSERT_LT(have, static_cast<int>(owned.size()));
  ASSERT_LT(lack, static_cast<int>(owned.size()));
  // The owned colour must come first. The mark is cleared only once, before the loop, so a mark
  // set by the new colour would still be there for the owned one.
  for (const auto& [colour, marked] : {std::pair{have, false}, std::pair{lack, true}}) {
    SCOPED_TRACE(colour);
    wheel.RefreshRouletteGifts(std::vector<RewardStruct>(
        8, RewardStruct(Enums::GiftRewardTypes::StoreItem, Specific::Color, colour, 1, nullptr)));
    wheel.OnStartRoulette();
    Run(7.0);
    EXPECT_EQ(profile->GetIsStoreNotificationButton(), marked);
  }
}

}  // namespace
}  // namespace qr::test

/*
 * Drives the match display by hand and checks what a player would see on each panel. A test loads
 * a scene, writes rounds, coins or competitor counts straight into the controller and the
 * catalogue, calls a method of the display, and lets frames pass. It then reads texts, alphas,
 * slider values, animator flags and the events recorded by the fake publisher. The scene must be
 * loaded first, because loading is what fills the shared logic and ui pointers, and each new load
 * of a game scene replaces them. Time moves only through Frame and Run at 0.02 s a frame, so
 * Run(0.4) is exactly 20 frames.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "HudWorld.h"
#include "InterfaceSnapshot.h"
#include "access/AccessSettings.h"
#include "contestants/ContestantCues.h"
#include "engine/anim/Animator.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/AchievementsUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIProgressbar.h"
#include "hud/NewInGameName.h"
#include "hud/RouletteManager.h"
#include "hud/RoundProgressSlot.h"
#include "hud/ThemePicturesDisplay.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/AchievementManager.h"
#include "services/GameCameraAndLightsManager.h"

namespace qr::test {
namespace {

using Panels = Enums::PanelTypes;

// UiAnimator follows ui, which stays null until a scene with a display has been loaded, so
// StartStage or LoadAnchoredScene has to run before it is used.
class GameUIScreensTest : public HudWorld {
 protected:
  // Draws the interface on the CPU and writes it next to the build for a person to look at.
  void Snapshot(const std::string& name, uint32_t clear = 0xFF8A5A2E) {
    (void)WriteInterfaceSnapshot(CanvasSystem::Of(engine).BuildDrawList(), name, clear);
  }
  [[nodiscard]] std::string TextOf(const Ref<Text>& text) const { return text->GetText(); }
  [[nodiscard]] Animator& UiAnimator() const { return *ui->uiAnimations->gameUIAnim; }
  // Whether `rect` is drawn over the whole 720 x 1280 screen.
  [[nodiscard]] static bool CoversTheScreen(const RectTransform& rect) {
    // Half a pixel of slack on each side absorbs rounding: a left edge at 0.3 or a right edge at
    // 719.6 still counts as covering, while a right edge at 719 does not.
    const UiRect drawn = rect.ScreenRect();
    return drawn.min.x <= 0.5f && drawn.min.y <= 0.5f && drawn.max.x >= 719.5f &&
           drawn.max.y >= 1279.5f;
  }
  // A game scene with the camera anchors, built by the game scene's own display builder.
  void LoadAnchoredScene() {
    // The scene is registered again under the same name on each call, which happens when a test
    // loads it once per motion setting.
    engine.Scenes().Register("Anchored", [this](Scene& scene) {
      GameObject& sun = scene.CreateGameObject("Directional Light");
      sun.AddComponent<Light>();
      for (const char* name : {"DefaultCameraTransform", "LoseCameraTransform"}) {
        GameObject& anchor = scene.CreateGameObject(name);
        // The first letter picks the height, 10 for DefaultCameraTransform and 3 for
        // LoseCameraTransform, so the two views stand at different places.
        anchor.transform().SetPosition({0.0f, name[0] == 'D' ? 10.0f : 3.0f, -8.0f});
      }
      GameObject& camera = scene.CreateGameObject("Main Camera");
      camera.SetTag("MainCamera");
      camera.AddComponent<Camera>();
      // The controller is created before the display because BuildForGameScene is handed only the
      // scene, and a test expects the display to hold this very controller.
      logic = &scene.CreateGameObject("LogicManager").AddComponent<LogicManager>();
      logic->roundsAmount = 4;
      ui = &GameUIBuilder::BuildForGameScene(scene);
    });
    // The mode is set ahead of the load, since the display is built while the scene loads.
    database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Anchored"));
    Frame();
  }
  // Counts the recorded rvImpression events whose first parameter equals the placement, so the
  // result depends on the placement being the first entry of the event.
  [[nodiscard]] int ImpressionsOf(const std::string& placement) const {
    return static_cast<int>(std::count_if(
        publisher->events.begin(), publisher->events.end(), [&](const FakePublisher::Event& e) {
          // The name is compared first, so the first parameter is read as a string for impressions
          // only; std::get would throw on an event whose first entry holds another type.
          return e.name == "rvImpression" &&
                 std::get<std::string>(e.parameters.Entries()[0].second) == placement;
        }));
  }
};

TEST_F(GameUIScreensTest, ALeagueMatchStartsWithItsTitleCountersAndRoundSlots) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  EXPECT_EQ(TextOf(ui->stageText),
            "TOURNAMENT #" + std::to_string(database->GetUntilCurrentLeagueStageCount()));
  EXPECT_EQ(TextOf(ui->modelProgressText), "NEW SKIN 0%");
  EXPECT_EQ(TextOf(ui->coinsText), "0");
  EXPECT_EQ(TextOf(ui->inGameCompetitorsCountText),
            std::to_string(database->leaguePreviouslyCompetitorsLeft));
  EXPECT_EQ(TextOf(ui->announcementText), "PLAYERS JOINING THE ROUND");
  EXPECT_TRUE(UiAnimator().GetBool("IsWaitingForPlayers"));
  // The expected number of slots is taken from the catalogue, not from the 4 rounds the fixture
  // gives the controller.
  const int rounds = database->GetCurrentStageRoundsAmount();
  EXPECT_EQ(static_cast<int>(ui->uiProgressbar->gameRoundSlots.size()), rounds);
  EXPECT_TRUE(ui->uiProgressbar->specialSlot);
  EXPECT_EQ(ui->uiProgressbar->gameRoundSlots[0]->anim->GetInteger("ProgressRoundState"), 1);

  ui->ShowIsWaitingForPlayersAnnouncement(false);
  EXPECT_EQ(TextOf(ui->announcementText), "COMPETITORS");
  // The first two offers are switched on and the third is not, so after 20 frames useClue and
  // removeAnswer have one impression each and moreTime has none.
  ui->ShowPowerUpOffers(true, true, false);
  Run(0.4);
  EXPECT_EQ(ImpressionsOf("useClue"), 1);
  EXPECT_EQ(ImpressionsOf("removeAnswer"), 1);
  EXPECT_EQ(ImpressionsOf("moreTime"), 0);
  Snapshot("hud-in-play");
  // The second picture is drawn over an all-zero background and has its own name, otherwise it
  // would overwrite the first one.
  Snapshot("hud-in-play-overlay", 0x00000000);
  // The second press comes without a frame in between, so the offer has to be used up by the first
  // press itself and not by a later update.
  ui->OnClueButton();
  ui->OnClueButton();
  EXPECT_FALSE(ui->isClueAvailable) << "one press per offer";
  EXPECT_FALSE(UiAnimator().GetBool("IsClueRevealed"));
}

TEST_F(GameUIScreensTest, AWonRoundBeforeTheLastRevealsTheCompetitorsPanelOnTheNextFrame) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  logic->SetCurrentCoinsPool(60);
  ui->UpdateCompetitorsPanelInformation(1);
  EXPECT_EQ(TextOf(ui->leagueCompetitorsRoundText), "ROUND 1\nCOMPLETE!");
  EXPECT_EQ(TextOf(ui->leagueCompetitorsCoinsText), "60");
  // The request updates the round text at once but leaves the panel hidden until a frame has run,
  // which is why the alpha is read both before and after Frame.
  ui->SetCanvasGroupVisible(Panels::WinRoundPanel);
  EXPECT_EQ(TextOf(ui->roundText), "ROUND 1");
  EXPECT_FLOAT_EQ(ui->winLeaguePanel->Alpha(), 0.0f) << "not in the same frame";
  Frame();
  EXPECT_FLOAT_EQ(ui->winLeaguePanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->winLeagueRoundPanel->Alpha(), 1.0f);
  EXPECT_TRUE(ui->winLeagueRoundPanel->Interactable());
  EXPECT_TRUE(UiAnimator().GetBool("IsTimerMultiplierText"));
  EXPECT_FLOAT_EQ(ui->leagueProgressPanel->Alpha(), 0.0f);
  ui->TryShowCompetitorsContinueButton();
  Run(0.6);
  Snapshot("hud-round-won");

  // A fade takes input away immediately and alpha later: the panel stops being interactable and
  // stops blocking raycasts within this call, while its alpha is only checked after 25 more
  // frames.
  ui->FadeOut(ui->winLeagueRoundPanel);
  EXPECT_FALSE(ui->winLeagueRoundPanel->Interactable());
  EXPECT_FALSE(ui->winLeagueRoundPanel->BlocksRaycasts());
  Run(0.5);
  EXPECT_FLOAT_EQ(ui->winLeagueRoundPanel->Alpha(), 0.0f);
}

TEST_F(GameUIScreensTest, TheUpperCompetitorsCounterCountsDownToTheOnesLeftMinusThePlayer) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  // With 12 competitors left the counter ends at 12 - 1 = 11, and the slider at 11 / 50 = 0.22 of
  // the maximum. The previous value of 30 is where the count comes from.
  database->leagueMaxCompetitorsLeft = 50;
  database->leaguePreviouslyCompetitorsLeft = 30;
  database->leagueCurrentCompetitorsLeft = 12;
  ui->StartCompetitorsUpperPanelCount(Enums::ModesTypes::LeaguesMode);
  // 20 frames end at 0.4 s, still inside the initial wait; the next 50 bring the total to 1.4 s,
  // by which time the count has finished.
  Run(0.4);
  EXPECT_NE(TextOf(ui->inGameCompetitorsCountText), "11") << "waits 0.5 s first";
  Run(1.0);
  EXPECT_EQ(TextOf(ui->inGameCompetitorsCountText), "11");
  EXPECT_NEAR(ui->inGameCompetitorsSlider->Value(), 11.0f / 50.0f, 1e-5f);

  // Previous and current are now both 12, so there is nothing to count down.
  database->leaguePreviouslyCompetitorsLeft = 12;
  ui->UpdateUpperPanelCoinsText(5);
  ui->StartCompetitorsUpperPanelCount(Enums::ModesTypes::LeaguesMode);
  // A marker that no count could produce is written after the start, so a single write by the
  // counter during the next second would show up as a difference.
  ui->inGameCompetitorsCountText->SetText("unchanged");
  Run(1.0);
  EXPECT_EQ(TextOf(ui->inGameCompetitorsCountText), "unchanged");
}

TEST_F(GameUIScreensTest, TheReviveCountdownRunsOutIntoTheSkipRoundOfferBeforeTheLastRound) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  // The fixture's controller has 4 rounds, so round 3 is revivable and still has a round after it
  // to skip to.
  logic->SetCurrentRoundID(3);
  logic->SetCurrentCoinsPool(40);
  ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
  EXPECT_EQ(ImpressionsOf("reviveLevel"), 1);
  EXPECT_EQ(TextOf(ui->loseLastRoundCoinsText), "40");
  EXPECT_EQ(TextOf(ui->loseLastRoundRoundText), "ROUND 3");
  Frame();
  EXPECT_TRUE(UiAnimator().GetBool("IsLostLastRoundButtons"));
  Run(0.6);
  Snapshot("hud-revive");
  // Together with the frames already run this reaches about 2 s after the panel opened, enough for
  // the 40 coins to reach zero.
  Run(1.4);
  EXPECT_EQ(TextOf(ui->loseLastRoundCoinsText), "0") << "the coins at stake drain away";
  // About 3.5 s in, the countdown must still have time left and the skip offer must not have been
  // logged yet.
  Run(1.5);
  EXPECT_GT(ui->reviveCountdownSlider->Value(), 0.0f);
  EXPECT_EQ(ImpressionsOf("revivableLoseSkipRound"), 0);
  // Six more seconds take the slider to zero, and the offer that follows is logged once, not on
  // each frame spent at zero.
  Run(6.0);
  EXPECT_FLOAT_EQ(ui->reviveCountdownSlider->Value(), 0.0f);
  EXPECT_EQ(ImpressionsOf("revivableLoseSkipRound"), 1);
}

TEST_F(GameUIScreensTest, AReviveVideoNotWatchedRestartsTheCountdownAndAWatchedOneGoesBackToPlay) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  logic->SetCurrentRoundID(4);
  ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
  Run(2.0);
  // The slider falls towards zero as time passes, so a larger value later on means that more time
  // is left.
  const float before = ui->reviveCountdownSlider->Value();
  ui->OnReviveButton();
  // The video is still open here because the fake publisher finishes it only when CompleteRewarded
  // is called, so a whole second of frames must leave the slider where it was.
  Run(1.0);
  EXPECT_FLOAT_EQ(ui->reviveCountdownSlider->Value(), before) << "stopped while the video plays";
  ASSERT_EQ(publisher->rewarded.size(), 1u);
  EXPECT_EQ(publisher->rewarded[0].placement, "reviveLevel");
  publisher->CompleteRewarded(false);
  // Five frames are few enough that a restarted countdown still stands above the value kept from 2
  // s into the first one; a countdown that merely resumed would be below it.
  Run(0.1);
  EXPECT_GT(ui->reviveCountdownSlider->Value(), before) << "a fresh countdown";

  ui->OnReviveButton();
  publisher->CompleteRewarded(true);
  EXPECT_EQ(publisher->EventNames().back(), "rvWatched");
  // Completing the video switches the panels straight away, before a frame runs: the lose panel
  // loses its input, the progress panel returns and the coins panel is hidden.
  EXPECT_FALSE(ui->loseLastRoundPanel->Interactable());
  EXPECT_FLOAT_EQ(ui->leagueProgressPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->coinsPanel->Alpha(), 0.0f);
  // These 300 frames would let a countdown that was still running move on towards its end, so the
  // absence of the skip impression shows that it was stopped.
  Run(6.0);
  EXPECT_FLOAT_EQ(ui->loseLastRoundPanel->Alpha(), 0.0f);
  EXPECT_EQ(ImpressionsOf("revivableLoseSkipRound"), 0) << "the countdown stays stopped";
}

TEST_F(GameUIScreensTest, CoinsFlyAsOneIconPerTwentyWhileTheCounterCountsUpToTheEnd) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  ui->UpdateUpperPanelCoinsText(1000);
  // The last three numbers are the counter's start, the coins added and the end: 1000 + 150 =
  // 1150.
  ui->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
      Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
      GameUI::FlightOrigin::Screen({360.0f, 900.0f}), 1000, 150, 1150);
  int most = 0;
  bool rose = false;
  // 150 frames are 3 s, which covers the initial wait, the flight and the counting.
  for (int i = 0; i < 150; ++i) {
    Frame();
    // Keeps the largest number of icons seen in the air at one time. 150 coins at twenty per icon
    // make 7.5, so at most 8 may show, and at least 2 must overlap.
    most = std::max(most, ui->coinCreator->CurrenciesShown(Enums::CurrencyTypes::Coins));
    // The first 25 frames end at 0.5 s, safely short of the 0.6 s wait.
    if (i < 25) {
      EXPECT_EQ(TextOf(ui->coinsText), "1000") << "the counter waits 0.6 s";
    }
    const int shown = std::stoi(TextOf(ui->coinsText));
    // One reading strictly between the two ends is enough to prove that the counter climbed and
    // did not jump from 1000 to 1150.
    rose = rose || (shown > 1000 && shown < 1150);
  }
  EXPECT_EQ(TextOf(ui->coinsText), "1150");
  EXPECT_TRUE(rose);
  EXPECT_LE(most, 8);
  EXPECT_GE(most, 2);
}

TEST_F(GameUIScreensTest, ThePrematureLosePanelOffersTheSkipAfterItsDelay) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  logic->SetCurrentRoundID(2);
  ui->SetCanvasGroupVisible(Panels::LosePrematurePanel);
  // The impression is logged when the panel is requested, before the button itself is revealed;
  // the animator flag is still false after 1 s and true by 2 s.
  EXPECT_EQ(ImpressionsOf("prematureLoseSkipRound"), 1);
  Run(1.0);
  EXPECT_FALSE(UiAnimator().GetBool("IsLostPrematureSkipButton"));
  Run(1.0);
  EXPECT_TRUE(UiAnimator().GetBool("IsLostPrematureSkipButton"));
  Snapshot("hud-lose-premature");
}

TEST_F(GameUIScreensTest, TheModelPanelFillsTheNewSkinProgressOfTheStageJustWon) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  // Stage 4 of 10 has just been won, so the bar runs from 3 / 10 = 30% to 4 / 10 = 40%. Both
  // fields must be set before the panel is requested.
  ui->currentStartedStage = 4;
  ui->currentStartedMaxStage = 10;
  logic->SetCurrentCoinsPool(120);
  profile->AddPlayerCoins(120);  // the controller credits the pool on the win
  ui->SetCanvasGroupVisible(Panels::WinStagePanel);
  // The offer shows three times the pool of 120 coins.
  EXPECT_EQ(TextOf(ui->earnedDoubleCoinsText), "360");
  EXPECT_EQ(ImpressionsOf("doubleMoneyFinishStage"), 1);
  // At 1.3 s the fill is caught under way, anywhere from 30% to 35%; by 2.5 s it must have reached
  // 40%.
  Run(1.3);
  const std::string filling = TextOf(ui->modelProgressText);
  EXPECT_TRUE(filling == "New skin 30%" || filling == "New skin 31%" || filling == "New skin 32%" ||
              filling == "New skin 33%" || filling == "New skin 34%" || filling == "New skin 35%")
      << filling;
  Run(1.2);
  EXPECT_EQ(TextOf(ui->modelProgressText), "New skin 40%");
  EXPECT_FLOAT_EQ(ui->modelProgressSlider->Value(), 0.4f);
  Snapshot("hud-model");

  // Read after the pool was credited and before the skip, so a payment made by the skip would show
  // up as a difference.
  const int coins = profile->GetCoins();
  ui->OnLeagueDoubleCoinsRewardBySkip();
  EXPECT_FALSE(ui->modelDoubleCoinsButton->Interactable());
  EXPECT_FALSE(ui->modelSkipDoubleCoinsButton->Interactable());
  // Three seconds leave time for a delayed payment or a running counter to finish before the
  // balance and the text are compared.
  Run(3.0);
  EXPECT_EQ(profile->GetCoins(), coins) << "the skip pays nothing more";
  EXPECT_EQ(TextOf(ui->coinsText), std::to_string(coins));
}

// The wheel opening after the last round of a gift turn is played through in
// MatchWithDisplayTest; this is the panel switch's own part.
TEST_F(GameUIScreensTest, TheGiftPanelSwitchShowsTheCoinsAndRevealsTheWheelHalfASecondLater) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(ui->rouletteManager);
  ui->SetCanvasGroupVisible(Panels::GiftPanel);
  EXPECT_FLOAT_EQ(ui->coinsPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->leagueProgressPanel->Alpha(), 0.0f);
  EXPECT_FALSE(ui->winLeagueRoundPanel->Interactable()) << "the round panel fades out";
  // The readings at 0.4 s and 0.6 s lie on either side of the half-second delay.
  Run(0.4);
  EXPECT_FLOAT_EQ(ui->winLeagueGiftPanel->Alpha(), 0.0f);
  Run(0.2);
  EXPECT_FLOAT_EQ(ui->winLeagueGiftPanel->Alpha(), 1.0f);
  EXPECT_TRUE(ui->winLeagueGiftPanel->Interactable());
  Snapshot("hud-gift");
}

TEST_F(GameUIScreensTest, ABonusLevelShowsItsTitleAndQuestionPanel) {
  // This is the same scene the league tests load; the mode chosen before loading is what brings up
  // the bonus panel and leaves the league progress panel hidden.
  StartStage(Enums::ModesTypes::BonusMode);
  EXPECT_EQ(TextOf(ui->stageText), "BONUS LEVEL");
  EXPECT_EQ(TextOf(ui->roundText), "");
  EXPECT_FLOAT_EQ(ui->bonusGamePanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->leagueProgressPanel->Alpha(), 0.0f);
  EXPECT_TRUE(ui->bonusModeUI);
}

TEST_F(GameUIScreensTest, TheContestantsCuesReachTheAnnouncementAndTheFallenCoins) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  // The cues are an engine service and not part of the scene, so this pointer is still used after
  // the scene below has been replaced.
  ContestantCues* cues = engine.GetService<ContestantCues>();
  ASSERT_NE(cues, nullptr);
  cues->ShowIsWaitingForPlayersAnnouncement(false);
  EXPECT_EQ(TextOf(ui->announcementText), "COMPETITORS");
  // The icon is counted right after the call with no frame in between, so it has to exist as soon
  // as the cue returns.
  cues->CreateUICurrencyFromWorldLocation(
      Enums::CurrencyTypes::Coins, Enums::CurrencyPreAnimationType::None, {0, 1, 5}, false, false);
  EXPECT_EQ(ui->coinCreator->CurrenciesShown(Enums::CurrencyTypes::Coins), 1);
  cues->CreateSound(Enums::SoundType::CorrectAnswer);  // no sound manager: skipped
  // The Boot scene builds no display and does not reset ui or logic, so neither pointer may be
  // used after this load.
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Boot"));
  Frame();
  cues->ShowIsWaitingForPlayersAnnouncement(true);  // the display is gone: skipped
}

TEST_F(GameUIScreensTest, AGameSceneDisplayMovesTheCameraToTheLoseViewBehindAFade) {
  LoadAnchoredScene();
  ASSERT_TRUE(ui->gameCameraAndLightsManager);
  EXPECT_EQ(ui->logicManager.Get(), logic);
  ui->StartSequence(ui->LoseCanvasVisibilityDelay());
  // No frame has run since the sequence was started, so the fade must be triggered at its very
  // beginning.
  EXPECT_TRUE(UiAnimator().GetTrigger("IsFadeInActive")) << "the fade";
  Frame();
  GameObject* fade = engine.Scenes().ActiveScene().Find("FadeOverlay");
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->GetComponent<CanvasGroup>()->Alpha(), 0.0f) << "the screen darkens";
  Run(0.3);
  Camera* camera = Camera::Main(engine);
  ASSERT_NE(camera, nullptr);
  // The cut is made by parenting the camera to the lose anchor, so the parent is compared and not
  // the position.
  EXPECT_EQ(camera->transform().Parent(),
            &ui->gameCameraAndLightsManager->loseCameraTransform->transform());
  EXPECT_FLOAT_EQ(ui->losePrematurePanel->Alpha(), 1.0f) << "round 1 is not revivable";
}

TEST_F(GameUIScreensTest, TheDipBeforeACameraCutCoversTheScreenAndIsLeftOutWithCalmMotion) {
  AccessSettings& settings = AccessSettings::Install(engine);
  // Indexed by the calm flag: entry 0 is the normal run and entry 1 the calm one. -1 means that no
  // cut has been seen.
  int cutFrame[2] = {-1, -1};
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "normal");
    settings.SetCalmMotion(calm);
    // Each pass loads a fresh scene, so the anchor, the overlay and the camera have to be looked
    // up again after this call.
    LoadAnchoredScene();
    ASSERT_TRUE(ui->gameCameraAndLightsManager &&
                ui->gameCameraAndLightsManager->loseCameraTransform);
    const Transform* loseView = &ui->gameCameraAndLightsManager->loseCameraTransform->transform();
    GameObject* fade = engine.Scenes().ActiveScene().Find("FadeOverlay");
    ASSERT_NE(fade, nullptr);
    const CanvasGroup& cover = *fade->GetComponent<CanvasGroup>();
    const RectTransform& coverRect = *fade->GetComponent<RectTransform>();
    ui->StartSequence(ui->LoseCanvasVisibilityDelay());
    float darkest = 0.0f;
    // 40 frames are 0.8 s, long enough to hold the dip and the cut.
    for (int frame = 0; frame < 40; ++frame) {
      Frame();
      darkest = std::max(darkest, cover.Alpha());
      // The size matters only on frames where the overlay can be seen, so a fully transparent
      // overlay is not measured.
      if (cover.Alpha() > 0.0f) {
        EXPECT_TRUE(CoversTheScreen(coverRect))
            << "frame " << frame << ": the dip is a box inside the screen";
      }
      // Only the first frame with the new parent is stored; the check for a negative entry keeps
      // later frames from overwriting it.
      if (cutFrame[calm] < 0 && Camera::Main(engine)->transform().Parent() == loseView)
        cutFrame[calm] = frame;
    }
    if (calm)
      EXPECT_FLOAT_EQ(darkest, 0.0f) << "no dark dip";
    else
      EXPECT_GT(darkest, 0.5f);
  }
  // Without this check two runs that never cut would both hold -1 and pass the comparison below.
  EXPECT_GE(cutFrame[0], 0);
  EXPECT_EQ(cutFrame[1], cutFrame[0]) << "the cut comes on the same frame";
}

TEST_F(GameUIScreensTest, ARevealedPanelsDimCoversTheScreenWhileItPopsAndACalmPanelDoesNotPop) {
  AccessSettings& settings = AccessSettings::Install(engine);
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "normal");
    settings.SetCalmMotion(calm);
    // Reloading the stage in each pass gives a hidden panel at its starting scale, and it also
    // replaces ui, so the dim is looked up afterwards.
    StartStage(Enums::ModesTypes::LeaguesMode);
    GameObject* dim = engine.Scenes().ActiveScene().Find("GiftDim");
    ASSERT_NE(dim, nullptr);
    const RectTransform& dimRect = *dim->GetComponent<RectTransform>();
    ui->SetCanvasGroupVisible(Panels::GiftPanel);
    // Starts at full scale and only ever goes down, so a result of exactly 1 means that the panel
    // never shrank while it was visible.
    float smallest = 1.0f;
    int shownFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Frame();
      // Frames before the reveal are left out, since the panel's scale and the dim's size count
      // only once something is drawn.
      if (ui->winLeagueGiftPanel->Alpha() <= 0.0f) continue;
      ++shownFrames;
      smallest = std::min(smallest, ui->winLeagueGiftPanel->transform().LocalScale().x);
      EXPECT_TRUE(CoversTheScreen(dimRect))
          << "frame " << frame << ": the dim is a box inside the screen";
    }
    // Makes sure that the checks inside the loop really ran. The reveal falls between 0.4 s and
    // 0.6 s, so at least 30 of the 60 frames should show the panel.
    EXPECT_GT(shownFrames, 20);
    if (calm)
      EXPECT_FLOAT_EQ(smallest, 1.0f) << "no pop";
    else
      EXPECT_LT(smallest, 0.9f) << "the wheel pops in";
  }
}

// Records what the win panels announce, in place of the menu's theme pictures manager.
class RecordedThemes : public Component, public ThemePicturesDisplay {
 public:
  // One entry per call, each a copy of the list passed in, so the outer size counts announcements
  // and the inner size counts pictures.
  std::vector<std::vector<std::shared_ptr<Texture>>> shown;
  void SetThemesImagesSprites(const std::vector<std::shared_ptr<Texture>>& sprites) override {
    shown.push_back(sprites);
  }
};

TEST_F(GameUIScreensTest, TheGiftPictureComesFromTheControllersFreshListAndBadIndexesAreIgnored) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(ui->rouletteManager && ui->rouletteManager->newGiftRewardText);
  // The list is replaced after the display was built, so index 0 gives 70 only if the display
  // reads the controller's list at the time of the call.
  logic->giftRewardsStructs = {RewardStruct(
      Enums::GiftRewardTypes::Coins, Enums::GiftMoreSpecificRewardTypes::None, -1, 70, nullptr)};
  ui->UpdateUIGiftRewardByListIndex(0);
  EXPECT_EQ(TextOf(ui->rouletteManager->newGiftRewardText), "70");
  // With a single entry, -1 and 1 are the nearest indexes outside the list on either side; both
  // must leave the earlier text in place.
  for (int bad : {-1, 1}) {
    ui->UpdateUIGiftRewardByListIndex(bad);
    EXPECT_EQ(TextOf(ui->rouletteManager->newGiftRewardText), "70");
  }
  EXPECT_TRUE(ui->IsFirstGiftSpin());
  ui->rouletteManager->isFirstGiftSpin = false;
  EXPECT_FALSE(ui->IsFirstGiftSpin()) << "the display reads the wheel's flag";
}

TEST_F(GameUIScreensTest, TheDisplayCarriesTheNamePanelAndHandsItsBadgeBannerToTheTracker) {
  // This test needs its own scene because the tracker has to exist when the display is built,
  // which is when the banner is handed over.
  engine.Scenes().Register("GameWithTracker", [this](Scene& scene) {
    GameObject& match = scene.CreateGameObject("LogicManager");
    (void)match.AddComponent<AchievementManager>();
    logic = &match.AddComponent<LogicManager>();
    ui = &GameUIBuilder::Build(scene, {.logicManager = Ref<LogicManager>(*logic)});
  });
  database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameWithTracker"));
  Frame();
  ASSERT_TRUE(ui->newInGameName);
  EXPECT_EQ(ui->newInGameName->gameUI.Get(), ui);
  auto* tracker = logic->gameObject().GetComponent<AchievementManager>();
  ASSERT_TRUE(tracker->achievementsUI);
  EXPECT_EQ(&tracker->achievementsUI->transform().Parent()->gameObject(), &ui->gameObject());
  // The last child is drawn on top of its siblings, so the banner must stay at the end of the
  // display's children.
  EXPECT_EQ(ui->transform().Children().back(), &tracker->achievementsUI->transform())
      << "the banner draws over everything else";
}

TEST_F(GameUIScreensTest, AFinishedLeagueAnnouncesTheLeaguesThemePicturesOnItsWinPanel) {
  std::vector<RecordedThemes*> made;
  // Registered before the stage loads because the display creates its picture areas while it is
  // being built. The factory holds a reference to the local list, so it must not run after this
  // test's body has ended.
  engine.Templates().Register(std::string(ThemePicturesDisplay::kTemplate),
                              [&made](Scene& scene, Transform* parent) -> GameObject& {
                                GameObject& area = scene.CreateGameObject("Themes", parent);
                                (void)area.AddComponent<RectTransform>();
                                made.push_back(&area.AddComponent<RecordedThemes>());
                                return area;
                              });
  StartStage(Enums::ModesTypes::LeaguesMode);
  ASSERT_EQ(made.size(), 2u) << "one on the league panel, one on the tutorial panel";
  // A single pixel of four bytes is enough, as only the number of pictures is checked.
  const auto picture = std::make_shared<Texture>("theme", 1, 1, std::vector<uint8_t>(4, 255));
  ui->unlockedThemesSprites = {picture, picture};
  // Being on the last stage is what makes this win a finished league; the list of pictures must
  // also be in place before the panel is requested.
  ui->currentStartedStage = ui->currentStartedMaxStage;
  ui->SetCanvasGroupVisible(Panels::WinStagePanel);
  auto* league = dynamic_cast<RecordedThemes*>(ui->leagueThemesImages.Get());
  ASSERT_NE(league, nullptr);
  ASSERT_EQ(league->shown.size(), 1u);
  EXPECT_EQ(league->shown[0].size(), 2u);
  // The tutorial panel's area was created as well but must receive no call, which shows that the
  // announcement goes to the league panel alone.
  auto* tutorial = dynamic_cast<RecordedThemes*>(ui->tutorialThemesImages.Get());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->shown.empty());
}

}  // namespace
}  // namespace qr::test

/*
 * Drives the ad and notice overlays headlessly, by running engine frames and pressing their
 * buttons, and checks what comes back through callbacks. The fixture builds an engine with two
 * empty scenes and its own data folder; tests that go through the publisher services call
 * InstallServices first, while the first test opens an AdOverlay directly. Overlays are looked up
 * in the kept scene and so survive a scene load, whereas banners sit in the active scene and go
 * with it. The shared music list records pauses and resumes in order.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "InterfaceSnapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"
#include "hud/AdOverlay.h"
#include "hud/NoticeOverlay.h"
#include "services/LocalPublisherServices.h"

namespace qr {
namespace {

constexpr double kFrame = 0.1;

// The simulated advertisements of a windowed run, played headless: the overlay is an ordinary
// interface object, so frames and button presses drive it.
class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    // Whatever an interrupted run left in the folder is cleared before the services are created in
    // it.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine.AddService(std::make_unique<Screen>(720, 1280));
    engine.Scenes().Register("A", [](Scene&) {});
    engine.Scenes().Register("B", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("A"));
  }
  ~AdOverlayTest() override { std::filesystem::remove_all(dataDir); }

  // Creates services whose ads all end with the given outcome, registers them under the
  // PublisherServices interface and installs the overlay on top. The cast back is valid because
  // the object was created as a LocalPublisherServices just above. From then on the services'
  // pause and resume calls land in music.
  LocalPublisherServices& InstallServices(AdOutcome ads) {
    auto created = LocalPublisherServices::Create(engine, {.ads = ads, .dataDir = dataDir});
    EXPECT_TRUE(created.Ok());
    auto& services = static_cast<LocalPublisherServices&>(
        engine.AddService<PublisherServices>(std::move(created).Value()));
    AdOverlay::Install(engine, services);
    (void)services.AddGameMusicPauseListener([this](bool paused) { music.push_back(paused); });
    return services;
  }
  // Draws the interface on the CPU and writes it next to the build for a person to look at.
  void Snapshot(const std::string& name) {
    (void)test::WriteInterfaceSnapshot(CanvasSystem::Of(engine).BuildDrawList(), name, 0xFF8A5A2E);
  }
  void Run(double seconds) {
    // The small slack absorbs rounding: ten additions of 0.1 give slightly less than 1.0, so
    // without it Run(1.0) would play an eleventh frame.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
      engine.RunFrame(kFrame);
  }
  // Searches the kept scene anew on each call, so a test can ask again after a scene load or a
  // close; null means no ad is showing.
  [[nodiscard]] AdOverlay* Shown() {
    for (GameObject* root : engine.Scenes().KeptScene().RootObjects())
      if (auto* overlay = root->GetComponent<AdOverlay>()) return overlay;
    return nullptr;
  }

  // Must stay declared before engine, whose initializer reads it. The test's name in the path
  // keeps tests that run side by side out of each other's folders.
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() /
      ("qr-ad-overlay-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  Engine engine{EngineSettings{.seed = 1, .dataDir = dataDir, .headless = true}};
  std::vector<bool> music;
};

TEST_F(AdOverlayTest, ARewardedVideoCountsAsWatchedOnlyWhenClosedAfterItsCountdown) {
  struct Case {
    double secondsBeforeClose;
    bool watched;
  };
  std::optional<bool> result;
  // The first case closes while the countdown is still running, the second 0.2 seconds after it
  // has ended.
  for (const Case c : {Case{1.0, false}, Case{AdOverlay::kCountdownSeconds + 0.2, true}}) {
    SCOPED_TRACE(c.secondsBeforeClose);
    // Both cases run in one fixture, so the first one's answer and music entries must go before
    // the second starts.
    result.reset();
    music.clear();
    AdOverlay& overlay = AdOverlay::Show(
        engine, "rewarded", "useClue", [&](bool watched) { result = watched; },
        [this](bool paused) { music.push_back(paused); });
    EXPECT_EQ(overlay.countdownText->GetText(), "Reward in 5");
    if (c.watched) Snapshot("hud-ad-rewarded");
    Run(c.secondsBeforeClose);
    EXPECT_FALSE(result.has_value()) << "nothing is reported before the close";
    ASSERT_TRUE(overlay.closeButton->Press());
    // No frame has run since the press: the result and the resume arrive during Press itself, and
    // only the overlay's removal is checked a frame later.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.watched);
    EXPECT_EQ(music, (std::vector<bool>{true, false})) << "the music pauses around the ad";
    engine.RunFrame(kFrame);
    EXPECT_EQ(Shown(), nullptr) << "the overlay is gone once closed";
  }
}

TEST_F(AdOverlayTest, WindowedServicesShowTheirAdsAsOverlaysThatOutliveASceneLoad) {
  LocalPublisherServices& services = InstallServices(AdOutcome::Watch);
  std::optional<bool> watched;
  services.ShowRewardedVideo("revive", [&](bool w) { watched = w; });
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->placement, "revive");
  EXPECT_EQ(music, std::vector<bool>{true});
  // The load happens while the video is up. The countdown has to go on in scene B for the close
  // below to count as watched.
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("B"));
  Run(AdOverlay::kCountdownSeconds + 0.2);
  ASSERT_NE(Shown(), nullptr) << "still showing after the load";
  EXPECT_EQ(Shown()->countdownText->GetText(), "Reward earned!");
  ASSERT_TRUE(Shown()->closeButton->Press());
  EXPECT_EQ(watched, std::optional<bool>(true));

  int continued = 0;
  services.ShowInterstitial("levelStart", [&] { ++continued; });
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(continued, 0) << "the game waits for the interstitial";
  ASSERT_TRUE(Shown()->closeButton->Press());
  EXPECT_EQ(continued, 1) << "closing an interstitial continues at any time";
  // One pause and one resume for the video, then the same pair for the interstitial.
  EXPECT_EQ(music, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AdOverlayTest, BannersReportTheStripHeightAndStayInTheSceneThatAskedForThem) {
  LocalPublisherServices& services = InstallServices(AdOutcome::Watch);
  std::vector<int> heights;
  (void)services.AddBannerStatusListener([&](int h) { heights.push_back(h); });
  // Counts strips by object name among the active scene's roots, so a strip left in an earlier
  // scene would not be counted.
  const auto strips = [this] {
    int count = 0;
    for (GameObject* root : engine.Scenes().ActiveScene().RootObjects())
      count += root->Name() == "AdBanner" ? 1 : 0;
    return count;
  };
  // The three ShowBanners calls in this test each report 50, including the repeated one that adds
  // no second strip; loading scene B reports nothing.
  services.ShowBanners();
  services.ShowBanners();
  EXPECT_EQ(strips(), 1) << "asking again shows the same strip";
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("B"));
  EXPECT_EQ(strips(), 0) << "the next scene has the bottom of the screen to itself";
  services.ShowBanners();
  EXPECT_EQ(strips(), 1);
  // 720 x 1280 is the reference screen: canvas units are pixels.
  EXPECT_EQ(heights, (std::vector<int>{50, 50, 50}));
}

TEST_F(AdOverlayTest, UnavailableAdsShowNoOverlay) {
  LocalPublisherServices& services = InstallServices(AdOutcome::Unavailable);
  int continued = 0;
  services.ShowInterstitial("levelFail", [&] { ++continued; });
  // With no ad to show, the continuation still runs, once and before ShowInterstitial returns, so
  // the caller is not left waiting.
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(music.empty());
}

// The publisher's own screens in a window: the rate-us prompt and the privacy settings show as
// overlays with the music paused while they are up; headless services offer no privacy screen.
TEST_F(AdOverlayTest, RateUsAndPrivacyShowAsNoticesThatPauseTheMusicUntilClosed) {
  LocalPublisherServices& services = InstallServices(AdOutcome::Watch);
  EXPECT_FALSE(services.ShouldOfferPrivacySettings()) << "no screen to show them on yet";
  NoticeOverlay::Install(engine, services);
  EXPECT_TRUE(services.ShouldOfferPrivacySettings());
  // Finds the notice in the kept scene, as Shown does for ads, but returns its root object so that
  // its buttons can be searched.
  const auto shownNotice = [this]() -> GameObject* {
    for (GameObject* root : engine.Scenes().KeptScene().RootObjects())
      if (root->GetComponent<NoticeOverlay>()) return root;
    return nullptr;
  };
  // Presses the first child button with the given name and passes on whether the press was
  // accepted; false also means that no such button exists.
  const auto press = [](GameObject& notice, const char* name) {
    for (auto* button : notice.GetComponentsInChildren<Button>())
      if (button->gameObject().Name() == name) return button->Press();
    return false;
  };

  services.ShowRateUs();
  GameObject* rateUs = shownNotice();
  ASSERT_NE(rateUs, nullptr);
  EXPECT_EQ(services.RateUsShownCount(), 1);
  Snapshot("hud-notice-rate-us");
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("B"));
  // Comparing pointers shows that the same notice survived, not that a new one was opened in scene
  // B.
  ASSERT_EQ(shownNotice(), rateUs) << "it outlives a scene load";
  EXPECT_TRUE(press(*rateUs, "Secondary"));
  // The closed notice is expected to be gone only after the next frame.
  engine.RunFrame(kFrame);
  EXPECT_EQ(shownNotice(), nullptr);

  services.ShowPrivacySettings();
  GameObject* privacy = shownNotice();
  ASSERT_NE(privacy, nullptr);
  Snapshot("hud-notice-privacy");
  EXPECT_TRUE(press(*privacy, "Primary"));
  engine.RunFrame(kFrame);
  EXPECT_EQ(shownNotice(), nullptr);
  EXPECT_EQ(music, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace qr

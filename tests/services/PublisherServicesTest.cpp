#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/ABTestManager.h"
#include "services/LocalPublisherServices.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PublisherServicesTest : public ::testing::Test {
 protected:
  PublisherServicesTest() {
    dataDir = std::filesystem::temp_directory_path() /
              ("qr-publisher-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine.Scenes().Register("T", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("T"));
  }
  ~PublisherServicesTest() override { std::filesystem::remove_all(dataDir); }

  // Replaces any folder in the given settings with the fixture's, so callers set just the other
  // fields. The cast back to the local type is valid because the object added under the interface
  // was created as that type.
  LocalPublisherServices& Install(LocalPublisherSettings settings) {
    settings.dataDir = dataDir;
    auto created = LocalPublisherServices::Create(engine, std::move(settings));
    EXPECT_TRUE(created.Ok()) << (created.Ok() ? "" : created.GetError().message);
    return static_cast<LocalPublisherServices&>(
        engine.AddService<PublisherServices>(std::move(created).Value()));
  }
  // Call this before creating the services, which read the file at that point. The temporary
  // stream closes at the end of the statement, so the text is on disk when the function returns,
  // and a second call replaces the earlier contents.
  void WriteRemoteConfig(const std::string& text) {
    std::ofstream(dataDir / "remote-config.json") << text;
  }
  std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path dataDir;
  Engine engine;
};

TEST_F(PublisherServicesTest, AnalyticsEventsAreJsonLinesWithParametersInTheOrderAdded) {
  LocalPublisherServices& services = Install({});
  // One frame moves the clock to 1/60 of a second, which the log rounds to three decimals as the
  // 0.017 expected below.
  engine.RunFrame(kFrame);
  AnalyticsParameters values;
  values.Add("missionStartedType", "New")
      .Add("PictureId", 4)
      .Add("CoinBalance", 120)
      .Add("LeagueType", "NewbieLeague");
  services.MissionStarted(3, values);
  // The same object serves a second event, so it has to be emptied first or the mission parameters
  // would be sent again with the video click.
  values.Clear();
  values.Add("location", "revive").Add("adReady", true).Add("lastMissionID", 3);
  services.CustomEvent("rvClicked", values);
  services.LevelUp(2);

  // The first line is compared as raw text because the plain JSON type used by AnalyticsLines
  // sorts its keys, which would hide the order in which they were added.
  std::ifstream in(services.AnalyticsFile());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(
      first,
      R"({"time":0.017,"event":"missionStarted","number":3,"params":{"missionStartedType":"New","PictureId":4,"CoinBalance":120,"LeagueType":"NewbieLeague"}})");
  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["event"], "rvClicked");
  EXPECT_EQ(lines[1]["params"]["adReady"], true);
  EXPECT_EQ(lines[2]["event"], "levelUp");
  EXPECT_EQ(lines[2]["number"], 2);
}

TEST_F(PublisherServicesTest, RewardedVideosEndInALaterFrameAsTheSettingSays) {
  struct Case {
    AdOutcome ads;
    bool ready;
    bool watched;
  };
  const Case cases[] = {{AdOutcome::Watch, true, true},
                        {AdOutcome::Skip, true, false},
                        {AdOutcome::Unavailable, false, false}};
  for (const Case& c : cases) {
    // A fresh engine per case keeps a pending video result from reaching the next one. It is
    // declared before the services, so it is destroyed after them.
    Engine local;
    auto created = LocalPublisherServices::Create(local, {.ads = c.ads, .dataDir = dataDir});
    ASSERT_TRUE(created.Ok());
    LocalPublisherServices& services = *created.Value();
    EXPECT_EQ(services.IsRewardedVideoReady(), c.ready);
    std::vector<bool> results;
    services.ShowRewardedVideo("revive", [&results](bool watched) { results.push_back(watched); });
    EXPECT_TRUE(results.empty()) << "never inside the request";
    local.RunFrame(kFrame);
    // Exactly one result must arrive in the following frame. An unavailable video reports false as
    // well, so a caller waiting for the callback is not left hanging.
    EXPECT_EQ(results, std::vector<bool>{c.watched});
  }
}

TEST_F(PublisherServicesTest, InterstitialsContinueAtOnceWithoutAPresenter) {
  LocalPublisherServices& services = Install({});
  bool continued = false;
  services.ShowInterstitial("levelFail", [&] { continued = true; });
  // No frame is run before this check: unlike a rewarded video, the interstitial calls its
  // continuation inside the request.
  EXPECT_TRUE(continued);
}

TEST_F(PublisherServicesTest, RemoteValuesComeFromTheFileThenTheOptionsAndReportReadyLater) {
  WriteRemoteConfig(R"({"triviaOnTwo": true, "sidesReveal": true, "level": 4})");
  LocalPublisherServices& services =
      Install({.remote = {{"sidesReveal", "false"}, {"greeting", "hello"}}});
  // The fallbacks are mostly the opposite of the stored values, so a lookup that wrongly fell back
  // would be noticed. Option values are given as text, yet "false" is read as a bool and beats the
  // true in the file.
  EXPECT_TRUE(services.GetRemoteBool("triviaOnTwo", false));
  EXPECT_FALSE(services.GetRemoteBool("sidesReveal", true)) << "options win over the file";
  EXPECT_TRUE(services.GetRemoteBool("missing", true));
  EXPECT_EQ(services.GetRemoteInt("level", 0), 4);
  EXPECT_EQ(services.GetRemoteString("greeting", ""), "hello");
  EXPECT_FALSE(services.GetRemoteBool("greeting", false)) << "text is not a bool";

  int readyEvents = 0;
  services.AddRemoteConfigReadyListener([&](bool ready) { readyEvents += ready ? 1 : 0; });
  // Values can already be read at this point, before the services report ready; the ready state
  // arrives separately.
  EXPECT_FALSE(services.IsRemoteConfigReady());
  // Thirty frames are half a second, enough for the ready report to arrive and for a repeated one
  // to push the count past 1.
  for (int i = 0; i < 30; ++i)
    engine.RunFrame(kFrame);
  EXPECT_TRUE(services.IsRemoteConfigReady());
  EXPECT_EQ(readyEvents, 1);
}

TEST_F(PublisherServicesTest, ABrokenRemoteConfigurationFileIsAClearError) {
  // The first text fails to parse, while the second is valid JSON of the wrong kind. The two must
  // give different messages, and both must name the file.
  const std::pair<const char*, const char*> cases[] = {{"{nope", "not valid JSON"},
                                                       {"[1, 2]", "expected an object"}};
  for (const auto& [text, expected] : cases) {
    WriteRemoteConfig(text);
    auto created = LocalPublisherServices::Create(engine, {.dataDir = dataDir});
    ASSERT_FALSE(created.Ok());
    EXPECT_NE(created.GetError().message.find("remote-config.json"), std::string::npos);
    EXPECT_NE(created.GetError().message.find(expected), std::string::npos)
        << created.GetError().message;
  }
}

TEST_F(PublisherServicesTest, TheRemoteReadSetsTheFlagsUnlessBypassed) {
  WriteRemoteConfig(R"({"freeBonus": true, "specialReveal": false})");
  LocalPublisherServices& services = Install({});
  auto& manager =
      engine.Scenes().ActiveScene().CreateGameObject("AB").AddComponent<ABTestManager>();
  ASSERT_EQ(ABTestManager::Instance(), &manager);

  // The file says true for freeBonus, so the flag staying false proves that the bypass skipped the
  // read.
  manager.isBypassFirebaseCommands = true;
  manager.PullAndSetABTestValues(services);
  EXPECT_FALSE(manager.freeBonus);
  EXPECT_FALSE(manager.bonusAnimatedScreen) << "the bypass keeps the editor value";

  manager.isBypassFirebaseCommands = false;
  // Set to true by hand because the file has no such key; a pull that reset missing flags to false
  // would be caught.
  manager.triviaOnThree = true;
  // This call is given no services and has to find the ones Install added to the engine. It also
  // turns bonusAnimatedScreen on, although the file does not name that flag.
  manager.PullAndSetABTestValues();
  EXPECT_TRUE(manager.freeBonus);
  EXPECT_FALSE(manager.specialReveal);
  EXPECT_TRUE(manager.bonusAnimatedScreen);
  EXPECT_TRUE(manager.triviaOnThree) << "a missing key keeps the flag's value";
}

}  // namespace
}  // namespace qr

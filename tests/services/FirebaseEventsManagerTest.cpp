/*
 * Checks the analytics events by what ends up on disk. The fixture installs the local publisher
 * services on a temporary folder and loads a scene holding the events manager; the tests call the
 * manager, then parse the lines written to the log and compare them. Other tests cover the choice
 * between a new mission and a retry, the levels that trigger the rating request, and the manager
 * surviving a scene change.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/LocalPublisherServices.h"

namespace qr {
namespace {

constexpr double kEventsFrame = 1.0 / 60.0;
using Json = nlohmann::ordered_json;

class FirebaseEventsManagerTest : public ::testing::Test {
 protected:
  FirebaseEventsManagerTest() {
    // The test's name is part of the folder name, so tests running side by side do not mix their
    // logs. Clearing the folder first removes lines left by a run that ended before the
    // destructor.
    dataDir = std::filesystem::temp_directory_path() /
              ("qr-firebase-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    auto created = LocalPublisherServices::Create(engine, {.dataDir = dataDir});
    EXPECT_TRUE(created.Ok());
    // The services are added before scene A is loaded, so they are already there when the manager
    // is created.
    engine.AddService<PublisherServices>(std::move(created).Value());
    engine.Scenes().Register("A", [](Scene& scene) {
      scene.CreateGameObject("FirebaseEventsManager").AddComponent<FirebaseEventsManager>();
    });
    engine.Scenes().Register("B", [](Scene& scene) {
      auto& manager =
          scene.CreateGameObject("FirebaseEventsManager").AddComponent<FirebaseEventsManager>();
      // The value 99 differs from what the duplicate test sets on the first manager, so it would
      // reveal this one having taken over.
      manager.rateUsLevelConditions = {99};
    });
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("A"));
    engine.RunFrame(kEventsFrame);
  }
  ~FirebaseEventsManagerTest() override { std::filesystem::remove_all(dataDir); }

  // Returns the logged events in writing order, without their time, which depends on the frames
  // run. The ordered JSON type keeps keys as they were written, so comparing dump() output also
  // checks parameter order. A log that cannot be opened gives an empty list, not an error.
  std::vector<Json> Lines() const {
    std::vector<Json> lines;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      Json parsed = Json::parse(line);
      parsed.erase("time");
      lines.push_back(std::move(parsed));
    }
    return lines;
  }

  std::filesystem::path dataDir;
  Engine engine;
};

TEST_F(FirebaseEventsManagerTest, MissionEventsCarryTheirParametersInOrder) {
  FirebaseEventsManager& events = *FirebaseEventsManager::Instance();
  // The relaxed-race mark goes last, 1 for a relaxed race and 0 otherwise.
  events.MissionStarted(7, "New", 12, 340, "MasterLeague", true);
  events.MissionCompleted(7, 12, 350, "MasterLeague", false);
  // A picture identifier of -1 is passed through as it is; a negative value suppresses the event
  // when it is the mission number, as the next test shows.
  events.MissionFailed(8, -1, 350, "tutorial", true);
  events.LevelUp(3);

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // Comparing the whole text pins the key order, the number and boolean forms, and the absence of
  // extra fields in one go.
  EXPECT_EQ(
      lines[0].dump(),
      R"({"event":"missionStarted","number":7,"params":{"missionStartedType":"New","PictureId":12,"CoinBalance":340,"LeagueType":"MasterLeague","RelaxedRace":1}})");
  EXPECT_EQ(
      lines[1].dump(),
      R"({"event":"missionCompleted","number":7,"params":{"PictureId":12,"CoinBalance":350,"LeagueType":"MasterLeague","RelaxedRace":0}})");
  EXPECT_EQ(
      lines[2].dump(),
      R"({"event":"missionFailed","number":8,"params":{"PictureId":-1,"CoinBalance":350,"LeagueType":"tutorial","RelaxedRace":1}})");
  EXPECT_EQ(lines[3].dump(), R"({"event":"levelUp","number":3})");
}

TEST_F(FirebaseEventsManagerTest, NoMissionEventIsSentForANegativeMissionIdentifier) {
  FirebaseEventsManager& events = *FirebaseEventsManager::Instance();
  events.MissionStarted(-1, "New", 0, 0, "NewbieLeague", false);
  events.MissionCompleted(-1, 0, 0, "NewbieLeague", false);
  // Uses -3 where the others use -1, so the rule is tested as "below zero" and not as one special
  // marker value.
  events.MissionFailed(-3, 0, 0, "NewbieLeague", false);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(FirebaseEventsManagerTest, SpecialLevelAndShopEventsAreCustomEventsWithoutMissionEvents) {
  FirebaseEventsManager& events = *FirebaseEventsManager::Instance();
  // The mission identifier travels inside the parameters as lastMissionID here, whereas mission
  // events carry it in the top-level number field.
  events.SpecialLevelStarted(14, FirebaseEventsManager::kBonusLevelName, 500);
  events.SpecialLevelCompleted(14, FirebaseEventsManager::kSurvivalLevelName, 620);
  events.ShopVisit(14, FirebaseEventsManager::kShopSkin);
  events.ShopAction(14, FirebaseEventsManager::kShopColor, "Red");

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(
      lines[0].dump(),
      R"({"event":"specialLevelStarted","params":{"lastMissionID":14,"specialLevelName":"bonus","CoinBalance":500}})");
  EXPECT_EQ(
      lines[1].dump(),
      R"({"event":"specialLevelCompleted","params":{"lastMissionID":14,"specialLevelName":"survival","CoinBalance":620}})");
  EXPECT_EQ(lines[2].dump(),
            R"({"event":"shopVisit","params":{"lastMissionID":14,"shopType":"skin"}})");
  EXPECT_EQ(
      lines[3].dump(),
      R"({"event":"shopAction","params":{"lastMissionID":14,"shopType":"color","itemType":"Red"}})");
  for (const Json& line : lines)
    EXPECT_FALSE(line.contains("number"));
}

TEST_F(FirebaseEventsManagerTest, RewardedVideoEventsReuseTheCallersParametersClearedEachTime) {
  auto& services = *engine.GetService<PublisherServices>();
  AnalyticsParameters reused;
  // These calls receive the services and the parameter object directly and need no manager
  // instance. Each one has to clear the object before filling it, or the values of the previous
  // event would leak into the next.
  FirebaseEventsManager::RvImpression(services, reused, "revive", true, 4);
  FirebaseEventsManager::RvClicked(services, reused, "revive", false, 4);
  FirebaseEventsManager::RvWatched(services, reused, "revive", 4);
  // The last call adds just location and lastMissionID. More than two entries would mean that
  // something from the impression or the click, such as adReady, was left behind.
  EXPECT_EQ(reused.Entries().size(), 2u);

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(
      lines[0].dump(),
      R"({"event":"rvImpression","params":{"location":"revive","adReady":true,"lastMissionID":4}})");
  EXPECT_EQ(
      lines[1].dump(),
      R"({"event":"rvClicked","params":{"location":"revive","adReady":false,"lastMissionID":4}})");
  EXPECT_EQ(lines[2].dump(),
            R"({"event":"rvWatched","params":{"location":"revive","lastMissionID":4}})");
}

TEST(FirebaseEventsManagerMissionType,
     AMissionIsARetryWhenItWasTheLastOneOrALostOneWasAtOrBeyondIt) {
  struct Case {
    int missionID;
    int lastMissionID;
    int losePrematureHighestRound;
    std::string_view expected;
  };
  // A mission is a retry when it equals the last mission or when the highest lost round is at
  // least its own number. In the last row 7 is neither 6 nor covered by a loss at 6, so a loss one
  // round below still counts as new.
  const Case cases[] = {
      {5, 5, 0, "retry"},  // the same round started again
      {6, 5, 0, "New"},    // the next round
      {4, 5, 4, "retry"},  // lost there before
      {4, 5, 6, "retry"},  // lost beyond it
      {7, 6, 6, "New"},
  };
  for (const Case& c : cases) {
    const auto type = FirebaseEventsManager::GetStartMissionType(c.missionID, c.lastMissionID,
                                                                 c.losePrematureHighestRound);
    EXPECT_EQ(FirebaseEventsManager::StartMissionTypeText(type), c.expected)
        << "mission " << c.missionID << ", last " << c.lastMissionID;
  }
}

TEST_F(FirebaseEventsManagerTest, RateUsShowsOnlyForTheListedLevels) {
  FirebaseEventsManager& events = *FirebaseEventsManager::Instance();
  events.rateUsLevelConditions = {3, 10};
  // The win sequence asks with the won round's mission identifier minus 2.
  events.OnRateUsShowRequest(5 - 2);
  events.OnRateUsShowRequest(6 - 2);
  events.OnRateUsShowRequest(12 - 2);

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "rateUs");
  EXPECT_EQ(lines[1]["event"], "rateUs");
}

TEST_F(FirebaseEventsManagerTest,
       TheFirstInstanceIsKeptAcrossLoadsAndALaterDuplicateRemovesItself) {
  FirebaseEventsManager* first = FirebaseEventsManager::Instance();
  ASSERT_NE(first, nullptr);
  first->rateUsLevelConditions = {3};
  // Scene B brings its own manager. Two frames are run so that the requested load and the removal
  // of the duplicate can both take place before the checks.
  engine.Scenes().LoadScene("B");
  engine.RunFrame(kEventsFrame);
  engine.RunFrame(kEventsFrame);
  EXPECT_EQ(FirebaseEventsManager::Instance(), first);
  // The list must still be the one set above, which shows that the surviving manager kept its
  // state and did not take scene B's 99.
  EXPECT_EQ(first->rateUsLevelConditions, std::vector<int32_t>{3});
}

}  // namespace
}  // namespace qr

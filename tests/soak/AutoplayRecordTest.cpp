// Whole autoplay runs through the scene flow, read back from what they leave behind: the printed
// stage lines, the save files and the analytics lines.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SoakFolders.h"
#include "app/Autoplay.h"
#include "app/CommandLineOptions.h"
#include "data/ProfileCommands.h"

namespace qr {
namespace {

using nlohmann::json;

std::vector<json> JsonLines(std::istream& in) {
  std::vector<json> lines;
  std::string text;
  while (std::getline(in, text)) {
    if (!text.empty()) lines.push_back(json::parse(text));
  }
  return lines;
}

// A headless league autoplay on `dir`, in frames of 1/20 s.
CommandLineOptions LeagueRun(const std::filesystem::path& dir, int stages, double accuracy,
                             uint64_t seed) {
  CommandLineOptions options;
  options.headless = true;
  options.autoplay = "leagues";
  options.stages = stages;
  options.accuracy = accuracy;
  options.seed = seed;
  options.frameTime = 0.05;
  options.dataDir = dir;
  return options;
}

struct RecordCase {
  const char* name;
  double accuracy;
  uint64_t seed;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoplayRecord : public testing::TestWithParam<RecordCase> {};

// Two league stages from a fresh data folder (the menu plays the tutorial first): the profile's
// coins are what the stage lines say was credited, and every round of the tutorial and the
// leagues started exactly one mission, in the order played, each ended once before the next.
TEST_P(AutoplayRecord, TwoStageRunLeavesSaveFilesAndAnalyticsThatMatchItsLines) {
  const RecordCase& c = GetParam();
  const std::filesystem::path dir = test::FreshSoakFolder(c.name);
  CommandLineOptions options = LeagueRun(dir, 2, c.accuracy, c.seed);
  std::stringstream out;
  ASSERT_EQ(RunAutoplay(options, out), 0);

  int credited = 0;
  int leagueStages = 0;
  // Rounds that start a mission, in the order played, and how each ended.
  std::vector<bool> missionRoundWon;
  for (const json& line : JsonLines(out)) {
    const std::string mode = line.at("mode");
    if (line.at("event") == "stage") {
      credited += line.at("credited").get<int>();
      if (mode == "LeaguesMode") ++leagueStages;
    } else if (mode == "LeaguesMode" || mode == "TutorialMode") {
      missionRoundWon.push_back(line.at("answer") == line.at("correct"));
    }
  }
  EXPECT_EQ(leagueStages, 2);

  std::stringstream profile;
  ASSERT_EQ(RunProfileShow(dir, profile), 0);
  EXPECT_EQ(json::parse(profile.str()).at("coins").get<int>(), credited);

  std::ifstream analyticsFile(dir / "analytics.jsonl");
  ASSERT_TRUE(analyticsFile.good());
  std::vector<json> missions;
  for (json& event : JsonLines(analyticsFile)) {
    const std::string name = event.at("event");
    if (name == "missionStarted" || name == "missionCompleted" || name == "missionFailed") {
      missions.push_back(std::move(event));
    }
  }
  ASSERT_EQ(missions.size(), 2 * missionRoundWon.size());
  int lastNewMission = 0;
  for (size_t round = 0; round < missionRoundWon.size(); ++round) {
    const json& started = missions[2 * round];
    const json& ended = missions[2 * round + 1];
    SCOPED_TRACE("round " + std::to_string(round + 1));
    EXPECT_EQ(started.at("event"), "missionStarted");
    EXPECT_EQ(ended.at("event"), missionRoundWon[round] ? "missionCompleted" : "missionFailed");
    EXPECT_EQ(ended.at("number"), started.at("number"));
    // New missions count up by one; a retried one is one already started.
    const int number = started.at("number").get<int>();
    if (started.at("params").at("missionStartedType") == "New") {
      EXPECT_EQ(number, lastNewMission + 1);
      lastNewMission = number;
    } else {
      EXPECT_LE(number, lastNewMission);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, AutoplayRecord,
                         testing::Values(RecordCase{"AlwaysRight", 1.0, 1},
                                         RecordCase{"OftenWrong", 0.5, 4}),
                         [](const testing::TestParamInfo<RecordCase>& info) {
                           return std::string(info.param.name);
                         });

struct OffersCase {
  const char* name;
  const char* ads;
  bool watches;
};

void PrintTo(const OffersCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoplayThroughTheInterface : public testing::TestWithParam<OffersCase> {};

// The built-in player presses the end panels' buttons: taking the offers it watches the wheel's
// spin again, the doubled stage coins and the bonus level (and plays that level); turning them
// down it watches none and goes on by the plain buttons. Either way the stage lines' credits add
// up to the saved coins, end panels included.
TEST_P(AutoplayThroughTheInterface, LeagueStagesGoThroughTheEndPanelsButtons) {
  const OffersCase& c = GetParam();
  const std::filesystem::path dir = test::FreshSoakFolder(std::string("Interface") + c.name);
  // The bonus level offered after the second stage is played before the third.
  CommandLineOptions options = LeagueRun(dir, 3, 1.0, 1);
  options.ads = c.ads;
  std::stringstream out;
  ASSERT_EQ(RunAutoplay(options, out), 0);

  int credited = 0;
  int bonusStages = 0;
  for (const json& line : JsonLines(out)) {
    if (line.at("event") != "stage") continue;
    credited += line.at("credited").get<int>();
    if (line.at("mode") == "BonusMode") ++bonusStages;
  }
  std::stringstream profile;
  ASSERT_EQ(RunProfileShow(dir, profile), 0);
  EXPECT_EQ(json::parse(profile.str()).at("coins").get<int>(), credited);

  std::ifstream analyticsFile(dir / "analytics.jsonl");
  std::vector<std::string> watched;
  for (const json& event : JsonLines(analyticsFile)) {
    if (event.at("event") == "rvWatched") watched.push_back(event.at("params").at("location"));
  }
  const auto saw = [&](const char* placement) {
    return std::find(watched.begin(), watched.end(), placement) != watched.end();
  };
  if (c.watches) {
    EXPECT_TRUE(saw("spinAgainGift"));
    EXPECT_TRUE(saw("doubleMoneyFinishStage"));
    EXPECT_TRUE(saw("openBonusLevel"));
    EXPECT_EQ(bonusStages, 1);
  } else {
    EXPECT_TRUE(watched.empty());
    EXPECT_EQ(bonusStages, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Offers, AutoplayThroughTheInterface,
                         testing::Values(OffersCase{"Taken", "watch", true},
                                         OffersCase{"Declined", "skip", false}),
                         [](const testing::TestParamInfo<OffersCase>& info) {
                           return std::string(info.param.name);
                         });

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A headless run works out no looks (poses, name tags); one that works them out as a window
// would, from the same seed, prints the same lines and leaves the same files, byte for byte.
TEST(AutoplayLooks, ARunWithoutLooksPlaysExactlyAsOneWithThem) {
  const std::filesystem::path plainDir = test::FreshSoakFolder("LooksHidden");
  const std::filesystem::path looksDir = test::FreshSoakFolder("LooksShown");
  std::stringstream plain;
  std::stringstream looks;
  ASSERT_EQ(RunAutoplay(LeagueRun(plainDir, 2, 0.7, 5), plain), 0);
  ASSERT_EQ(RunAutoplay(LeagueRun(looksDir, 2, 0.7, 5), looks, {}, true), 0);

  ASSERT_FALSE(plain.str().empty());
  EXPECT_EQ(looks.str(), plain.str());
  for (const char* file :
       {"analytics.jsonl", "VexoPlayerProp.dat", "VexoPlayerCosmeticsProp.dat"}) {
    const std::string expected = FileText(plainDir / file);
    EXPECT_FALSE(expected.empty()) << file;
    EXPECT_EQ(FileText(looksDir / file), expected) << file;
  }
}

}  // namespace
}  // namespace qr

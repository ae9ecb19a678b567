// Whole autoplay runs with the player's access settings on, through the shipped scenes.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SoakFolders.h"
#include "app/Autoplay.h"
#include "app/CommandLineOptions.h"

namespace qr {
namespace {

using nlohmann::json;

std::vector<std::string> Lines(std::istream& in) {
  std::vector<std::string> lines;
  std::string text;
  while (std::getline(in, text)) {
    if (!text.empty()) lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Lines(in);
}

// A headless league autoplay from a fresh folder (the menu plays the tutorial first), in frames
// of 1/20 s, sometimes wrong so the lose panels and second chances come up too.
CommandLineOptions LeagueRun(const std::filesystem::path& dir, int stages) {
  CommandLineOptions options;
  options.headless = true;
  options.autoplay = "leagues";
  options.stages = stages;
  options.accuracy = 0.8;
  options.seed = 11;
  options.frameTime = 0.05;
  options.dataDir = dir;
  return options;
}

// Calm motion changes only what is drawn: the same seed plays the same rounds, and every
// analytics event comes at the same game time.
TEST(AccessAutoplay, ACalmRunPlaysTheSameRoundsAtTheSameTimesAsANormalOne) {
  const std::filesystem::path normalDir = test::FreshSoakFolder("AccessNormal");
  const std::filesystem::path calmDir = test::FreshSoakFolder("AccessCalm");
  std::stringstream normal;
  std::stringstream calm;
  ASSERT_EQ(RunAutoplay(LeagueRun(normalDir, 2), normal), 0);
  CommandLineOptions calmOptions = LeagueRun(calmDir, 2);
  calmOptions.calm = true;
  ASSERT_EQ(RunAutoplay(calmOptions, calm), 0);
  std::ifstream settingsFile(calmDir / "settings.json");
  EXPECT_EQ(json::parse(settingsFile).at("calmMotion"), true);

  const std::vector<std::string> normalLines = Lines(normal);
  ASSERT_FALSE(normalLines.empty());
  EXPECT_EQ(Lines(calm), normalLines);
  const std::vector<std::string> normalEvents = FileLines(normalDir / "analytics.jsonl");
  ASSERT_FALSE(normalEvents.empty());
  EXPECT_EQ(FileLines(calmDir / "analytics.jsonl"), normalEvents);
}

// Every access option at once, for a whole league stage: the run ends cleanly with its stage
// line, each mission event says the race was relaxed, and the options reached the run's
// settings.
TEST(AccessAutoplay, ALeagueStageWithEveryAccessOptionOnEndsCleanly) {
  const std::filesystem::path dir = test::FreshSoakFolder("AccessAllOn");
  CommandLineOptions options = LeagueRun(dir, 1);
  options.textSize = 150;
  options.calm = true;
  options.relaxed = true;
  options.readAloud = true;
  std::stringstream out;
  ASSERT_EQ(RunAutoplay(options, out), 0);

  int leagueStages = 0;
  int rounds = 0;
  for (const std::string& text : Lines(out)) {
    const json line = json::parse(text);
    const std::string event = line.at("event");
    ASSERT_TRUE(event == "round" || event == "stage") << text;
    if (event == "round") {
      ++rounds;
      EXPECT_GE(line.at("correct").get<int>(), 0) << text;
    } else if (line.at("mode") == "LeaguesMode") {
      ++leagueStages;
      const std::string result = line.at("result");
      EXPECT_TRUE(result == "won" || result == "lost") << text;
    }
  }
  EXPECT_EQ(leagueStages, 1);
  EXPECT_GT(rounds, 0);

  int missions = 0;
  for (const std::string& text : FileLines(dir / "analytics.jsonl")) {
    const json event = json::parse(text);
    const std::string name = event.at("event");
    if (name != "missionStarted" && name != "missionCompleted" && name != "missionFailed") continue;
    ++missions;
    EXPECT_EQ(event.at("params").at("RelaxedRace"), 1) << text;
  }
  EXPECT_GT(missions, 0);

  std::ifstream settingsFile(dir / "settings.json");
  const json settings = json::parse(settingsFile);
  EXPECT_EQ(settings.at("textSize"), 150);
  EXPECT_EQ(settings.at("calmMotion"), true);
  EXPECT_EQ(settings.at("relaxedRace"), true);
  EXPECT_EQ(settings.at("readAloud"), true);
}

}  // namespace
}  // namespace qr

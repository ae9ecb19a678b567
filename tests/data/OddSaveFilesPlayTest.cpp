// Save files that decode but hold odd values, played through the game's own scene flow on the
// shipped content: each starts and plays its stage to the end (the stage line is printed and the
// run exits 0) instead of stalling at the menu or the end panels.
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/CommandLineOptions.h"
#include "data/SaveData.h"
#include "data/SaveFileStore.h"

namespace qr {
namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

struct PlayCase {
  const char* name;
  const char* mode;  // the autoplay's mode
  std::function<void(SaveData& progress, SaveData& cosmetics)> edit;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << c.name;
}

// The shipped newbie league has 3 stages of 4 rounds (12 pictures); the bonus table 6 levels of
// 5 (30 pictures).
const PlayCase kCases[] = {
    {"CompletedStagePastTheLeague", "leagues",
     [](SaveData& p, SaveData&) { p.stageIndexCompleted = 99; }},
    {"CompletedStageAtTheIntLimit", "leagues",
     [](SaveData& p, SaveData&) { p.stageIndexCompleted = kMaxInt; }},
    {"SavedIndexesMissingFromTheTable", "leagues",
     [](SaveData& p, SaveData&) {
       p.stageIndexCompleted = 1;
       p.currentLeagueSavedIndexes = std::vector<int32_t>{900, 901, 902, 903, -4};
     }},
    {"CountersAtTheIntLimit", "leagues",
     [](SaveData& p, SaveData&) {
       p.finishedGameAmount = kMaxInt;
       p.lastMissionID = kMaxInt;
       p.freeModelPercentage = kMaxInt;
       p.coins = kMaxInt;
       p.stars = kMaxInt;
     }},
    {"LeagueOutsideTheLadder", "leagues", [](SaveData& p, SaveData&) { p.leagueIndex = -2; }},
    {"CosmeticsOutsideTheirLists", "leagues",
     [](SaveData&, SaveData& c) {
       c.characterCurrentColorIndex = 1000;
       c.characterCurrentModelIndex = -1;
       c.characterCurrentWalkAnimIndex = kMaxInt;
     }},
    // A bonus level left after three of its rounds: two rounds remain before the table ends.
    {"BonusLevelStartingNearTheEndOfTheTable", "bonus",
     [](SaveData& p, SaveData&) { p.bonusIndex = 28; }},
};

class OddSaveFilePlay : public testing::TestWithParam<PlayCase> {};

TEST_P(OddSaveFilePlay, StartsAndPlaysAStageToItsEnd) {
  const PlayCase& c = GetParam();
  const std::filesystem::path dir =
      std::filesystem::path(QR_BINARY_DIR) / "tests" / "odd-saves" / c.name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  SaveData progress;  // a player past the tutorial
  SaveData cosmetics;
  cosmetics.playerName = "Zed";
  cosmetics.isSound = true;
  c.edit(progress, cosmetics);
  ASSERT_TRUE(SaveFileStore(dir).Write(SaveFileStore::File::Progress, progress));
  ASSERT_TRUE(SaveFileStore(dir).Write(SaveFileStore::File::Cosmetics, cosmetics));

  CommandLineOptions options;
  options.headless = true;
  options.autoplay = c.mode;
  options.stages = 1;
  options.frameTime = 0.05;
  options.dataDir = dir;
  std::stringstream out;
  ASSERT_EQ(RunAutoplay(options, out), 0) << out.str();
  int stages = 0;
  std::string text;
  while (std::getline(out, text)) {
    if (text.empty()) continue;
    const nlohmann::json line = nlohmann::json::parse(text);
    if (line.at("event") == "stage") ++stages;
  }
  EXPECT_GE(stages, 1) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, OddSaveFilePlay, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlayCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qr

/*
 * Runs the show and reset commands on a temporary save folder and checks the exit code, the
 * printed text and the files left behind. Old progress is put in place through a DataWorld, the
 * way a played game would leave it, and what a reset wrote is read back by parsing the output of
 * show as JSON. Show must leave the folder as it finds it, also when it fails. Reset handles the
 * two save files separately, so a failure on one still lets it report on the other.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "DataTestSupport.h"
#include "data/ProfileCommands.h"

namespace qr::test {
namespace {

TEST(ProfileCommandsTest, ShowPrintsEveryProfileFieldAndWritesNothing) {
  TempDir dir;
  std::ostringstream out;
  EXPECT_EQ(RunProfileShow(dir.Path(), out, FixtureContentDir()), 0);
  // The ordered variant keeps the keys as printed; plain nlohmann::json would sort them, and the
  // comparison below could not check their order.
  const auto json = nlohmann::ordered_json::parse(out.str());
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items())
    keys.push_back(key);
  // Comparing the whole list catches a missing, extra, renamed or moved key alike.
  EXPECT_EQ(keys, (std::vector<std::string>{"coins",
                                            "stars",
                                            "completedStageIndex",
                                            "leagueIndex",
                                            "bonusIndex",
                                            "characterCurrentColorIndex",
                                            "characterCurrentColor",
                                            "characterOwnedColors",
                                            "characterCurrentWalkAnimIndex",
                                            "characterOwnedWalkAnims",
                                            "characterCurrentModelIndex",
                                            "characterOwnedModels",
                                            "currentLeagueSavedIndexes",
                                            "characterOwnedCollections",
                                            "isFirstLoad",
                                            "isNameAlreadyChanged",
                                            "playerName",
                                            "isSound",
                                            "freeModelPercentage",
                                            "lastMissionID",
                                            "finishedGameAmount",
                                            "isJustFinishedLeague",
                                            "isStoreNotificationButton",
                                            "isCollectionNotificationButton",
                                            "isSurvivalNotificationButton"}));
  EXPECT_EQ(json["playerName"], "You");
  EXPECT_EQ(json["characterCurrentColor"], nlohmann::json({255, 210, 0, 255}));
  EXPECT_EQ(json["currentLeagueSavedIndexes"], nlohmann::json({0, 1, 2, 3, 4, 5}));
  // The profile shown came from first-start values, and showing it must not create the save files.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ProfileCommandsTest, ResetRecreatesBothFilesWithFirstStartValues) {
  TempDir dir;
  {
    // The scope ends this world before the reset runs, so no live GameManager still holds the 900
    // coins beside the command.
    DataWorld world(MakeCatalogue(), dir.Path());
    world.Gm().AddPlayerCoins(900);
    world.Gm().UpdatePlayerName("Zed");
  }
  std::ostringstream out;
  EXPECT_EQ(RunProfileReset(dir.Path(), out, FixtureContentDir()), 0);
  EXPECT_NE(out.str().find("VexoPlayerProp.dat"), std::string::npos);
  std::ostringstream shown;
  EXPECT_EQ(RunProfileShow(dir.Path(), shown, FixtureContentDir()), 0);
  const auto json = nlohmann::json::parse(shown.str());
  EXPECT_EQ(json["coins"], 0);
  EXPECT_EQ(json["playerName"], "You");
  EXPECT_EQ(json["isFirstLoad"], true);
}

TEST(ProfileCommandsTest, ShowOfADamagedFileExits1AndLeavesTheFileAsItIs) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, which puts the text on disk before
  // the command reads it.
  std::ofstream(dir.Path() / "VexoPlayerProp.dat") << "not a save file";
  std::ostringstream out;
  EXPECT_EQ(RunProfileShow(dir.Path(), out, FixtureContentDir()), 1);
  // Starting the game moves a damaged file aside and writes a fresh one; show must do neither, so
  // the same bytes are expected under the same name.
  std::ifstream in(dir.Path() / "VexoPlayerProp.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save file");
}

TEST(ProfileCommandsTest, AResetThatCannotWriteSaysSoAndExits1) {
  TempDir dir;
  {
    DataWorld world(MakeCatalogue(), dir.Path());
    world.Gm().AddPlayerCoins(900);
  }
  // The progress file's temporary name is taken by a folder: the new file cannot be written.
  const auto blocker = dir.Path() / ("VexoPlayerProp.dat.tmp-" + std::to_string(::getpid()));
  // The store's temporary name ends in the id of the writing process. The command runs inside this
  // test process, so getpid() gives the matching name.
  std::filesystem::create_directory(blocker);
  std::ofstream(blocker / "inside") << "x";  // not empty: start-up's clean-up leaves it
  std::ostringstream out;
  // One file that could not be written is enough for exit code 1.
  EXPECT_EQ(RunProfileReset(dir.Path(), out, FixtureContentDir()), 1);
  EXPECT_NE(out.str().find("could not reset " + (dir.Path() / "VexoPlayerProp.dat").string()),
            std::string::npos)
      << out.str();
  // The cosmetics file is still reported after the progress file has failed.
  EXPECT_NE(out.str().find("reset " + (dir.Path() / "VexoPlayerCosmeticsProp.dat").string()),
            std::string::npos)
      << out.str();
  std::filesystem::remove_all(blocker);
}

}  // namespace
}  // namespace qr::test

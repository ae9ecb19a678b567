/*
 * Checks the stored access settings against real files: defaults, saving and announcing, refused
 * values, damaged files and resets. The fixture gives each test an empty folder and collects the
 * warnings logged meanwhile. Constructing AccessSettings reads the folder's file, so tests write a
 * file first to set up a state, and construct a second object on the same folder to see what was
 * really saved.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "access/AccessSettings.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace qr {
namespace {

// The folder carries the test's name, so different tests of this fixture do not share a file.
class AccessSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir =
        std::filesystem::temp_directory_path() /
        ("qr-access-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by an interrupted run would otherwise be read as this test's settings.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The sink holds `this`, so TearDown has to remove it before the fixture is destroyed. Other
    // levels than Warn are ignored, so an empty `warnings` says nothing about them.
    SetLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warn) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    SetLogSink({});
    std::filesystem::remove_all(dir);
  }

  [[nodiscard]] std::filesystem::path File() const { return dir / AccessSettings::kFileName; }
  // The temporary stream closes at the end of the statement, so the text is on disk when this
  // returns.
  void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }
  [[nodiscard]] nlohmann::json ReadFile() const {
    std::ifstream in(File());
    return nlohmann::json::parse(in);
  }

  std::filesystem::path dir;
  std::vector<std::string> warnings;
};

TEST_F(AccessSettingsTest, NoFileGivesTheDefaultsWithoutWritingOrWarning) {
  AccessSettings settings(dir);
  EXPECT_EQ(settings.Current(), AccessOptions{});
  // The values are spelled out as well, since comparing with AccessOptions{} alone would pass
  // whatever the defaults were.
  EXPECT_EQ(settings.Current().textSize, 100);
  EXPECT_FALSE(settings.Current().calmMotion);
  EXPECT_FALSE(settings.Current().relaxedRace);
  EXPECT_FALSE(settings.Current().readAloud);
  EXPECT_TRUE(settings.Current().answerMarkers);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AccessSettingsTest, EveryChangeIsWrittenAtOnceAnnouncedAndReadBack) {
  std::vector<AccessOptions> announced;
  {
    // The inner scope ends this object before the file is read back, so the second one can only
    // know what was saved.
    AccessSettings settings(dir);
    settings.Changed().Add([&](const AccessOptions& now) {
      // Saved before it is announced: a listener may read the file.
      EXPECT_EQ(ReadFile()["textSize"], now.textSize);
      announced.push_back(now);
    });
    ASSERT_TRUE(settings.SetTextSize(150));
    settings.SetCalmMotion(true);
    settings.SetRelaxedRace(true);
    settings.SetReadAloud(true);
    settings.SetAnswerMarkers(false);
    settings.SetReadAloud(true);  // no change: neither written nor announced again
    // Comparing the whole object also catches a missing or an extra key.
    EXPECT_EQ(ReadFile(), (nlohmann::json{{"textSize", 150},
                                          {"calmMotion", true},
                                          {"relaxedRace", true},
                                          {"readAloud", true},
                                          {"answerMarkers", false}}));
  }
  // Six setter calls, of which the repeated one does not count.
  ASSERT_EQ(announced.size(), 5u);
  EXPECT_EQ(announced.front().textSize, 150);
  // The first notice carries the text size alone: each change is announced by itself, with the
  // state at that moment.
  EXPECT_FALSE(announced.front().calmMotion);
  AccessSettings again(dir);
  EXPECT_EQ(again.Current(), announced.back());
  EXPECT_FLOAT_EQ(again.Current().TextScale(), 1.5f);
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AccessSettingsTest, UnknownTextSizesAreRefusedAndChangeNothing) {
  AccessSettings settings(dir);
  int notices = 0;
  settings.Changed().Add([&](const AccessOptions&) { ++notices; });
  // Below, between and above the accepted sizes, and an accepted one with its sign turned.
  for (const int percent : {0, 99, 110, 175, -125}) {
    const Status refused = settings.SetTextSize(percent);
    ASSERT_FALSE(refused) << percent;
    EXPECT_NE(refused.GetError().message.find("expected 100, 125 or 150"), std::string::npos)
        << refused.GetError().message;
  }
  // One bad field refuses the whole set: calmMotion is valid here, yet must not get through.
  AccessOptions all;
  all.textSize = 200;
  all.calmMotion = true;
  EXPECT_FALSE(settings.Apply(all));
  EXPECT_EQ(settings.Current(), AccessOptions{});
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(std::filesystem::exists(File()));
  // An accepted size does raise the count, which shows that the listener was connected during the
  // refusals.
  EXPECT_TRUE(settings.SetTextSize(125));
  EXPECT_EQ(notices, 1);
}

// Files that do not read whole: each gives a warning naming the file and the fault, and the
// defaults for what did not read.
TEST_F(AccessSettingsTest, DamagedFilesWarnAndFallBackToTheDefaults) {
  struct Case {
    std::string text;
    std::string fault;
    AccessOptions expected;
  };
  // Expected where only one entry is at fault: the valid calmMotion beside it must survive.
  AccessOptions calmOnly;
  calmOnly.calmMotion = true;
  const std::vector<Case> cases = {
      {"", "the file is empty", {}},
      {"  \n", "the file is empty", {}},
      {"{\"textSize\": 125,", "not JSON", {}},
      {"[100, true]", "expected a JSON object", {}},
      {"{\"textSize\": 110, \"calmMotion\": true}", "textSize: expected 100, 125 or 150, got 110",
       calmOnly},
      {"{\"textSize\": \"150\", \"calmMotion\": true}", "textSize: expected", calmOnly},
      {"{\"readAloud\": \"yes\", \"calmMotion\": true}",
       "readAloud: expected true or false, got \"yes\"", calmOnly},
      {"{\"fontSize\": 150, \"calmMotion\": true}", "unknown setting \"fontSize\"", calmOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so that the count of one below belongs to this file alone.
    warnings.clear();
    WriteFile(c.text);
    AccessSettings settings(dir);
    EXPECT_EQ(settings.Current(), c.expected);
    EXPECT_TRUE(settings.HadFaults());
    // Stops the test here on a wrong count, because the next checks index the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(File().string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.fault), std::string::npos) << warnings[0];
    // Not written over just by reading it.
    std::ifstream in(File());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
  }
}

TEST_F(AccessSettingsTest, ADamagedFileIsKeptAsideAndRewrittenAtTheNextChange) {
  WriteFile("{not json");
  AccessSettings settings(dir);
  ASSERT_TRUE(settings.HadFaults());
  // The first change after a fault sets the damaged text aside, writes a whole new file and clears
  // the fault.
  settings.SetRelaxedRace(true);
  EXPECT_FALSE(settings.HadFaults());
  AccessOptions expected;
  expected.relaxedRace = true;
  EXPECT_EQ(AccessSettings(dir).Current(), expected);
  std::ifstream aside(dir / "settings.json.unreadable");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{not json");
}

TEST_F(AccessSettingsTest, AProfileResetBringsBackTheDefaultsAndWritesThem) {
  // The engine gets the fixture's folder as its data folder, so File() is the file that the
  // installed settings use.
  Engine engine(EngineSettings{.seed = 1, .dataDir = dir, .headless = true});
  AccessSettings& settings = AccessSettings::Install(engine);
  // Installing twice gives the same object, so the reference held here is the one the reset acts
  // on.
  EXPECT_EQ(&AccessSettings::Install(engine), &settings);
  ASSERT_TRUE(settings.SetTextSize(125));
  settings.SetCalmMotion(true);
  std::vector<AccessOptions> announced;
  // Added after the two changes above, so only the reset is recorded.
  settings.Changed().Add([&](const AccessOptions& now) { announced.push_back(now); });

  GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("GameManager");
  auto& profile = kept.AddComponent<GameManager>(GameManager::Setup{.dataDir = dir});
  // An empty loader, so the test needs no main menu.
  profile.mainMenuLoader = [] {};
  profile.ResetSavedData();

  EXPECT_EQ(settings.Current(), AccessOptions{});
  // Two options go back to their defaults, but in a single notice.
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], AccessOptions{});
  EXPECT_EQ(AccessSettings(dir).Current(), AccessOptions{});
  // The file itself must hold the default; deleting it would not do, as ReadFile would then fail
  // to parse.
  EXPECT_EQ(ReadFile()["textSize"], 100);
}

TEST_F(AccessSettingsTest, TheCommandLineResetWritesTheDefaultsOverAnyFile) {
  // A valid file with other values than the defaults, so the reset is seen to replace good
  // settings too, without an engine or an AccessSettings object at hand.
  WriteFile("{\"textSize\": 150, \"readAloud\": true}");
  const Result<std::filesystem::path> written = AccessSettings::ResetFile(dir);
  ASSERT_TRUE(written);
  EXPECT_EQ(written.Value(), File());
  EXPECT_EQ(AccessSettings(dir).Current(), AccessOptions{});
}

}  // namespace
}  // namespace qr

/*
 * Checks which scene ScenesManager ends up in for each kind of request. A test first puts its
 * inputs on the database, such as the league's theme list and the stage number, then calls
 * ToGameScene or OnWinSceneChange, runs one frame so the request is carried out, and compares the
 * active scene's name. Refusals and fallbacks are also read from the log, through a sink that the
 * fixture takes away after the test.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "services/ScenesManager.h"

namespace qr {
namespace {

using Mode = Enums::ModesTypes;
using Theme = Enums::SceneThemeTypes;

// The kept managers on the test content, with every game scene and the main menu registered as
// empty scenes; a requested load takes effect at the end of the next frame.
class SceneFlowTest : public testing::Test {
 protected:
  // The folder carries the test's name, so tests running at the same time don't share files.
  SceneFlowTest()
      : dataDir(std::filesystem::path(QR_BINARY_DIR) / "tests" / "scene-flow-data" /
                testing::UnitTest::GetInstance()->current_test_info()->name()),
        engine(EngineSettings{.seed = 1, .dataDir = dataDir, .headless = true}) {}

  void SetUp() override {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    content = ContentLoader::Load(ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) /
                                                              "tests" / "fixtures" / "content"));
    engine.Scenes().Register("Boot", [](Scene&) {});
    engine.Scenes().Register("MainMenu", [](Scene&) {});
    for (int theme = 0; theme < EnumCount<Theme>(); ++theme)
      engine.Scenes().Register(ScenesManager::GameSceneName(static_cast<Theme>(theme)),
                               [](Scene&) {});
    // Loaded at once rather than requested, because the next line needs an active scene to create
    // the object in. A failed ASSERT here keeps the test body from running.
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Boot"));
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
    database = &kept.AddComponent<GameDatabase>(content.catalogue);
    (void)kept.AddComponent<GameManager>(
        GameManager::Setup{.store = content.catalogue.store, .dataDir = dataDir});
    scenes = &kept.AddComponent<ScenesManager>();
    ASSERT_EQ(ScenesManager::Instance(), scenes);
  }
  // Two tests install a sink that writes to a local vector by reference. The reset also runs after
  // a failed ASSERT, so nothing logged later, such as while the engine is destroyed, reaches a
  // vector that is gone.
  void TearDown() override { SetLogSink({}); }

  [[nodiscard]] std::string Active() { return engine.Scenes().ActiveSceneName(); }

  // Stays declared before engine: members are initialised in this order, and engine's settings
  // read the path.
  std::filesystem::path dataDir;
  Engine engine;
  ContentLoader::Loaded content;
  GameDatabase* database = nullptr;
  ScenesManager* scenes = nullptr;
};

TEST_F(SceneFlowTest, ALeagueStageLoadsTheGameSceneNamedAfterItsTheme) {
  struct Case {
    Theme theme;
    const char* scene;
  };
  const std::vector<Case> cases{
      {Theme::Beach, "GameSceneBeach"},   {Theme::Lava, "GameSceneLava"},
      {Theme::Candy, "GameSceneCandy"},   {Theme::Studio, "GameSceneStudio"},
      {Theme::Jungle, "GameSceneJungle"}, {Theme::Space, "GameSceneSpace"},
      {Theme::Desert, "GameSceneDesert"}, {Theme::Tutorial, "GameSceneTutorial"},
      {Theme::Bonus, "GameSceneBonus"}};
  for (const Case& c : cases) {
    // Stage 3 of a league whose themes are [Beach, Jungle, <theme>].
    database->currentActiveTriviaStruct.themeTypesByStagesCount =
        SharedList<Theme>{Theme::Beach, Theme::Jungle, c.theme};
    // Stages count from 1, so stage 3 takes index 2. A lookup one short would take Jungle at index
    // 1 and fail each case but Jungle's own.
    database->SetCurrentLeagueStage(3);
    scenes->ToGameScene(Mode::LeaguesMode);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Active(), c.scene);
    EXPECT_EQ(database->CurrentModeType(), Mode::LeaguesMode);
  }
}

TEST_F(SceneFlowTest, TheOtherModesLoadTheFirstThemeOfTheirTable) {
  struct Case {
    Mode mode;
    const char* scene;
  };
  for (const Case& c :
       {Case{Mode::BonusMode, "GameSceneBonus"}, Case{Mode::TutorialMode, "GameSceneTutorial"}}) {
    scenes->ToGameScene(c.mode);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Active(), c.scene);
    EXPECT_EQ(database->CurrentModeType(), c.mode) << "the round queue is prepared for the mode";
  }
}

TEST_F(SceneFlowTest, AModeWhoseTableHasNoPictureIsRefusedWithTheLogLine) {
  std::vector<std::string> lines;
  SetLogSink([&lines](LogLevel, std::string_view message) { lines.emplace_back(message); });
  // A mode other than the one requested below, so that a change made by the refused call would
  // show.
  database->SetCurrentModeType(Mode::BonusMode);
  // Only the themes are filled in on a default LeagueStruct, so the refusal does not come from a
  // missing theme.
  database->currentSurvival = LeagueStruct{};
  database->currentSurvival.themeTypesByStagesCount = SharedList<Theme>{Theme::Desert};

  scenes->ToGameScene(Mode::SurvivalMode);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Active(), "Boot");
  EXPECT_EQ(database->CurrentModeType(), Mode::BonusMode) << "no round queue is prepared";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Level has no stages"), lines.end());
}

TEST_F(SceneFlowTest, ALeagueStagePastItsThemeListIsPlayedOnTheFirstThemeWithOneError) {
  std::vector<std::string> errors;
  SetLogSink([&errors](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });
  // With one theme, stage 2 asks for index 1, past the end, and falls back to index 0, which is
  // Lava.
  database->currentActiveTriviaStruct.themeTypesByStagesCount = SharedList<Theme>{Theme::Lava};
  database->SetCurrentLeagueStage(2);
  scenes->ToGameScene(Mode::LeaguesMode);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Active(), "GameSceneLava") << "the menu goes on rather than waiting";
  EXPECT_EQ(database->GetCurrentStageThemeType(), Theme::Lava) << "the match dresses the same";
  // Counted after both the load and the theme lookup above, which may log only one error between
  // them. ASSERT is used because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("stage 2 of NewbieLeague has no theme"), std::string::npos) << errors[0];
}

TEST_F(SceneFlowTest, AfterAWonStageThePlayerGoesToTheMenuTheNextLeagueStageOrTheSameScene) {
  database->currentActiveTriviaStruct.themeTypesByStagesCount =
      SharedList<Theme>{Theme::Beach, Theme::Lava};
  database->SetCurrentLeagueStage(1);
  scenes->ToGameScene(Mode::LeaguesMode);
  engine.RunFrame(1.0 / 60.0);
  ASSERT_EQ(Active(), "GameSceneBeach");

  database->SetCurrentLeagueStage(2);  // the league moved on at the win
  scenes->OnWinSceneChange(Mode::LeaguesMode, false);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Active(), "GameSceneLava");

  scenes->OnWinSceneChange(Mode::SurvivalMode, false);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Active(), "GameSceneLava") << "reloaded";
  EXPECT_EQ(ScenesManager::Instance(), scenes) << "kept across loads";

  // The flag outranks the mode: stage 2 is still set, and without the flag this league call would
  // load GameSceneLava.
  scenes->OnWinSceneChange(Mode::LeaguesMode, true);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Active(), "MainMenu");
}

}  // namespace
}  // namespace qr

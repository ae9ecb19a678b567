/*
 * Follows the game from the loading scene to the scene after it and on to the game scene of a
 * stage, and checks how the rate-us levels are read from the menu settings. The tests register
 * small scenes whose builders record that they ran or what they found, then run frames so that
 * requested loads can happen. Managers are reached through their Instance functions, so each test
 * relies on the world it made itself.
 */
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MenuTestWorld.h"
#include "app/menuscenes/LoadingSceneBuilder.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/LoadScreenManager.h"
#include "services/ScenesManager.h"
#include "services/WaitForRemoteConfigReady.h"

namespace qr {
namespace {

using test::MenuTestWorld;

// What the scene at build position 1 saw when it was built.
struct NextSceneView {
  bool built = false;
  // Copied from the catalogue right after its creation, so it shows whether the remote value was
  // already applied at that moment.
  bool catalogueSawTriviaOnTwo = false;
  bool profileFoundCatalogue = false;
};

TEST(StartUp,
     LoadingSceneWaitsForRemoteConfigThenAppliesFlagsBeforeTheNextSceneBuildsItsCatalogue) {
  // Ready only after 2.5 s: the screen looks again once a second until it is.
  MenuTestWorld world(AdOutcome::Watch, 2.5, {{"triviaOnTwo", "true"}});
  // The scene builder below writes into this by reference, so it has to outlive the frames that
  // load the scene.
  NextSceneView view;
  SceneManager& scenes = world.engine().Scenes();
  scenes.Register("LoadingScene",
                  [](Scene& scene) { BuildLoadingScene(scene, MenuSceneSettings{}); });
  scenes.Register("Next", [&](Scene& scene) {
    view.built = true;
    const ABTestManager* ab = ABTestManager::Instance();
    // Stays empty when there is no flag manager; the catalogue is then created without remote
    // flags. The five values are filled in by position, so their order must match the struct.
    std::optional<GameDatabase::RemoteFlags> flags;
    if (ab)
      flags = GameDatabase::RemoteFlags{ab->freeBonus, ab->triviaOnTwo, ab->triviaOnThree,
                                        ab->tutorialWithTrivia, ab->sidesReveal};
    auto& db =
        scene.CreateGameObject("GameDatabase").AddComponent<GameDatabase>(*world.content(), flags);
    view.catalogueSawTriviaOnTwo = db.isTriviaOnTwo;
    scene.CreateGameObject("GameManager")
        .AddComponent<GameManager>(GameManager::Setup{.store = world.content()->store});
    view.profileFoundCatalogue = GameDatabase::Instance() == &db;
  });
  // Positions count from 0, which makes Next the scene at position 1.
  scenes.SetBuildList({"LoadingScene", "Next"});
  ASSERT_TRUE(scenes.LoadSceneNow("LoadingScene"));
  ASSERT_NE(ABTestManager::Instance(), nullptr);
  // The remote list says true, but nothing has been applied yet at this point.
  EXPECT_FALSE(ABTestManager::Instance()->triviaOnTwo);

  world.Frames(60);  // 1 s: the delay is over, the configuration is not ready yet
  EXPECT_FALSE(view.built);
  // Six more seconds make seven in all, which covers the 2.5 s delay, the wait for the next look
  // and the scene change.
  world.Frames(6 * 60);
  ASSERT_TRUE(view.built);
  EXPECT_EQ(scenes.ActiveSceneName(), "Next");
  // The loading scene is gone by now, so this also shows that the flag manager outlives the scene
  // that created it.
  EXPECT_TRUE(ABTestManager::Instance()->triviaOnTwo);
  // This flag was not in the list given to the world, yet it has to be on once the configuration
  // is applied.
  EXPECT_TRUE(ABTestManager::Instance()->bonusAnimatedScreen);
  EXPECT_TRUE(view.catalogueSawTriviaOnTwo);
  EXPECT_TRUE(view.profileFoundCatalogue);
  EXPECT_NE(ScenesManager::Instance(), nullptr);
}

TEST(StartUp, ASecondRemoteReadyEventLoadsNothingAgain) {
  MenuTestWorld world;
  int builds = 0;
  SceneManager& scenes = world.engine().Scenes();
  scenes.Register("MainScene", [&](Scene&) { ++builds; });
  auto& wait =
      scenes.ActiveScene().CreateGameObject("Wait").AddComponent<WaitForRemoteConfigReady>();
  // The first event asks for the load; the frames after it give the scene change time to happen,
  // and the counter then stands at 1.
  wait.OnRemoteConfigReady(true);
  world.Frames(20);
  EXPECT_EQ(builds, 1);
  ASSERT_EQ(scenes.ActiveSceneName(), "MainScene");
  auto& again =
      scenes.ActiveScene().CreateGameObject("Wait").AddComponent<WaitForRemoteConfigReady>();
  // Set by hand to put the new object in the state of one that has already had its event. Both
  // calls below must then leave the counter at 1.
  again.isRemoteReadyEventTriggered = true;
  again.OnRemoteConfigReady(true);
  again.OnRemoteConfigReady(true);
  world.Frames(20);
  EXPECT_EQ(builds, 1);
}

TEST(StartUp, ModesLoadTheGameSceneOfTheStageThemeAndATableWithoutPicturesStartsNothing) {
  MenuTestWorld world;
  world.CreateCatalogueAndProfile();
  SceneManager& scenes = world.engine().Scenes();
  std::string loaded;
  for (const char* name :
       {"GameSceneBeach", "GameSceneLava", "GameSceneCandy", "GameSceneStudio", "GameSceneJungle",
        "GameSceneSpace", "GameSceneDesert", "GameSceneTutorial", "GameSceneBonus"}) {
    // The result string is captured by reference, but the name by value: it is a loop variable,
    // and the builder runs long after its loop step has ended.
    scenes.Register(name, [&loaded, name](Scene&) { loaded = name; });
  }
  auto& flow = scenes.ActiveScene().CreateGameObject("ScenesManager").AddComponent<ScenesManager>();
  GameDatabase& db = *GameDatabase::Instance();
  const auto& themes = db.currentActiveTriviaStruct.themeTypesByStagesCount;
  ASSERT_GT(themes.Count(), 0);
  flow.ToGameScene(Enums::ModesTypes::LeaguesMode);
  world.Frames(1);
  // Stages count from 1 and the theme list from 0, so stage 1 uses entry 0.
  EXPECT_EQ(loaded,
            ScenesManager::GameSceneName(themes[static_cast<size_t>(db.CurrentLeagueStage() - 1)]));
  EXPECT_EQ(db.CurrentModeType(), Enums::ModesTypes::LeaguesMode);

  loaded.clear();
  // An empty table has no pictures to play with. The request must be refused before anything
  // changes: no scene loads and the mode stays the one set by the earlier call.
  db.bonusModeStruct = LeagueStruct{};
  flow.ToGameScene(Enums::ModesTypes::BonusMode);
  world.Frames(1);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(db.CurrentModeType(), Enums::ModesTypes::LeaguesMode);
  EXPECT_EQ(ScenesManager::GameSceneName(Enums::SceneThemeTypes::Space), "GameSceneSpace");
}

TEST(StartUp, TheShippedSettingsListTheRateUsLevelsThatAWonRoundAsksWith) {
  MenuTestWorld world;
  Result<MenuSceneSettings> settings = MenuSceneSettings::Load(MenuSceneSettings::DefaultFile());
  ASSERT_TRUE(settings) << settings.GetError().message;
  const std::vector<int32_t> levels = settings.Value().rateUsLevels;
  ASSERT_FALSE(levels.empty()) << "the shipped menu settings name the rate-us levels";
  world.engine().Scenes().Register("LoadingScene", [loaded = settings.Value()](Scene& scene) {
    BuildLoadingScene(scene, loaded);
  });
  ASSERT_TRUE(world.engine().Scenes().LoadSceneNow("LoadingScene"));
  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->rateUsLevelConditions, levels);
  // The first level must ask once and the number after it not at all, for example 6 but not 7.
  // This holds only while the shipped list does not also contain its first level plus one.
  for (const auto& [level, shows] :
       {std::pair{levels.front(), 1}, std::pair{levels.front() + 1, 0}}) {
    SCOPED_TRACE(level);
    // The count adds up over both levels, so only the difference is compared.
    const int before = world.services().RateUsShownCount();
    events->OnRateUsShowRequest(level);
    EXPECT_EQ(world.services().RateUsShownCount(), before + shows);
  }
}

TEST(StartUp, ABadRateUsLevelNamesItsFieldAndIndex) {
  const auto file = std::filesystem::temp_directory_path() / "qr-menu-settings-bad-rate-us.json";
  // The cases are a wrong type at index 1, a negative number at index 0, and a single number where
  // a list belongs. The last has no index to report, so the message must name the field followed
  // by a colon.
  for (const auto& [text, field] : {std::pair{R"({"rateUsLevels": [6, "x"]})", "rateUsLevels[1]"},
                                    std::pair{R"({"rateUsLevels": [-1]})", "rateUsLevels[0]"},
                                    std::pair{R"({"rateUsLevels": 6})", "rateUsLevels:"}}) {
    SCOPED_TRACE(text);
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Opening it again also clears the text of the case before.
    std::ofstream(file) << text;
    Result<MenuSceneSettings> loaded = MenuSceneSettings::Load(file);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.GetError().message.find(field), std::string::npos)
        << loaded.GetError().message;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qr

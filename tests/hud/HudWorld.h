/*
 * Prepares an engine in which the match display runs without a real match. The constructor empties
 * a data folder named after the test, adds the services, loads the fixture content and puts the
 * catalogue and the profile on an object that survives scene changes. StartStage then sets the
 * mode and loads the game scene, whose factory fills logic and ui.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakePublisher.h"
#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "match/LogicManager.h"

namespace qr::test {

// A game scene reduced to what the match display needs: the content catalogue and the profile
// (kept objects), a bare match controller, and the display as the game lays it out. Frames are
// 0.02 s, the step of the display's countdowns.
class HudWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  HudWorld()
      : _dataDir(std::filesystem::path(QR_BINARY_DIR) / "tests" / "hud-data" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        engine(EngineSettings{.seed = 3, .dataDir = _dataDir, .headless = true}) {
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    engine.AddService(std::make_unique<Screen>(720, 1280));
    publisher = static_cast<FakePublisher*>(
        &engine.AddService<PublisherServices>(std::make_unique<FakePublisher>()));
    content = ContentLoader::Load(ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) /
                                                              "tests" / "fixtures" / "content"));
    engine.Scenes().Register("Boot", [](Scene&) {});
    engine.Scenes().Register("Game", [this](Scene& scene) {
      GameObject& match = scene.CreateGameObject("LogicManager");
      logic = &match.AddComponent<LogicManager>();
      logic->roundsAmount = 4;
      // The controller is passed in explicitly, so it has to be created before the display.
      ui = &GameUIBuilder::Build(scene, {.logicManager = Ref<LogicManager>(*logic)});
    });
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Boot"));
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
    engine.Scenes().DontDestroyOnLoad(kept);
    database = &kept.AddComponent<GameDatabase>(content.catalogue);
    profile = &kept.AddComponent<GameManager>(
        GameManager::Setup{.store = content.catalogue.store, .dataDir = _dataDir});
  }
  ~HudWorld() override { std::filesystem::remove_all(_dataDir); }

  void StartStage(Enums::ModesTypes mode) {
    // The mode must be set before the load, because the display is built during it.
    database->SetCurrentModeType(mode);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
    Frame();
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }
  void Run(double seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  // Declared before the engine because members are initialised in declaration order and the
  // engine's settings copy this path.
  std::filesystem::path _dataDir;

 protected:
  Engine engine;
  FakePublisher* publisher = nullptr;
  ContentLoader::Loaded content;
  GameDatabase* database = nullptr;
  GameManager* profile = nullptr;
  // Both are null until the first StartStage and are replaced by each later one, so copies taken
  // from an earlier scene must not be kept.
  LogicManager* logic = nullptr;
  GameUI* ui = nullptr;
};

}  // namespace qr::test

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/scenes/GameScenes.h"
#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace qr::test {

constexpr double kFrame = 1.0 / 60.0;

// A data folder of this test alone: ctest runs the cases of one binary as parallel processes,
// so a folder named after the theme only would be removed under a running neighbour.
inline std::filesystem::path TempFolder(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("qr-game-scenes-" + name + "-" + (info ? info->name() : "") + "-" +
                    std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A game scene started on its own, as `quizrace --scene GameScene<Theme>` does: the real
// builders and the default remote flags, on a phone-sized screen with pointer input.
struct GameSceneRun {
  explicit GameSceneRun(Enums::SceneThemeTypes theme)
      : dataDir(TempFolder(std::string(EnumName(theme)))),
        engine(EngineSettings{.seed = 3, .dataDir = dataDir, .headless = true}) {
    engine.AddService(std::make_unique<Screen>(720, 1280));
    input = &Input::Install(engine);
    const Status registered = RegisterGameScenes(engine);
    EXPECT_TRUE(registered.Ok()) << (registered.Ok() ? "" : registered.GetError().message);
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("GameScene" + std::string(EnumName(theme))));
    engine.RunFrame(kFrame);
  }
  ~GameSceneRun() { std::filesystem::remove_all(dataDir); }
  GameSceneRun(const GameSceneRun&) = delete;
  GameSceneRun& operator=(const GameSceneRun&) = delete;

  template <class T>
  T* Find() {
    for (GameObject* root : engine.Scenes().ActiveScene().RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  GameObject* FindObject(const std::string& name) {
    for (GameObject* root : engine.Scenes().ActiveScene().RootObjects()) {
      if (root->Name() == name) return root;
    }
    return nullptr;
  }
  void RunSeconds(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame)
      engine.RunFrame(kFrame);
  }
  // Runs frames until `done` holds or `seconds` of game time passed; true when it holds.
  template <class Done>
  bool RunUntil(Done done, double seconds = 20.0) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      if (done()) return true;
      engine.RunFrame(kFrame);
    }
    return done();
  }

  std::filesystem::path dataDir;
  Engine engine;
  Input* input = nullptr;
};

}  // namespace qr::test

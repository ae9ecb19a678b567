#pragma once

#include <string>
#include <string_view>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace qr {

// Switches between the main menu and the game scenes. Starting a mode prepares the round queue
// of the mode (GameDatabase) and then loads the game scene of the stage's theme, named
// "GameScene" followed by the theme's member name. One per application, kept across loads.
class ScenesManager : public Component, public SingleInstance<ScenesManager> {
 public:
  static constexpr std::string_view kMainMenuScene = "MainMenu";
  static constexpr std::string_view kGameScenePrefix = "GameScene";

  void Awake() override;

  // Does nothing without GameDatabase, or for a mode whose table has no picture (logged as
  // "Level has no stages"). A league stage past its table's theme list is played on the first
  // theme (logged as an error).
  void ToGameScene(Enums::ModesTypes modeType);
  void ToMainMenuScene();
  void RestartScene();
  // After a won stage, when the player goes on.
  void OnWinSceneChange(Enums::ModesTypes modeType, bool isLastStageFinished);

  // "GameScene" + the theme's member name; empty for a value outside the themes.
  [[nodiscard]] static std::string GameSceneName(Enums::SceneThemeTypes theme);
};

}  // namespace qr

/*
 * Turns a requested game mode into a scene load. ToGameScene picks the mode's table in
 * GameDatabase, records the mode there, and derives the scene name from a theme in that table.
 * OnWinSceneChange chooses between the menu, the next league stage and a reload of the active
 * scene.
 */
#include "services/ScenesManager.h"

#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "services/MenuSounds.h"

namespace qr {

void ScenesManager::Awake() {
  (void)ClaimInstance(*this);
}

std::string ScenesManager::GameSceneName(Enums::SceneThemeTypes theme) {
  const std::string_view name = EnumName(theme);
  if (name.empty()) return {};
  return std::string(kGameScenePrefix) + std::string(name);
}

void ScenesManager::ToGameScene(Enums::ModesTypes modeType) {
  GameDatabase* database = GameDatabase::Instance();
  if (database == nullptr) return;
  const LeagueStruct* table = nullptr;
  int themeIndex = 0;
  switch (modeType) {
    case Enums::ModesTypes::BonusMode:
      table = &database->bonusModeStruct;
      break;
    case Enums::ModesTypes::LeaguesMode:
      table = &database->currentActiveTriviaStruct;
      // Stages count from 1 and themes from 0, so stage 3 reads themes[2]. The other modes keep
      // index 0.
      themeIndex = database->CurrentLeagueStage() - 1;
      break;
    case Enums::ModesTypes::SurvivalMode:
      table = &database->currentSurvival;
      break;
    case Enums::ModesTypes::TutorialMode:
      table = &database->currentActiveTutorialStruct;
      break;
  }
  if (table == nullptr) return;
  if (table->PictureCount() == 0) {
    LogWarn("Level has no stages");
    return;
  }
  // Set only once the table is known to have pictures, so a mode without stages leaves the
  // database's current mode as it was.
  database->SetCurrentModeType(modeType);
  const auto& themes = table->themeTypesByStagesCount;
  if (themes.empty()) {
    LogError("scenes: the {} table has no stage theme; no game scene to load", EnumName(modeType));
    return;
  }
  if (themeIndex < 0 || themeIndex >= themes.Count()) {
    // Waiting here would leave the menu with nothing to go on to: the stage is played on the
    // table's first theme instead.
    LogError(
        "scenes: stage {} of {} has no theme (the table lists {}); playing it on the first, "
        "{}",
        themeIndex + 1, database->GetCurrentLeagueTypeStringByMode(), themes.Count(),
        EnumName(themes[0]));
    themeIndex = 0;
  }
  const std::string scene = GameSceneName(themes[static_cast<size_t>(themeIndex)]);
  if (scene.empty() || !Scenes().LoadScene(scene)) {
    LogWarn("scenes: no game scene \"{}\" to load", scene);
  }
}

void ScenesManager::ToMainMenuScene() {
  if (MenuSounds* sounds = MenuSounds::Of(GetEngine())) sounds->KeepOnlyMusic();
  (void)Scenes().LoadScene(kMainMenuScene);
}

void ScenesManager::RestartScene() {
  (void)Scenes().LoadScene(Scenes().ActiveSceneName());
}

// League stages can differ in theme, so the next one goes through ToGameScene to choose its scene
// again. The other modes use their table's first theme, so reloading the active scene is enough.
void ScenesManager::OnWinSceneChange(Enums::ModesTypes modeType, bool isLastStageFinished) {
  if (GameDatabase::Instance() == nullptr) return;
  if (isLastStageFinished) {
    ToMainMenuScene();
  } else if (modeType == Enums::ModesTypes::LeaguesMode) {
    ToGameScene(Enums::ModesTypes::LeaguesMode);
  } else {
    RestartScene();
  }
}

}  // namespace qr

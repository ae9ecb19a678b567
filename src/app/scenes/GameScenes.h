#pragma once

#include <filesystem>

#include "engine/core/Result.h"

namespace qr {

class Engine;

// Registers the game scenes ("GameSceneBeach" ... "GameSceneDesert", "GameSceneTutorial",
// "GameSceneBonus") with the engine's SceneManager, built from the scene settings in
// `scenesDir` (content/scenes by default), and the stage layout and hazard templates they
// instantiate. The error names the settings file and field at fault; nothing is registered then.
[[nodiscard]] Status RegisterGameScenes(Engine& engine);
[[nodiscard]] Status RegisterGameScenes(Engine& engine, const std::filesystem::path& scenesDir);

// content/scenes of the shipped content.
[[nodiscard]] std::filesystem::path DefaultScenesFolder();

}  // namespace qr

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/core/Result.h"

namespace qr {

// What a scene editor holds for the game scenes, read from content/scenes: the stage layouts
// shared by every game scene (game-stage.json) and each scene's theme (GameScene<Theme>.json).
// Positions in scene units (y up, +z from the contestants towards the doors), colours RGB 0..1,
// angles in degrees.

struct DoorAnchors {
  glm::vec3 door{0.0f};
  glm::vec3 ball{0.0f};
  glm::vec3 hazardAnchor{0.0f};
  glm::vec3 confetti{0.0f};
  glm::vec3 screenRotation{0.0f};  // Euler angles the picture screen turns to
  glm::vec3 cameraFollower{0.0f};
  glm::vec3 label{0.0f};
};

struct StageLayoutSettings {
  int answers = 2;
  std::string templateName;
  glm::vec3 floorMin{0.0f};
  glm::vec3 floorMax{0.0f};
  glm::vec3 land{0.0f};
  glm::vec3 landSize{1.0f};
  glm::vec3 screen{0.0f};
  glm::vec3 playerSpot{0.0f};
  std::vector<glm::vec3> aiSpots;
  std::vector<DoorAnchors> doors;
};

struct CameraAnchor {
  glm::vec3 position{0.0f};
  glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
};

struct StageSettings {
  std::vector<StageLayoutSettings> layouts;  // 2, 3 and 4 answers, in that order
  glm::vec2 screenSize{7.0f, 4.5f};
  glm::vec2 doorSize{2.0f, 3.0f};
  CameraAnchor defaultCamera, defaultBonusCamera, loseCamera, winCamera, rouletteCamera,
      trophyCamera, newModelCamera;
  glm::vec3 sunDefault{50.0f, -30.0f, 0.0f};
  glm::vec3 sunLose{20.0f, 60.0f, 0.0f};
  glm::vec2 oceanSize{200.0f};
  glm::vec3 oceanPosition{0.0f, -1.2f, 0.0f};
  glm::vec2 oceanTiled{40.0f};
  // By SceneThemeTypes value.
  std::vector<glm::vec3> doorColorsByTheme;
  std::vector<glm::vec3> insideDoorColorsByTheme;
  // The competitors' colours (AIManager's colorsList), RGBA 0..1; never empty.
  std::vector<glm::vec4> competitorColors;
};

struct PropPlacement {
  std::string kind;  // "palm", "candyCane", "studioLight", ...
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
  float scale = 1.0f;
  int seed = 1;
};

struct SurfaceSettings {
  std::string shader = "Water";  // "Water" or "Lava"
  glm::vec3 color{0.1f, 0.5f, 0.9f};
  // Water: shallow and foam; lava: hot and crust.
  glm::vec3 second{0.3f, 0.8f, 0.9f};
  glm::vec3 third{0.9f, 1.0f, 1.0f};
};

struct ThemeSettings {
  std::string scene;
  Enums::SceneThemeTypes theme = Enums::SceneThemeTypes::Beach;
  Enums::SurpriseDoorObjectType surpriseDoorObjectType = Enums::SurpriseDoorObjectType::None;
  bool isThemedDoors = true;
  bool isOceanWaves = true;
  glm::vec3 landColor{1.0f};
  glm::vec3 landEdgeColor{0.8f};
  glm::vec3 screenFrameColor{0.3f};
  glm::vec3 skyTop{0.3f, 0.6f, 1.0f}, skyHorizon{0.9f}, skyGround{0.6f};
  glm::vec3 fogColor{0.9f};
  float fogDensity = 0.01f;
  glm::vec3 ambientSky{0.6f}, ambientGround{0.4f};
  glm::vec3 sunColor{1.0f};
  float sunIntensity = 1.0f;
  SurfaceSettings surface;
  std::vector<PropPlacement> props;
};

// The errors name the file and the field at fault.
[[nodiscard]] Result<StageSettings> LoadStageSettings(const std::filesystem::path& file);
[[nodiscard]] Result<ThemeSettings> LoadThemeSettings(const std::filesystem::path& file);

}  // namespace qr

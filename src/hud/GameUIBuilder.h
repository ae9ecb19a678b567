#pragma once

#include "engine/core/Ref.h"

namespace qr {

class GameCameraAndLightsManager;
class GameStageManager;
class GameUI;
class LogicManager;
class Scene;

// Lays out the match display of a game scene (what a scene editor would hold): the in-play bar
// with the coins and stars counters, the competitors bar, the round progress row and the
// power-up buttons; the end-of-round, end-of-stage and lose panels with their buttons wired to
// the display's handlers; the pooled flying icons; a fade overlay. Installs the display as the
// engine's MatchDisplay and the game's ContestantCues.
class GameUIBuilder {
 public:
  struct Wiring {
    Ref<LogicManager> logicManager;
    Ref<GameCameraAndLightsManager> cameras;
    Ref<GameStageManager> gameStageManager;
  };

  // Icons in the flying pools.
  static constexpr int kCoinIcons = 12;
  static constexpr int kStarIcons = 6;

  static GameUI& Build(Scene& scene, const Wiring& wiring);

  // The display of a built game scene, wired to what the scene holds: the match controller and
  // its question timer, and a camera and lights manager made on the scene's camera anchors
  // (named after its fields: "DefaultCameraTransform", "LoseCameraTransform", ...) and its sun.
  // Call it last when building a game scene.
  static GameUI& BuildForGameScene(Scene& scene);
};

}  // namespace qr

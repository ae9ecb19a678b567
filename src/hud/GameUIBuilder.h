#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace qr {

class Animator;
class GameCameraAndLightsManager;
class GameStageManager;
class GameUI;
class GameUIProgressbar;
class HudKit;
class LogicManager;
class RectTransform;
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

 private:
  // Canvas units of the layout: the reference screen is 720 x 1280, y up from the centre.
  static constexpr glm::vec2 kBigButton{420.0f, 104.0f};
  static constexpr glm::vec2 kSmallButton{300.0f, 76.0f};
  // Two buttons side by side at the foot of a card.
  static constexpr glm::vec2 kPairButton{270.0f, 80.0f};
  static constexpr float kPairX = 145.0f;

  // The parts of the layout, in the order Build lays them out. In play, between rounds and the
  // bonus panels (GameUIBuilderInPlay.cpp); `bar` receives the round progress bar.
  static void BuildInPlay(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar*& bar);
  static void BuildWonRound(HudKit& kit, GameUI& ui, Animator& animator);
  // The gift wheel, wired to the display's coins and its continue step.
  static void BuildGiftWheel(HudKit& kit, GameUI& ui, Animator& animator);
  // The bonus mode's question panels and end stars, in a bonus level only.
  static void BuildBonusPanels(GameUI& ui, RectTransform& playArea, RectTransform& endArea);
  // The stage-won screens (GameUIBuilderEndPanels.cpp).
  static void BuildStageWon(HudKit& kit, GameUI& ui, Animator& animator);
  // The lose panels (GameUIBuilderLose.cpp); `bar` gets the revive panel's round row.
  static void BuildLose(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar& bar);
};

}  // namespace qr

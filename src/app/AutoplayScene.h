#pragma once

#include <string>

namespace qr {

class Engine;
class Scene;

// A plain game scene made in code, for runs without the themed scenes: the match controller
// with its competitor manager, stage builder and door animations, the player, stage layouts for
// two to four answers (doors, answer balls and buttons, fourteen competitor spots) on a flat
// walkable floor, and competitor pawns that walk it. No pictures, no interface.
struct AutoplayScene {
  // Registers the stage layouts and the competitor templates with the engine (once per engine;
  // later calls do nothing) and installs the floor's navigation mesh.
  static void RegisterTemplates(Engine& engine);
  // Fills `scene` with the game scene's objects. RegisterTemplates must have run.
  static void Build(Scene& scene);

  // Stage layout template of `answers` answers.
  [[nodiscard]] static std::string LayoutTemplateName(int answers);
  static constexpr int kSpotCount = 14;
};

}  // namespace qr

#pragma once

#include <array>
#include <string_view>

#include "app/scenes/GameSceneSettings.h"

namespace qr {

class TemplateLibrary;

// The templates the game scenes instantiate: the stage layouts for 2, 3 and 4 answers (a Stage
// with its doors, answer balls, labels, confetti, hazard anchors, start spots and screen
// anchors) and one hazard per SurpriseDoorObjectType.
class StageLayoutTemplates {
 public:
  // By SurpriseDoorObjectType value - 1.
  static constexpr std::array<std::string_view, 5> kHazardTemplates = {
      "Hazard_Shark", "Hazard_Crocodile", "Hazard_Hippopotamus", "Hazard_Asteroid",
      "Hazard_Tumbleweed"};

  // Registers (or replaces) the templates for these settings.
  static void Register(TemplateLibrary& templates, const StageSettings& settings);
};

}  // namespace qr

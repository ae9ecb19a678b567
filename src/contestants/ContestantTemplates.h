#pragma once

#include <string_view>

namespace qr {

class TemplateLibrary;

// The pawn templates the scene builders instantiate: a boy and a girl competitor (each an AI)
// and the player's pawn, plus the character models of CharacterModels. Each pawn carries, in
// this order: a NavMeshAgent (15 units a second, turning left to the pawn), a kinematic
// Rigidbody without gravity and a capsule collider (for the water and lava triggers),
// CharacterAnimations, the "ModelHolder" child the model is placed in, the "NameCanvas" child
// with its NameLabel, and last the AI or Player component.
class ContestantTemplates {
 public:
  static constexpr std::string_view kBoy = "CompetitorBoy";
  static constexpr std::string_view kGirl = "CompetitorGirl";
  static constexpr std::string_view kPlayer = "PlayerPawn";

  static void Register(TemplateLibrary& templates);
};

}  // namespace qr

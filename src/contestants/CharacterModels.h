#pragma once

#include <string>
#include <vector>

namespace qr {

class TemplateLibrary;

// The fourteen character models, built procedurally: each a body shape, a head with a face
// (eyes by model, happy or sad), arms and legs, and its own ears or hat. Every model carries an
// Animator playing the standard character state machine, CharacterMotion to move its parts
// ("Body", "Head", "ArmL", "ArmR", "LegL", "LegR"), CharacterColorChange over the renderers
// whose first material is the body material "M_Player_Body_<Name>", and CharacterFaceChange over
// the face material "M_Player_Face_<Name>". The model's origin is between its feet, facing +Z.
class CharacterModels {
 public:
  static constexpr int kCount = 14;

  // The template names by model index ("CharacterModel_Bean", ...): AIManager's modelsList.
  [[nodiscard]] static const std::vector<std::string>& TemplateNames();
  // Registers every model template (idempotent per library).
  static void Register(TemplateLibrary& templates);
};

}  // namespace qr

#pragma once

#include <memory>
#include <string_view>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace qr {

class MeshRenderer;
class Texture;

// Switches a character's face between its happy and sad pictures by replacing the face material
// with a fresh copy of the base one.
class CharacterFaceChange : public Component {
 public:
  static constexpr std::string_view kFaceMaterialPrefix = "M_Player_Face";

  Ref<MeshRenderer> faceRend;
  Material baseFaceMaterial;
  // Shared with the model's other copies: a picture outlives any one material.
  std::shared_ptr<Texture> happyTexture;
  std::shared_ptr<Texture> sadTexture;

  void SetNewFace(Enums::CharacterFaceTypes faceType);
};

}  // namespace qr

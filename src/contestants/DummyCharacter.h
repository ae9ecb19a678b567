#pragma once

#include <string_view>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class CharacterAnimations;
class CharacterFaceChange;
class GameObject;

// A non-playing character shown by the interface (the sad player on the lose panel, the model
// a league rewards), with the profile's colour.
class DummyCharacter : public Component {
 public:
  // On the same object, found at creation.
  Ref<CharacterAnimations> animations;
  Ref<CharacterFaceChange> characterFaceChange;
  Ref<GameObject> model;

  // The model and its face come with OnInitializeDummy, when the interface has a character to
  // show (the league's reward model is known only then), so the scene supplies the animator only.
  QR_SCENE_REFERENCES(animations)
  // The model's index, used as its character type; negative for none.
  int charID = -1;

  void Awake() override;

  // Instantiates `characterModel` (a template name) under the dummy, then hides the dummy until
  // the interface shows it.
  void OnInitializeDummy(std::string_view characterModel, int charTypeID);
  void ActivateSadIdleAnimation();
  void ActivateSadKickAnimation();
  void ActivateSpecialRewardedAnimation();
  void ChangeCharacterFace(Enums::CharacterFaceTypes faceType);
};

}  // namespace qr

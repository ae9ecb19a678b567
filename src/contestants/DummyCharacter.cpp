/*
 * Dresses a display-only character and passes pose and face requests on to it. OnInitializeDummy
 * comes first: it points the animation component at the new model's Animator and finds the face
 * part. The later calls do nothing while the part they need is unset.
 */
#include "contestants/DummyCharacter.h"

#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterColorChange.h"
#include "contestants/CharacterFaceChange.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qr {

void DummyCharacter::Awake() {
  if (!animations) animations = gameObject().GetComponent<CharacterAnimations>();
}

void DummyCharacter::OnInitializeDummy(std::string_view characterModel, int charTypeID) {
  charID = charTypeID;
  // Dressed before its first wake (it waits hidden): look up what Awake would have.
  if (!animations) animations = gameObject().GetComponent<CharacterAnimations>();
  GameObject* instance =
      GetEngine().Templates().Instantiate(characterModel, gameObject().GetScene(), &transform());
  if (instance) {
    model = instance;
    // The dummy may wait hidden in the scene: its model's parts are found inactive too.
    if (animations) animations->anim = instance->GetComponentInChildren<Animator>(true);
    characterFaceChange = instance->GetComponentInChildren<CharacterFaceChange>(true);
    if (auto* colorChange = instance->GetComponentInChildren<CharacterColorChange>(true)) {
      const GameManager* profile = GameManager::Instance();
      // Without a profile the colour is opaque white. The division maps bytes to the 0 to 1 range,
      // so 255 becomes 1.0.
      const glm::u8vec4 rgba = profile ? profile->GetCurrentColor() : glm::u8vec4{255};
      colorChange->SetNewColor(glm::vec4{rgba} / 255.0f);
    }
  }
  // Runs even when the template gave no instance, so the dummy ends up hidden either way and
  // whoever shows it must activate it.
  gameObject().SetActive(false);
}

void DummyCharacter::ActivateSadIdleAnimation() {
  if (animations) {
    animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::SadIdle, true);
  }
}

void DummyCharacter::ActivateSadKickAnimation() {
  if (animations) {
    animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::SadKick, true);
  }
}

void DummyCharacter::ActivateSpecialRewardedAnimation() {
  if (!animations) return;
  // Zero is a valid type. A negative charID skips only this command, and the rewarded animation
  // below still plays.
  if (charID >= 0) animations->CallCharacterTypeAnimationCommand(charID);
  animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::SpecialRewarded, true);
}

void DummyCharacter::ChangeCharacterFace(Enums::CharacterFaceTypes faceType) {
  if (characterFaceChange) characterFaceChange->SetNewFace(faceType);
}

}  // namespace qr

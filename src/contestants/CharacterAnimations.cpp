/*
 * Translates the game's animation commands into parameter writes on the current model's animator.
 * Each command is independent and keeps no state here; the flags live in the animator and stay set
 * until a call with isActive false clears them.
 */
#include "contestants/CharacterAnimations.h"

#include "contestants/CharacterAnimatorParameters.h"
#include "engine/anim/Animator.h"

namespace qr {

namespace Params = CharacterAnimatorParameters;

void CharacterAnimations::SetAnimatorActivation(bool isActive) {
  if (anim) anim->SetEnabled(isActive);
}

void CharacterAnimations::CallMainAnimationCommend(Enums::CharacterMainAnimationTypes animType,
                                                   bool isActive) {
  if (!anim) return;
  using Main = Enums::CharacterMainAnimationTypes;
  switch (animType) {
    case Main::Win:
      anim->SetBool(Params::kWon, isActive);
      break;
    case Main::Fall:
      anim->SetBool(Params::kFalling, isActive);
      break;
    case Main::Cheer:
      anim->SetBool(Params::kCheering, isActive);
      break;
    // A trigger rather than a flag, so there is nothing to switch off afterwards.
    case Main::SadKick:
      anim->SetTrigger(Params::kSadKick);
      break;
    case Main::SadIdle:
      anim->SetBool(Params::kSadIdle, isActive);
      break;
    case Main::SpecialRewarded:
      anim->SetBool(Params::kSpecialRewarded, isActive);
      break;
    // Listed without a write instead of using a default, so the compiler can warn when a new type
    // is not handled.
    case Main::Idle:
    case Main::Run:
    case Main::Fly:
    case Main::HurricaneKick:
      break;
  }
}

void CharacterAnimations::CallWalkAnimationCommend(Enums::CharacterWalkAnimationTypes animType) {
  const auto value = static_cast<int>(animType);
  // Checks the number because a cast can produce an enum value with no name. With 4 types, 0 to 3
  // are written and 4 is dropped.
  if (!anim || value < 0 || value >= EnumCount<Enums::CharacterWalkAnimationTypes>()) return;
  anim->SetInteger(Params::kWalkingState, value);
}

void CharacterAnimations::CallEndWalkAnimationCommend(
    Enums::CharacterEndWalkAnimationTypes animType) {
  const auto value = static_cast<int>(animType);
  if (!anim || value < 0 || value >= EnumCount<Enums::CharacterEndWalkAnimationTypes>()) return;
  anim->SetInteger(Params::kEndWalkingState, value);
}

void CharacterAnimations::CallCharacterTypeAnimationCommand(int typeID) {
  if (anim) anim->SetInteger(Params::kCharacterTypeId, typeID);
}

void CharacterAnimations::CallSceneThemeTypeAnimationCommand(Enums::SceneThemeTypes themeType) {
  if (anim) anim->SetInteger(Params::kSceneThemeType, static_cast<int>(themeType));
}

}  // namespace qr

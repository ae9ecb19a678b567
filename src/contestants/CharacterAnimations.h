#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// The only writer of a character's animator parameters. Every command does nothing until a
// model's animator is attached, and values outside their enumeration write nothing.
class CharacterAnimations : public Component {
 public:
  // The animator of the current model.
  Ref<Animator> anim;

  void SetAnimatorActivation(bool isActive);
  // Win, Fall, Cheer, SadIdle and SpecialRewarded switch their flag; SadKick fires its trigger
  // (isActive ignored); the walking types write nothing.
  void CallMainAnimationCommend(Enums::CharacterMainAnimationTypes animType, bool isActive);
  void CallWalkAnimationCommend(Enums::CharacterWalkAnimationTypes animType);
  void CallEndWalkAnimationCommend(Enums::CharacterEndWalkAnimationTypes animType);
  void CallCharacterTypeAnimationCommand(int typeID);
  void CallSceneThemeTypeAnimationCommand(Enums::SceneThemeTypes themeType);
};

}  // namespace qr

/*
 * Prepares a door hazard's animator and later sets off its attack. Awake supplies the animator
 * that OnEnable writes the hazard type to, and ObjectAnimActivation starts a coroutine that
 * requests a sound and fires the triggers for that type. Without an animator the sound request
 * still goes out.
 */
#include "match/SurpriseDoorObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Wait.h"
#include "services/MatchSounds.h"

namespace qr {

using SurpriseDoorObjectType = Enums::SurpriseDoorObjectType;

void SurpriseDoorObject::Awake() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

void SurpriseDoorObject::OnEnable() {
  if (_wasEnabled) return;
  // Set before the type and the animator are tested, so later enables skip the write whatever the
  // first one found.
  _wasEnabled = true;
  if (objectType != SurpriseDoorObjectType::None && anim) {
    anim->SetInteger(kObjectIndex, static_cast<int>(objectType));
  }
}

void SurpriseDoorObject::ObjectAnimActivation() {
  if (objectType == SurpriseDoorObjectType::None) return;
  (void)StartSequence(ObjectSequence());
}

Sequence SurpriseDoorObject::ObjectSequence() {
  if (auto* sounds = GetEngine().GetService<MatchSounds>()) {
    sounds->CreateSound(Enums::SoundType::SharkBite);
  }
  switch (objectType) {
    case SurpriseDoorObjectType::Shark:
      if (anim) anim->SetTrigger(kIsSharkActivated);
      co_await Wait(kSharkBiteDelay);
      // The reference is tested again because the wait lets time pass between the two triggers.
      if (anim) anim->SetTrigger(kIsSharkBite);
      break;
    case SurpriseDoorObjectType::Crocodile:
      if (anim) anim->SetTrigger(kIsCrocodileActivated);
      break;
    case SurpriseDoorObjectType::Hippopotamus:
      if (anim) anim->SetTrigger(kIsHippopotamusActivated);
      break;
    default:
      // Asteroids and tumbleweeds move by "ObjectIndex" alone.
      break;
  }
}

}  // namespace qr

/*
 * Drives a door's look through three animator bools, all written by SetDoorBool. Awake looks for
 * an Animator on the door's object only if none was assigned, and without one the setters do
 * nothing.
 */
#include "match/AnswerDoorAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace qr {

void AnswerDoorAnimations::Awake() {
  if (!doorAnimator) doorAnimator = gameObject().GetComponent<Animator>();
}

void AnswerDoorAnimations::SetIsDoorIsOpen(bool isTrue) {
  SetDoorBool(kIsOpen, isTrue);
}

void AnswerDoorAnimations::SetIsLift(bool isTrue) {
  SetDoorBool(kIsLift, isTrue);
}

void AnswerDoorAnimations::SetIsAnswerChosen(bool isTrue) {
  SetDoorBool(kIsAnswerChosen, isTrue);
}

void AnswerDoorAnimations::SetDoorBool(const char* parameter, bool value) {
  if (Animator* animator = doorAnimator.Get()) animator->SetBool(parameter, value);
}

}  // namespace qr

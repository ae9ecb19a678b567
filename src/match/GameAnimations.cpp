/*
 * Passes door states on to the stage's doors and sets parameters on one animator for the question
 * area. GameStageManager::BuildStage replaces the door list with the built stage's doors, so door
 * calls reach that stage only after it has run. A missing animator or an empty door entry makes
 * that step do nothing.
 */
#include "match/GameAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "match/AnswerDoorAnimations.h"
#include "match/LogicManager.h"
#include "services/MatchSounds.h"

namespace qr {

void GameAnimations::Awake() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

void GameAnimations::SetIsDoorsAreOpen(int uneffectedDoorIndex, bool isTrue) {
  const bool isLava =
      logicManager && logicManager->currentThemeType == Enums::SceneThemeTypes::Lava;
  MatchSounds* sounds = GetEngine().GetService<MatchSounds>();
  for (size_t i = 0; i < answerDoorsFromLeftToRight.size(); ++i) {
    // -1 equals no index, so nothing is skipped then; an empty entry is passed over without a
    // sound.
    if (static_cast<int>(i) == uneffectedDoorIndex) continue;
    AnswerDoorAnimations* door = answerDoorsFromLeftToRight[i].Get();
    if (!door) continue;
    door->SetIsDoorIsOpen(isTrue);
    if (isLava && sounds) {
      sounds->CreateSound(isTrue ? Enums::SoundType::OpenDoor : Enums::SoundType::CloseDoor);
    }
  }
}

AnswerDoorAnimations* GameAnimations::Door(int doorIndex) const {
  // The signed value is tested before the cast, since -1 cast to size_t would be a huge index;
  // callers take null as nothing to do.
  if (doorIndex < 0 || doorIndex >= static_cast<int>(answerDoorsFromLeftToRight.size())) {
    return nullptr;
  }
  return answerDoorsFromLeftToRight[static_cast<size_t>(doorIndex)].Get();
}

void GameAnimations::SetIsLift(int doorIndex, bool isTrue) {
  if (AnswerDoorAnimations* door = Door(doorIndex)) door->SetIsLift(isTrue);
}

void GameAnimations::SetIsAnswerChosen(int doorIndex, bool isTrue) {
  if (AnswerDoorAnimations* door = Door(doorIndex)) door->SetIsAnswerChosen(isTrue);
}

void GameAnimations::SetAnswerRevealedTrigger() {
  if (anim) anim->SetTrigger(kIsAnswerRevealed);
}

void GameAnimations::SetIsTimerAppears(bool isTrue) {
  if (anim) anim->SetBool(kIsTimerAppears, isTrue);
}

void GameAnimations::SetIsTimerCoinsBagExpendTextTrigger() {
  if (anim) anim->SetTrigger(kIsTimerCoinsBagExpendText);
}

void GameAnimations::SetIsTriviaHint(bool isTrue) {
  if (anim) anim->SetBool(kIsTriviaHint, isTrue);
}

}  // namespace qr

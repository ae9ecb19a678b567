/*
 * Adds computer-driven behaviour to Pawn through two timed sequences. One waits out the thinking
 * delay, then gives the nav agent a path; the other removes the competitor after a fall. The
 * chosen answer is stored by Pawn before the match controller is told.
 */
#include "contestants/AI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/sequence/Wait.h"
#include "match/LogicManager.h"

namespace qr {

void AI::Start() {
  randomWinPositionZ = GetRandom().Range(-10.0f, -7.5f);
}

void AI::LateUpdate() {
  PawnLateUpdate();
}

void AI::SetChosenAnswer(int value) {
  Pawn::SetChosenAnswer(value);
  // A negative value is stored but not reported to the controller.
  if (value >= 0 && logicManager) logicManager->CheckStartOfPhaseFromAI();
}

Sequence AI::SetNewTargetLerp(glm::vec3 location, bool isToStartPosition, float thinkingDelay) {
  NavMeshPath path;
  newTargetLocation = location;
  if (isToStartPosition) {
    co_await Wait(0.0f);
  } else {
    co_await Wait(thinkingDelay > 0.0f ? thinkingDelay : GetRandom().Range(0.0f, 1.0f));
  }
  // A missing agent gets one more frame to appear; after that the move is dropped.
  if (!Agent()) co_await NextFrame();
  if (NavMeshAgent* walker = Agent()) {
    walker->CalculatePath(newTargetLocation, path);
    // With a partial path the target cannot be reached, so the previous destination and flags stay
    // as they were.
    if (path.Status() != NavMeshPathStatus::PathPartial) {
      walker->SetDestination(newTargetLocation);
      walker->SetPath(path);
      SetHasTargetLocation(true);
      isInStartPosition = isToStartPosition;
    }
  }
  ForgetTargetSequence();
}

void AI::PlaceOnWinningPlatform(const GameObject& platform) {
  const Transform& stand = platform.transform();
  // Keeping x preserves the sideways spacing between competitors, while height comes from the
  // platform and z from the draw in Start.
  transform().SetPosition({transform().Position().x, stand.Position().y, randomWinPositionZ});
  transform().SetRotation(stand.Rotation());
}

Enums::CharacterWalkAnimationTypes AI::MovingWalkAnimation() const {
  // Competitors jog back to their spots; their style is for the run to an answer.
  return isInStartPosition ? Enums::CharacterWalkAnimationTypes::Run : walkStateType;
}

void AI::AfterFall(Enums::SceneThemeTypes theme) {
  StartSequence(DestroySequence(theme));
}

Sequence AI::DestroySequence(Enums::SceneThemeTypes theme) {
  for (int second = 0; second < 4; ++second)
    co_await Wait(1.0f);
  if (theme == Enums::SceneThemeTypes::Space || theme == Enums::SceneThemeTypes::Desert) {
    // Without a controller or a pooled effect, the competitor is still destroyed below.
    if (GameObject* poof = logicManager ? logicManager->GetFromPoofParticlesPool() : nullptr) {
      poof->transform().SetPosition(transform().Position() + glm::vec3{0.0f, 1.0f, 0.0f});
      isSplashed = true;
      poof->SetActive(true);
    }
  }
  Destroy(gameObject());
}

}  // namespace qr

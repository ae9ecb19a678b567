/*
 * Moves the won stage's picture screen to a raised and turned pose. ActivateWinningSequence starts
 * a coroutine that captures the start pose, picks the target pose from the current stage and then
 * advances one step per frame, so the lift spreads over many frames.
 */
#include "match/StageWinningManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/sequence/Wait.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"

namespace qr {

void StageWinningManager::ActivateWinningSequence(int doorIndex) {
  (void)StartSequence(ActivateScreenLerp(doorIndex));
}

Sequence StageWinningManager::ActivateScreenLerp(int index) {
  if (!screen) co_return;
  Transform& lifted = screen->transform();
  const glm::vec3 startPosition = lifted.Position();
  const glm::quat startRotation = lifted.Rotation();
  const glm::vec3 targetPosition = startPosition + glm::vec3{0.0f, kLiftHeight, 0.0f};
  // Without a stage, with an index outside its list or with an empty anchor, the screen keeps this
  // rotation and only rises.
  glm::quat targetRotation = startRotation;
  if (Stage* stage = currentStage.Get();
      stage && index >= 0 && index < static_cast<int>(stage->screenTransforms.size())) {
    if (GameObject* anchor = stage->screenTransforms[static_cast<size_t>(index)].Get()) {
      targetRotation = anchor->transform().Rotation();
    }
  }
  // Calm motion is read at the start: the screen either rises or waits, never half of each.
  const bool calm = IsCalmMotion(GetEngine());
  float t = 0.0f;
  while (t < kLiftSeconds) {
    // `lifted` refers into the screen's object, so the reference is tested again after each
    // frame's wait.
    if (!screen) co_return;
    if (!calm) {
      // Just before the cut t is near 2, so the blend reaches about 2/3: the screen is some 67 of
      // its 100 units up when it jumps.
      lifted.SetPosition(
          Mathf::Lerp(startPosition, targetPosition, Mathf::Clamp01(t / kBlendSeconds)));
      lifted.SetRotation(Mathf::Lerp(startRotation, targetRotation, t / kBlendSeconds));
    }
    t += GetTime().DeltaTime();
    co_await NextFrame();
  }
  if (!screen) co_return;
  lifted.SetPosition(targetPosition);
  lifted.SetRotation(targetRotation);
}

}  // namespace qr

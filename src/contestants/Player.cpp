/*
 * Gives the human contestant its own steps on top of the shared pawn behaviour: judging the
 * answer, returning for the next round and being presented at the end. Frame work is left to
 * PawnLateUpdate, while PlaceOnWinningPlatform supplies the player's place on the platform. The
 * presentation sets isMovedToUIPosition, which stops that placement from overwriting the new
 * position.
 */
#include "contestants/Player.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"

namespace qr {

void Player::LateUpdate() {
  PawnLateUpdate();
}

// With correctAnswers {2, 0} and roundIndex 1, answer 0 stays up, while 2 or the unanswered -1
// falls. A round outside the list never makes the player fall.
bool Player::IsPlayerAboutToFall(int roundIndex) {
  if (!logicManager || roundIndex < 0 ||
      roundIndex >= static_cast<int>(logicManager->correctAnswers.size())) {
    return false;
  }
  if (ChosenAnswer() == logicManager->correctAnswers[static_cast<size_t>(roundIndex)]) return false;
  Fall();
  return true;
}

void Player::PlayerContinueToNextRound() {
  if (!IsFell()) ToStartLocation();
  SetChosenAnswer(-1);
}

void Player::MoveToUIPositionAndUpdateCylinderVisibility(const glm::vec3& pos, bool withScaleChange,
                                                         bool withTurnAround) {
  HideNameCanvas();
  isMovedToUIPosition = true;
  transform().SetPosition(pos);
  if (withTurnAround) {
    const glm::vec3 euler = transform().EulerAngles();
    transform().SetEulerAngles({euler.x, 180.0f, euler.z});
  }
  if (withScaleChange) transform().SetLocalScale(glm::vec3{0.2f});
  if (cylinder) cylinder->SetActive(true);
  if (shadowCanvasGroup) shadowCanvasGroup->SetAlpha(0.0f);
}

Sequence Player::ActivateConfettis() {
  co_await Wait(2.0f);
  // Read after the wait, so a setting changed during the two seconds still counts.
  if (IsCalmMotion(GetEngine())) co_return;
  for (const Ref<GameObject>& confetti : confettis) {
    if (!confetti) continue;
    confetti->SetActive(true);
    if (ParticleSystem* particles = confetti->GetComponent<ParticleSystem>()) particles->Play();
  }
}

void Player::PlaceOnWinningPlatform(const GameObject& platform) {
  if (isMovedToUIPosition) return;
  transform().SetPosition(platform.transform().Position());
  transform().SetRotation(platform.transform().Rotation());
}

}  // namespace qr

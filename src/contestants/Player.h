#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "contestants/Pawn.h"

namespace qr {

class CanvasGroup;

// The human contestant: runs to the ball the player tapped (no thinking delay), falls when its
// answer is wrong, returns for the next round and is presented at the end of a stage.
class Player : public Pawn {
 public:
  // The pedestal shown under the player when it is presented.
  Ref<GameObject> cylinder;
  // Switched on when the player wins.
  std::vector<Ref<GameObject>> confettis;
  // The ground marker, made transparent at the presentation.
  Ref<CanvasGroup> shadowCanvasGroup;

  QR_SCENE_REFERENCES_WITH_BASE(Pawn, cylinder, confettis, shadowCanvasGroup)
  // Once moved to the presentation position the player no longer follows the winning platform.
  bool isMovedToUIPosition = false;

  Player() { pawnType = Enums::PawnType::Player; }

  void LateUpdate() override;

  void SetIsFell(bool value) override { Pawn::SetIsFell(value); }

  // False when the chosen answer is the round's correct one (`roundIndex` from 0); otherwise
  // the player falls and the result is true.
  bool IsPlayerAboutToFall(int roundIndex);
  void PlayerContinueToNextRound();
  void MoveToUIPositionAndUpdateCylinderVisibility(const glm::vec3& pos, bool withScaleChange,
                                                   bool withTurnAround);
  // Timed sequence: 2 seconds, then every confetti on (none with calm motion). Started by the
  // match controller.
  [[nodiscard]] Sequence ActivateConfettis();

 protected:
  void PlaceOnWinningPlatform(const GameObject& platform) override;
  [[nodiscard]] Enums::CharacterWalkAnimationTypes MovingWalkAnimation() const override {
    return walkStateType;
  }
};

}  // namespace qr

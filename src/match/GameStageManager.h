#pragma once

// Grows with the match: only the members the contestants use are here so far.

#include "engine/core/Component.h"

namespace qr {

// The stage builder and question timer of the game scene.
class GameStageManager : public Component {
 public:
  // The coin multiplier of a special reveal round by how early the player answered: 3, 2 or 1.
  [[nodiscard]] int GetTimerMultiplier() const { return timerMultiplier; }

  int timerMultiplier = 1;
};

}  // namespace qr

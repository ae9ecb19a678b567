#pragma once

#include "data/Enums.h"

namespace qr {

class Random;

// How a contestant runs to its answer: the walking style, the acrobatic flourish it starts near
// the end of a run, and the distance to the target (scene units) at which the flourish starts.
struct WalkStyle {
  Enums::CharacterWalkAnimationTypes walkStateType = Enums::CharacterWalkAnimationTypes::Run;
  Enums::CharacterEndWalkAnimationTypes endWalkStateType =
      Enums::CharacterEndWalkAnimationTypes::Run;
  float endWalkActivateDistance = 0.0f;

  friend bool operator==(const WalkStyle&, const WalkStyle&) = default;
};

// The walking styles and the end-walk flourish table shared by every pawn.
class WalkStyles {
 public:
  // Agent speed while cruising and after every arrival, units per second.
  static constexpr float kCruiseSpeed = 15.0f;

  // Distance to the target at which `flourish` starts; 0 for `Run` and any unknown value.
  [[nodiscard]] static float GetRandomEndWalkDistanceBeforeActivated(
      Enums::CharacterEndWalkAnimationTypes flourish);
  // Agent speed during `flourish`; the cruise speed for `Run` and any unknown value.
  [[nodiscard]] static float GetEndWalkVelocitySpeed(
      Enums::CharacterEndWalkAnimationTypes flourish);

  // The player's style from the profile's walk-animation index (the store's order): 1 and 2 are
  // walking styles, 3 to 11 flourishes (9 repeats the dive roll of 3); anything else runs plain.
  [[nodiscard]] static WalkStyle ForPlayerWalkAnimationIndex(int walkAnimationIndex);

  // A competitor's walking style: Run with probability 0.7, else Fly or HurricaneKick alike.
  [[nodiscard]] static Enums::CharacterWalkAnimationTypes GetRandomWalkType(Random& random);
  // A competitor's whole style: the walking style, then a flourish drawn uniformly over all ten
  // members (Run, meaning none, included), with its distance from the table.
  [[nodiscard]] static WalkStyle RandomCompetitorStyle(Random& random);
};

}  // namespace qr

#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Component.h"

namespace qr {

// The built-in player of autoplay runs: once the choice opens it waits a moment, then presses
// the answer button of the right door with probability `accuracy` (else of a random wrong one),
// through the same call the on-screen buttons make. Its draws come from its own generator, so
// they do not shift the match's.
class AutoplayPlayer : public Component {
 public:
  AutoplayPlayer(double accuracy, uint64_t seed) : _accuracy(accuracy), _random(seed) {}

  void Update() override;

 private:
  // Seconds the player thinks before it answers.
  static constexpr float kMinThinking = 0.4f;
  static constexpr float kMaxThinking = 1.2f;

  double _accuracy;
  std::mt19937_64 _random;
  // Game time at which the player answers the open choice; negative while none is open.
  float _answerAt = -1.0f;
};

}  // namespace qr

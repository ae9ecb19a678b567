#pragma once

#include "access/AccessOptions.h"

namespace qr {

class Engine;

// The player's access settings as the match and the interfaces read them: the engine's
// AccessSettings, or the defaults when it has none (a bare engine in a test or a tool).
//
// Calm motion changes only what is drawn, never when anything happens: every wait, timer and
// random draw of a round stays as it is, so a calm run and a normal run with the same seed
// play the same rounds. A relaxed race changes the pace of choosing and nothing else.
[[nodiscard]] const AccessOptions& PlayerAccess(const Engine& engine);
[[nodiscard]] inline bool IsCalmMotion(const Engine& engine) {
  return PlayerAccess(engine).calmMotion;
}

// How much longer the player's choosing time runs in a relaxed race: half as much again.
inline constexpr float kRelaxedChoiceStretch = 1.5f;
// The factor every choosing and reveal timer of a round is stretched by: 1, or
// kRelaxedChoiceStretch in a relaxed race.
[[nodiscard]] inline float ChoiceTimeStretch(const AccessOptions& options) {
  return options.relaxedRace ? kRelaxedChoiceStretch : 1.0f;
}
[[nodiscard]] inline float ChoiceTimeStretch(const Engine& engine) {
  return ChoiceTimeStretch(PlayerAccess(engine));
}

}  // namespace qr

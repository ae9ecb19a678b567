#pragma once

namespace qr {

class SoundBank;

// The recipes of the standard bank: every sound synthesised from tones, noise and sung vowels
// (see SoundBank for the names). Deterministic: the same recipe makes the same samples.
class StandardSounds {
 public:
  static void RegisterAll(SoundBank& bank);
};

}  // namespace qr

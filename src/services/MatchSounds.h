#pragma once

#include "data/Enums.h"
#include "engine/core/EngineService.h"

namespace qr {

// The sounds the match asks for, by SoundType: the held sources (PlaySound / StopSound) and the
// one-shot effects (CreateSound), as the game's sound manager plays them. The application
// installs its implementation, keyed by this type:
//   engine.AddService<MatchSounds>(std::make_unique<...>(...));
// Without one every request is skipped, so a match runs headless without sound.
class MatchSounds : public EngineService {
 public:
  virtual void PlaySound(Enums::SoundType sound) { (void)sound; }
  virtual void StopSound(Enums::SoundType sound) { (void)sound; }
  virtual void CreateSound(Enums::SoundType sound) { (void)sound; }
};

}  // namespace qr

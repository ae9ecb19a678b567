#pragma once

#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace qr {

// The sounds the menus and the scene flow ask for, as the game's sound manager plays them:
// button clicks on their held sources, the menu music, the ambient loop and the mute switch.
// The application installs its implementation, keyed by this type:
//   engine.AddService<MenuSounds>(std::make_unique<...>(...));
// Without one every request is skipped, so the menus run headless without sound.
class MenuSounds : public EngineService {
 public:
  virtual void PlaySound(Enums::SoundType sound) { (void)sound; }
  virtual void PlayMusic(Enums::MusicType music) { (void)music; }
  virtual void StopMusic() {}
  // Stops the ambient loop and leaves the music playing.
  virtual void KeepOnlyMusic() {}
  // Mutes every channel when false, unmutes them when true.
  virtual void OnSoundButton(bool isSoundOn) { (void)isSoundOn; }

  // The engine's sounds, or null when none are installed.
  [[nodiscard]] static MenuSounds* Of(const Engine& engine) {
    return engine.GetService<MenuSounds>();
  }
  static void Play(const Engine& engine, Enums::SoundType sound) {
    if (MenuSounds* sounds = Of(engine)) sounds->PlaySound(sound);
  }
};

}  // namespace qr

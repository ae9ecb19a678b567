#pragma once

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/core/EngineService.h"

namespace qr {

// What the contestants ask of the sound and the match display: one-shot sounds, the
// waiting-for-players announcement and the coins flying from a fallen competitor to the counter.
// The application installs its implementation, keyed by this type:
//   engine.AddService<ContestantCues>(std::make_unique<GameCues>(...));
// Without one every cue is skipped.
class ContestantCues : public EngineService {
 public:
  virtual void CreateSound(Enums::SoundType sound) { (void)sound; }
  // A fall into lava burns; every other theme splashes.
  virtual void PlaySplashSoundBySceneThemeType(Enums::SceneThemeTypes theme) {
    CreateSound(theme == Enums::SceneThemeTypes::Lava ? Enums::SoundType::BurnSplash
                                                      : Enums::SoundType::WaterSplash);
  }
  virtual void ShowIsWaitingForPlayersAnnouncement(bool visible) { (void)visible; }
  virtual void CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes currency,
                                                 Enums::CurrencyPreAnimationType preAnimation,
                                                 const glm::vec3& worldLocation,
                                                 bool isCurrencyToCurrencySlot, bool isProjectile) {
    (void)currency;
    (void)preAnimation;
    (void)worldLocation;
    (void)isCurrencyToCurrencySlot;
    (void)isProjectile;
  }
};

}  // namespace qr

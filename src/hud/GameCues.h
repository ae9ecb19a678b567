#pragma once

#include "contestants/ContestantCues.h"
#include "engine/core/Ref.h"

namespace qr {

class Engine;
class GameUI;
class WorldToScreenCoinsCreator;

// The contestants' cues as the game plays them: sounds through the SoundManager, the
// waiting-for-players announcement and the fallen competitors' coins through the scene's match
// display. The HUD re-targets it when a game scene builds its display; without one the visual
// cues are skipped.
class GameCues : public ContestantCues {
 public:
  // Points the game's cues at `display`, installing them on `engine` in place of any others.
  static GameCues& Install(Engine& engine, GameUI* display);

  void CreateSound(Enums::SoundType sound) override;
  void PlaySplashSoundBySceneThemeType(Enums::SceneThemeTypes theme) override;
  void ShowIsWaitingForPlayersAnnouncement(bool visible) override;
  void CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes currency,
                                         Enums::CurrencyPreAnimationType preAnimation,
                                         const glm::vec3& worldLocation,
                                         bool isCurrencyToCurrencySlot, bool isProjectile) override;

  Ref<GameUI> display;
};

}  // namespace qr

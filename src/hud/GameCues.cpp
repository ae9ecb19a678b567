/*
 * Forwards contestant cues to the sound service and the match display. Install reuses the GameCues
 * already registered on the engine and changes only its display, so a new scene does not need a
 * new service. Each cue looks up its target when called and does nothing if that is missing.
 */
#include "hud/GameCues.h"

#include <memory>

#include "engine/core/Engine.h"
#include "hud/GameUI.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "services/SoundManager.h"

namespace qr {

GameCues& GameCues::Install(Engine& engine, GameUI* display) {
  // No service and a service of another type both give null here, and both lead to a fresh
  // installation.
  if (auto* current = dynamic_cast<GameCues*>(engine.GetService<ContestantCues>())) {
    current->display = Ref<GameUI>(display);
    return *current;
  }
  auto cues = std::make_unique<GameCues>();
  cues->display = Ref<GameUI>(display);
  // Registered under the base type so that the lookup above finds it again.
  return static_cast<GameCues&>(engine.AddService<ContestantCues>(std::move(cues)));
}

void GameCues::CreateSound(Enums::SoundType sound) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->CreateSound(sound);
}

void GameCues::PlaySplashSoundBySceneThemeType(Enums::SceneThemeTypes theme) {
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlaySplashSoundBySceneThemeType(theme);
}

void GameCues::ShowIsWaitingForPlayersAnnouncement(bool visible) {
  if (display) display->ShowIsWaitingForPlayersAnnouncement(visible);
}

void GameCues::CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes currency,
                                                 Enums::CurrencyPreAnimationType preAnimation,
                                                 const glm::vec3& worldLocation,
                                                 bool isCurrencyToCurrencySlot, bool isProjectile) {
  // The display fills coinCreator in its Awake from a sibling component, so it can be empty even
  // when a display is set.
  if (!display || !display->coinCreator) return;
  display->coinCreator->CreateUICurrencyFromWorldLocation(currency, preAnimation, worldLocation,
                                                          isCurrencyToCurrencySlot, isProjectile);
}

}  // namespace qr

#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;

// The states of the main menu's animator, as the scene lays them out: turns its four
// parameters into motion.
//   "IsFadeInActivated" (trigger): a veil over the whole menu fades away.
//   "IsTrophyRibbonEffectAnimated" (trigger): the league ribbon swells three times.
//   "IsStorePanelVisible" (bool): the store sheet slides up from below the screen, and back.
//   "IsTrophyChanging" (bool): while set the old league's trophy stands in the ring and the new
//     one waits hidden; when it clears the old trophy shrinks away and the new one pops in.
// With calm motion nothing swells, shrinks or pops: the ribbon stays still and the trophies swap
// whole at the same moment; the fade and the store's slide stay (no bounce in either).
class MainUIMotion : public Component {
 public:
  // Seconds of each motion.
  static constexpr float kFadeSeconds = 0.6f;
  static constexpr float kRibbonPulseSeconds = 0.5f;
  static constexpr int kRibbonPulses = 3;
  static constexpr float kStoreSlideSeconds = 0.3f;
  static constexpr float kTrophyOutSeconds = 0.25f;
  static constexpr float kTrophyInSeconds = 0.45f;
  // How far below its place the store sheet waits, in canvas units.
  static constexpr float kStoreHiddenDrop = 760.0f;

  Ref<Animator> animator;
  Ref<CanvasGroup> fadeVeil;
  Ref<GameObject> ribbon;
  Ref<RectTransform> storeSheet;
  // The ring's two trophies: the current league's and the one it replaces.
  Ref<GameObject> newTrophy;
  Ref<GameObject> oldTrophy;

  void Start() override;
  void LateUpdate() override;

  // Seconds since each motion began; negative while it has not run.
  [[nodiscard]] float FadeTime() const { return _fadeTime; }

 private:
  void UpdateFade(float dt);
  void UpdateRibbon(float dt);
  void UpdateStore(float dt);
  void UpdateTrophy(float dt);

  float _fadeTime = -1.0f;
  float _ribbonTime = -1.0f;
  glm::vec2 _storeLaidOut{0.0f};
  // 0 = hidden below, 1 = in place.
  float _storeShown = 0.0f;
  bool _wasTrophyChanging = false;
  float _trophyTime = -1.0f;
};

}  // namespace qr

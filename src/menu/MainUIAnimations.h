#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// The main menu's animator parameters: the fade-in, the trophy ribbon effect, the store's
// visibility and the trophy change of a new league.
class MainUIAnimations : public Component {
 public:
  static constexpr std::string_view kFadeIn = "IsFadeInActivated";  // trigger
  static constexpr std::string_view kTrophyRibbonEffect =
      "IsTrophyRibbonEffectAnimated";                                            // trigger
  static constexpr std::string_view kStorePanelVisible = "IsStorePanelVisible";  // bool
  static constexpr std::string_view kTrophyChanging = "IsTrophyChanging";        // bool

  // The animator on the same object, found at creation.
  Ref<Animator> anim;

  void Awake() override;

  void ActivateFadeIn();
  void ActivateTrophyRibbonEffect();
  void SetIsStorePanelVisible(bool isVisible);
  void SetIsTrophyChanging(bool isChanging);
};

}  // namespace qr

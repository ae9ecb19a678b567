#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Animator;
class CanvasGroup;
class RectTransform;

// One pooled currency icon (a coin or a star) of WorldToScreenCoinsCreator. Shown while it
// flies; free again once hidden.
class Currency : public Component {
 public:
  // Seconds of the ExpandAndShrink pulse, and how much it grows at its peak.
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kPulseScale = 1.6f;

  Ref<Animator> anim;
  Ref<RectTransform> rect;
  Ref<CanvasGroup> cg;

  // Takes the animator (declaring "AnimationID" when it lacks it), the rectangle and the panel
  // of its own object.
  void Awake() override;

  [[nodiscard]] bool IsCurrencyShown() const { return _isCurrencyShown; }
  // Also sets the icon's opacity: 1 shown, 0 hidden.
  void SetIsCurrencyShown(bool value);
  // Sets "AnimationID"; ExpandAndShrink also pulses the icon's scale once.
  void SetCurrencyAnimation(Enums::CurrencyPreAnimationType animationID);
  [[nodiscard]] RectTransform* GetRectTransform() const { return rect.Get(); }

 private:
  [[nodiscard]] Sequence Pulse();

  bool _isCurrencyShown = false;
  SequenceHandle _pulseHandle;
};

}  // namespace qr

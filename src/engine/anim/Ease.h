#pragma once

namespace qr {

// Easing curves for tweens: each maps progress 0..1 to an eased 0..1 (OutBack and OutElastic
// overshoot on the way). Progress outside 0..1 is clamped.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InOutSine,
  OutBack,
  OutElastic,
  OutBounce,
};

[[nodiscard]] float Evaluate(Ease ease, float progress);

}  // namespace qr

#pragma once

#include <glm/vec2.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class MainUI;

// Turns a horizontal drag on the menu into a store-tab change: a drag longer than 125 pixels
// counts along its larger axis, and one drag yields at most one swipe.
class UISwipe : public Component {
 public:
  static constexpr float kSwipeThresholdPixels = 125.0f;

  Ref<MainUI> mainUI;
  bool isDraging = false;
  // Screen pixels; the delta has y pointing up (a drag toward the top of the screen is
  // positive), so SwipeUp means what it says.
  glm::vec2 startTouch{0.0f};

  [[nodiscard]] bool Tap() const { return _tap; }
  [[nodiscard]] const glm::vec2& SwipeDelta() const { return _swipeDelta; }
  [[nodiscard]] Enums::SwipeTypes CurrentSwipeType() const { return _currentSwipeType; }

  // Reads the Input service.
  void Update() override;
  // One frame of pointer state, screen pixels from the top left; returns the swipe it made.
  Enums::SwipeTypes Track(bool pressedThisFrame, bool releasedThisFrame, bool held,
                          const glm::vec2& position);
  // The swipe a drag of `delta` (y up) makes, None up to the threshold.
  [[nodiscard]] static Enums::SwipeTypes Classify(const glm::vec2& delta);

 private:
  void Reset();

  Enums::SwipeTypes _currentSwipeType = Enums::SwipeTypes::None;
  bool _tap = false;
  glm::vec2 _swipeDelta{0.0f};
};

}  // namespace qr

/*
 * Follows one pointer drag at a time and turns it into a swipe for MainUI. Each frame Update hands
 * the pointer state to Track, which remembers where the press began, measures the drag from there
 * and asks Classify for a direction. A direction other than None goes to MainUI at once, while the
 * pointer is still down.
 */
#include "menu/UISwipe.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "menu/MainUI.h"

namespace qr {

void UISwipe::Update() {
  const Input* input = GetEngine().GetService<Input>();
  if (input == nullptr) return;
  const PointerPhase phase = input->Phase();
  (void)Track(input->PointerPressedThisFrame() || phase == PointerPhase::Began,
              input->PointerReleasedThisFrame() || phase == PointerPhase::Ended ||
                  phase == PointerPhase::Canceled,
              input->PointerHeld(), input->PointerPosition());
}

void UISwipe::Reset() {
  _swipeDelta = glm::vec2(0.0f);
  startTouch = glm::vec2(0.0f);
  _tap = false;
  isDraging = false;
}

Enums::SwipeTypes UISwipe::Classify(const glm::vec2& delta) {
  if (glm::length(delta) <= kSwipeThresholdPixels) return Enums::SwipeTypes::None;
  if (std::fabs(delta.x) > std::fabs(delta.y)) {
    return delta.x < 0.0f ? Enums::SwipeTypes::SwipeLeft : Enums::SwipeTypes::SwipeRight;
  }
  return delta.y < 0.0f ? Enums::SwipeTypes::SwipeDown : Enums::SwipeTypes::SwipeUp;
}

Enums::SwipeTypes UISwipe::Track(bool pressedThisFrame, bool releasedThisFrame, bool held,
                                 const glm::vec2& position) {
  _tap = false;
  if (pressedThisFrame) {
    _tap = true;
    isDraging = true;
    startTouch = position;
  } else if (releasedThisFrame) {
    Reset();
  }

  _swipeDelta = glm::vec2(0.0f);
  if (isDraging && (held || pressedThisFrame)) {
    // Screen y grows downward, so it is subtracted the other way round: a drag from y 600 to 400
    // gives +200, SwipeUp.
    _swipeDelta = glm::vec2(position.x - startTouch.x, startTouch.y - position.y);
  }

  const Enums::SwipeTypes swipe = Classify(_swipeDelta);
  if (swipe == Enums::SwipeTypes::None) return swipe;
  _currentSwipeType = swipe;
  if (mainUI) mainUI->TryToSwipePanelsWithDirection(swipe);
  _currentSwipeType = Enums::SwipeTypes::None;
  // Ends the drag, so a pointer still held down makes no second swipe before a new press.
  Reset();
  return swipe;
}

}  // namespace qr

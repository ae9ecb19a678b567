/*
 * Clicks from the pointer and from code share one interactable check.
 */
#include "engine/ui/Button.h"

namespace qr {

bool Button::Press() {
  if (!IsInteractable()) return false;
  _onClick.Raise();
  return true;
}

void Button::OnPointerClick() {
  (void)Press();
}

}  // namespace qr

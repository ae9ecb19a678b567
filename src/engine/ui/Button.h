#pragma once

#include <functional>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace qr {

// A control that runs its click listeners when a contact goes down and comes up over it while it
// is interactable (not when the contact slides off before lifting, nor when it is disabled or in
// a non-interactable canvas group). Listeners run in the order they were added.
class Button final : public Selectable {
 public:
  // Returns a token for RemoveClickListener.
  [[nodiscard]] int AddClickListener(std::function<void()> listener) {
    return _onClick.Add(std::move(listener));
  }
  void RemoveClickListener(int token) { _onClick.Remove(token); }
  void RemoveAllClickListeners() { _onClick.Clear(); }
  [[nodiscard]] size_t ClickListenerCount() const { return _onClick.Count(); }

  // A click from code (the bot player, a shortcut key): runs the listeners when interactable.
  // Returns whether it did.
  bool Press();

  void OnPointerClick() override;

 private:
  Signal<> _onClick;
};

}  // namespace qr

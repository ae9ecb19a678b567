#pragma once

#include "access/AccessOptions.h"
#include "engine/core/Signal.h"

namespace qr {

// What the interface and the match read of the player's access settings: the current values,
// and a notice on every change so a setting takes effect at once (a panel re-lays its text, a
// running round stretches its timer). Listeners get the new values after they are saved.
class AccessSettingsView {
 public:
  AccessSettingsView() = default;
  AccessSettingsView(const AccessSettingsView&) = delete;
  AccessSettingsView& operator=(const AccessSettingsView&) = delete;
  virtual ~AccessSettingsView() = default;

  [[nodiscard]] virtual const AccessOptions& Current() const = 0;
  [[nodiscard]] virtual Signal<const AccessOptions&>& Changed() = 0;
};

}  // namespace qr

#pragma once

namespace qr {

// The life of one pointer contact (a finger, or the mouse with its button) as the interface sees
// it: Began when it goes down, Moved or Stationary while down, Ended when lifted, Canceled when
// the system takes it away (no click follows). Hover is Moved with no contact down.
enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace qr

#pragma once

// Grows with the match: only the members the contestants use are here so far.

#include "engine/core/Component.h"

namespace qr {

// The picture display.
class Changer : public Component {
 public:
  // Seconds left of the running special reveal.
  float specialRevealTimerCount = 0.0f;
};

}  // namespace qr

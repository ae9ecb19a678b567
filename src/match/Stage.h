#pragma once

// Grows with the match: only the members the contestants use are here so far.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Ball;

// The component of an instantiated stage layout.
class Stage : public Component {
 public:
  // The answer balls (platforms) by answer index.
  std::vector<Ref<Ball>> ballsAnswers;
};

}  // namespace qr

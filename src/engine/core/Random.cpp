/*
 * Turns raw 64-bit draws into integers, reals and points, all by way of Below, so results depend
 * only on the seed and the order of calls. The number of raw draws per call can vary, since Below
 * and the point functions retry rejected values.
 */
#include "engine/core/Random.h"

namespace qr {

// Needs span above 0, which the callers ensure. With span 10 the remainder is 5, so the six
// largest 64-bit values are redrawn.
uint64_t Random::Below(uint64_t span) {
  // Reject the top partial block of the 64-bit range so every value is equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t draw = _bits();
  while (draw >= limit)
    draw = _bits();
  return draw % span;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since INT_MAX minus a negative minimum overflows int.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  // A float holds integers up to 2^24 exactly, so the largest draw divides to exactly 1.
  constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
  return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
  const float t = Value();
  // Written so that t = 0 gives exactly a and t = 1 exactly b.
  return t >= 1.0f ? b : a + (b - a) * t;
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace qr

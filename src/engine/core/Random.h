#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qr {

// The one seedable uniform generator of an engine. The same seed gives the same draws on every
// machine: the bit generator is std::mt19937_64 (fully specified) and the mapping to ranges is
// our own rather than the standard distributions, whose algorithms vary between libraries.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : _bits(seed) {}
  void Seed(uint64_t seed) { _bits.seed(seed); }

  // Uniform integer from minInclusive to maxExclusive - 1; minInclusive when the range is empty.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive);
  // Uniform integer from minInclusive to maxInclusive, both included.
  [[nodiscard]] int RangeInclusive(int minInclusive, int maxInclusive);
  // Uniform real from a to b, both included (2^24 evenly spaced values).
  [[nodiscard]] float Range(float a, float b);
  // Uniform real in [0, 1], both included.
  [[nodiscard]] float Value();
  // Uniform point inside the unit circle / unit sphere.
  [[nodiscard]] glm::vec2 InsideUnitCircle();
  [[nodiscard]] glm::vec3 InsideUnitSphere();

 private:
  // Uniform integer in [0, span), without modulo bias.
  uint64_t Below(uint64_t span);

  std::mt19937_64 _bits;
};

}  // namespace qr

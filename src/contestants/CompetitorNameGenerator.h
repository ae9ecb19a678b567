#pragma once

#include <string>

#include "data/NameLists.h"

namespace qr {

class Random;

// Builds a competitor's displayed name from the content's name parts: an optional prefix, a
// given name (boy or girl names, then the unisex ones), an optional postfix and an optional
// number 0..999. The result never exceeds kMaxLength UTF-16 units: longer names are cut, even
// inside the number.
class CompetitorNameGenerator {
 public:
  static constexpr size_t kMaxLength = 7;
  // A part is added when its draw in [0, 1] lies above its threshold.
  static constexpr float kPrefixThreshold = 0.8f;
  static constexpr float kPostfixThreshold = 0.75f;
  static constexpr float kNumberThreshold = 0.7f;

  [[nodiscard]] static std::string Generate(const NameLists& names, bool isBoy, Random& random);
};

}  // namespace qr

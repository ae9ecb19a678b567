#pragma once

#include <glm/vec4.hpp>

namespace qr {

// The match interface's colours: saturated candy tones on deep navy, readable at a glance on a
// phone. Straight RGBA 0..1.
struct HudPalette {
  static constexpr glm::vec4 kNavy{0.10f, 0.13f, 0.32f, 0.92f};
  static constexpr glm::vec4 kNavyLight{0.20f, 0.25f, 0.55f, 1.0f};
  static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};
  static constexpr glm::vec4 kGold{1.0f, 0.80f, 0.12f, 1.0f};
  static constexpr glm::vec4 kOrange{1.0f, 0.55f, 0.10f, 1.0f};
  static constexpr glm::vec4 kGreen{0.22f, 0.80f, 0.34f, 1.0f};
  static constexpr glm::vec4 kRed{0.95f, 0.27f, 0.33f, 1.0f};
  static constexpr glm::vec4 kBlue{0.15f, 0.60f, 1.0f, 1.0f};
  static constexpr glm::vec4 kPurple{0.62f, 0.35f, 0.95f, 1.0f};
  static constexpr glm::vec4 kPink{1.0f, 0.40f, 0.70f, 1.0f};
  static constexpr glm::vec4 kGrey{0.55f, 0.58f, 0.70f, 1.0f};
};

}  // namespace qr

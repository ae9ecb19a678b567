#pragma once

#include <array>

namespace qr {

// The player's ways to make the game easier to see, follow and hear. Every value changes how a
// round is shown or paced for this player only; none changes a rule, a payout or the save files.
struct AccessOptions {
  // Interface text sizes the player may choose, in percent of the designed size.
  static constexpr std::array<int, 3> kTextSizes = {100, 125, 150};

  // Percent; one of kTextSizes.
  int textSize = 100;
  // No camera rides or shakes, confetti, flashing or bouncing; picture reveals fade.
  bool calmMotion = false;
  // Half as much time again to choose, and competitors wait for the player's answer.
  bool relaxedRace = false;
  // The question or hint and the answers are spoken when a round opens.
  bool readAloud = false;
  // Each answer slot carries its letter and shape (A triangle, B circle, C square, D diamond)
  // beside its colour. On by default: marking answers by colour alone shuts out the players who
  // need the marks, and they are the ones least able to find a switch that turns them on.
  bool answerMarkers = true;

  [[nodiscard]] static bool IsTextSize(int percent) {
    for (const int size : kTextSizes) {
      if (size == percent) return true;
    }
    return false;
  }
  // The factor every interface text is scaled by: 1, 1.25 or 1.5.
  [[nodiscard]] float TextScale() const { return static_cast<float>(textSize) / 100.0f; }

  friend bool operator==(const AccessOptions&, const AccessOptions&) = default;
};

}  // namespace qr

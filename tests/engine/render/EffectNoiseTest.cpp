#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/EffectNoise.h"

namespace qr {
namespace {

// The textures repeat across the water: a seam shows as a step between the last texel of a row
// (or column) and the first that is larger than any step inside the tile.
TEST(EffectNoise, TheBakedNoiseTilesWithoutASeam) {
  constexpr int n = EffectNoise::kSize;
  const std::vector<uint8_t> texels = EffectNoise::BakeNoise();
  ASSERT_EQ(texels.size(), static_cast<size_t>(n) * n * 2);
  const auto at = [&](int x, int y, int channel) {
    return static_cast<int>(texels[(static_cast<size_t>(y) * n + x) * 2 + channel]);
  };
  for (int channel = 0; channel < 2; ++channel) {
    int inside = 0;
    int seam = 0;
    int low = 255;
    int high = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const int next = x + 1 < n ? at(x + 1, y, channel) : at(0, y, channel);
        const int below = y + 1 < n ? at(x, y + 1, channel) : at(x, 0, channel);
        const int step =
            std::max(std::abs(next - at(x, y, channel)), std::abs(below - at(x, y, channel)));
        int& largest = x + 1 == n || y + 1 == n ? seam : inside;
        largest = std::max(largest, step);
        low = std::min(low, at(x, y, channel));
        high = std::max(high, at(x, y, channel));
      }
    }
    EXPECT_LE(seam, inside) << "channel " << channel;
    // A field of noise, not a constant: it spans most of its range.
    EXPECT_GT(high - low, channel == 0 ? 100 : 180) << "channel " << channel;
  }
}

// Each cell's texel holds the cosine and sine of two angles: unit vectors the shader turns with
// the clock, so every point stays on its circle inside the cell.
TEST(EffectNoise, EveryCellPhaseIsAUnitVector) {
  const std::vector<uint8_t> texels = EffectNoise::BakeCellPhases();
  ASSERT_EQ(texels.size(), static_cast<size_t>(EffectNoise::kPeriod) * EffectNoise::kPeriod * 4);
  float spread = 0.0f;
  for (size_t i = 0; i < texels.size(); i += 2) {
    const float c = texels[i] / 127.5f - 1.0f;
    const float s = texels[i + 1] / 127.5f - 1.0f;
    EXPECT_NEAR(std::hypot(c, s), 1.0f, 0.02f) << "texel " << i / 4;
    spread = std::max(spread, std::abs(c - (texels[0] / 127.5f - 1.0f)));
  }
  EXPECT_GT(spread, 1.0f) << "the cells share one phase";
}

}  // namespace
}  // namespace qr

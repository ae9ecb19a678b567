#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qr::access {

// How a picture looks without colour, and to a player with deuteranopia (no working green
// cones, the commonest colour-vision deficiency): for checking that the game never tells
// things apart by colour alone.
//
// Both work in linear light: sRGB values are decoded, mixed, and encoded again.

using Rgb = std::array<uint8_t, 3>;

// The simulation matrix for deuteranopia at full severity from Machado, Oliveira and Fernandes,
// "A Physiologically-based Model for Simulation of Color Vision Deficiency" (IEEE TVCG 2009).
// Each row sums to 1, so greys stay grey.
inline constexpr std::array<std::array<double, 3>, 3> kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};

// Relative luminance weights of the sRGB primaries (ITU-R BT.709).
inline constexpr std::array<double, 3> kLuminance = {0.2126, 0.7152, 0.0722};

inline double ToLinear(uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline uint8_t ToSrgb(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  const double encoded = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(encoded * 255.0));
}

inline Rgb Greyscale(const Rgb& in) {
  double y = 0.0;
  for (size_t c = 0; c < 3; ++c)
    y += kLuminance[c] * ToLinear(in[c]);
  const uint8_t grey = ToSrgb(y);
  return {grey, grey, grey};
}

inline Rgb Deuteranopia(const Rgb& in) {
  const std::array<double, 3> linear = {ToLinear(in[0]), ToLinear(in[1]), ToLinear(in[2])};
  Rgb out{};
  for (size_t row = 0; row < 3; ++row) {
    double sum = 0.0;
    for (size_t c = 0; c < 3; ++c)
      sum += kDeuteranopia[row][c] * linear[c];
    out[row] = ToSrgb(sum);
  }
  return out;
}

}  // namespace qr::access

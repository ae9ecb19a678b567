/*
 * Computes tiling value noise from an integer hash and packs it into byte arrays for textures.
 * Hash gives each lattice point a repeatable value, ValueNoise blends the four around a position,
 * and the two bake functions sample these over one tile. There is no stored state, so the same
 * build gives the same bytes on each call.
 */
#include "engine/render/EffectNoise.h"

#include <algorithm>
#include <cmath>

namespace qr {

namespace {

constexpr float kTwoPi = 6.2831853f;

int Wrap(int i, int period) {
  // The remainder keeps the sign of i, so -1 with period 16 gives -1 and is moved to 15.
  const int m = i % period;
  return m < 0 ? m + period : m;
}

// 0 to 1 at an integer lattice point; `period` wraps the lattice so the field tiles.
float Hash(int x, int y, int period, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(Wrap(x, period)) * 0x8da6b343u ^
               static_cast<uint32_t>(Wrap(y, period)) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Value noise with a smooth (cubic) fade between lattice points, tiling every `period`.
float ValueNoise(float x, float y, int period, uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float u = (x - fx) * (x - fx) * (3.0f - 2.0f * (x - fx));
  const float v = (y - fy) * (y - fy) * (3.0f - 2.0f * (y - fy));
  const float a = Hash(ix, iy, period, seed);
  const float b = Hash(ix + 1, iy, period, seed);
  const float c = Hash(ix, iy + 1, period, seed);
  const float d = Hash(ix + 1, iy + 1, period, seed);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Adding 0.5 rounds to the nearest byte instead of cutting down: 0.5 becomes 128.
uint8_t Byte(float unit) {
  return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

float EffectNoise::Noise(float x, float y) {
  return ValueNoise(x, y, kPeriod, 1);
}

std::vector<uint8_t> EffectNoise::BakeNoise() {
  std::vector<uint8_t> texels(static_cast<size_t>(kSize) * kSize * 2);
  constexpr float kStep = static_cast<float>(kPeriod) / kSize;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Texel centres, as a linear sampler reads them.
      const float px = (static_cast<float>(x) + 0.5f) * kStep;
      const float py = (static_cast<float>(y) + 0.5f) * kStep;
      // Octaves at whole multiples of the base frequency, so each tiles with the base.
      float fbm = 0.0f;
      float amplitude = 0.5f;
      for (int octave = 0; octave < 3; ++octave) {
        const int frequency = 1 << octave;
        // The period grows with the frequency, so octave 2 covers 64 lattice cells over the tile
        // and still meets itself at the edges. Separate seeds keep the octaves from repeating one
        // pattern at different scales. The weights 0.5, 0.25 and 0.125 add up to 0.875, so Byte
        // never has to clamp.
        fbm += amplitude * ValueNoise(px * static_cast<float>(frequency),
                                      py * static_cast<float>(frequency), kPeriod * frequency,
                                      10u + static_cast<uint32_t>(octave));
        amplitude *= 0.5f;
      }
      uint8_t* texel = &texels[(static_cast<size_t>(y) * kSize + x) * 2];
      texel[0] = Byte(fbm);
      texel[1] = Byte(Noise(px, py));
    }
  }
  return texels;
}

std::vector<uint8_t> EffectNoise::BakeCellPhases() {
  std::vector<uint8_t> texels(static_cast<size_t>(kPeriod) * kPeriod * 4);
  for (int j = 0; j < kPeriod; ++j) {
    for (int i = 0; i < kPeriod; ++i) {
      // Different seeds make the x and y phases independent.
      const float x = kTwoPi * Hash(i, j, kPeriod, 2);
      const float y = kTwoPi * Hash(i, j, kPeriod, 3);
      uint8_t* texel = &texels[(static_cast<size_t>(j) * kPeriod + i) * 4];
      // A phase of 0 stores 255 and 128; a reader undoes it with 2v - 1.
      texel[0] = Byte(0.5f + 0.5f * std::cos(x));
      texel[1] = Byte(0.5f + 0.5f * std::sin(x));
      texel[2] = Byte(0.5f + 0.5f * std::cos(y));
      texel[3] = Byte(0.5f + 0.5f * std::sin(y));
    }
  }
  return texels;
}

}  // namespace qr

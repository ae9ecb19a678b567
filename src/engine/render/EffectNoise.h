#pragma once

#include <cstdint>
#include <vector>

namespace qr {

// Noise baked once on the CPU for the effect shaders (water, lava, sky clouds, picture reveals),
// which would otherwise hash it per pixel: on a software rasteriser the dozens of sines a pixel
// of water took cost more than the rest of the frame. Every field tiles: sampled with repeat
// wrapping, its texture coordinate is the shader's lattice coordinate over kPeriod.
class EffectNoise {
 public:
  // Lattice cells (noise) and cells (cell pattern) across one tile.
  static constexpr int kPeriod = 16;
  // Texels across one tile of the noise.
  static constexpr int kSize = 256;
  // kSize x kSize texels of two bytes: R three octaves of value noise (0 to 0.875), G one
  // octave (0 to 1); rows run along +y.
  [[nodiscard]] static std::vector<uint8_t> BakeNoise();
  // kPeriod x kPeriod texels of four bytes, one per cell of the cell pattern: the cosine and
  // the sine of the phase its point circles with on x, then on y, each as 0.5 + 0.5 v.
  [[nodiscard]] static std::vector<uint8_t> BakeCellPhases();

  // The value noise at lattice point p of the tile (0 to 1), the one the textures hold.
  [[nodiscard]] static float Noise(float x, float y);
};

}  // namespace qr

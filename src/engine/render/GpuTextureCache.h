#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace qr {

class Texture;

// GPU copies of textures, keyed by the texture's id and refreshed when its revision changes.
// Copies unused for a while are freed, so pictures that left the scene do not stay on the GPU.
// Needs a current GL context.
class GpuTextureCache {
 public:
  GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;
  ~GpuTextureCache();

  // The GL texture for `texture`, uploading it if needed; white for null. `finestLevel` is the
  // finest mip level the coming draw can sample (0 when not known). A texture first drawn at a
  // fraction of its size (a 512 x 512 picture as a 50-pixel icon) keeps only the levels from
  // there down on the GPU, uploaded as its level 0 on: with power-of-two steps the sampler then
  // picks the very same texels. Drawn finer later, it is uploaded whole and stays so.
  [[nodiscard]] uint32_t Get(const Texture* texture, int finestLevel = 0);
  [[nodiscard]] uint32_t White() const { return _white; }
  // Samplers shared by all textures: repeating (3D surfaces) and clamped (interface).
  [[nodiscard]] uint32_t RepeatSampler() const { return _repeat; }
  [[nodiscard]] uint32_t ClampSampler() const { return _clamp; }

  // Called once per frame: frees copies not used for `maxIdleFrames` frames.
  void EndFrame(int maxIdleFrames = 300);
  [[nodiscard]] size_t Size() const { return _entries.size(); }

 private:
  struct Entry {
    uint32_t id = 0;
    uint64_t revision = 0;
    int64_t lastUsed = 0;
    // The level of the texture uploaded as the GL texture's level 0.
    int baseLevel = 0;
  };
  std::unordered_map<uint64_t, Entry> _entries;
  uint32_t _white = 0;
  uint32_t _repeat = 0;
  uint32_t _clamp = 0;
  int64_t _frame = 0;
};

}  // namespace qr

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

  // The GL texture for `texture`, uploading it if needed; white for null.
  [[nodiscard]] uint32_t Get(const Texture* texture);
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
  };
  std::unordered_map<uint64_t, Entry> _entries;
  uint32_t _white = 0;
  uint32_t _repeat = 0;
  uint32_t _clamp = 0;
  int64_t _frame = 0;
};

}  // namespace qr

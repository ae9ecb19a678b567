#pragma once

#include <cstdint>
#include <vector>

namespace qr {

// An offscreen colour and depth buffer of a fixed size (screenshots at a chosen resolution,
// benchmarks). Needs a current GL context for its whole life.
class RenderTarget {
 public:
  RenderTarget(int width, int height);
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  [[nodiscard]] uint32_t Framebuffer() const { return _framebuffer; }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] bool Complete() const { return _complete; }

 private:
  int _width;
  int _height;
  uint32_t _framebuffer = 0;
  uint32_t _color = 0;
  uint32_t _depth = 0;
  bool _complete = false;
};

// Reads the colour of `framebuffer` (0: the window's back buffer; read before swapping) as RGBA8
// rows from the top, alpha forced opaque, ready for a PNG.
[[nodiscard]] std::vector<uint8_t> ReadFramebufferPixels(uint32_t framebuffer, int width,
                                                         int height);

}  // namespace qr

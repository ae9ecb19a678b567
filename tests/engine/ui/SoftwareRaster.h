#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace qr {

// Draws a DrawList2D into an RGBA8 picture on the CPU (nearest texel, straight alpha blending,
// scissor), the way the renderer's overlay pass does on the GPU; lets the tests look at the
// interface without a GL context.
class SoftwareRaster {
 public:
  SoftwareRaster(int width, int height, uint32_t clearRgba = 0xFF202020);
  void Draw(const DrawList2D& list);
  [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return _rgba; }
  [[nodiscard]] glm::vec4 At(int x, int y) const;
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }

 private:
  void Triangle(const DrawCommand2D& command, const Vertex2D& a, const Vertex2D& b,
                const Vertex2D& c);

  int _width;
  int _height;
  std::vector<uint8_t> _rgba;
};

}  // namespace qr

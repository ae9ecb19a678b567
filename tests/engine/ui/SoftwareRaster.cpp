/*
 * Draws a 2D draw list into a byte buffer on the CPU, so tests can compare or sample real pixels.
 * Draw walks the commands in list order and hands each vertex triple to Triangle, which clips it,
 * tests pixel centres, samples the texture and blends over what the buffer already holds. Because
 * of that blending, the order of commands and repeated Draw calls both affect the picture. The
 * constructor's clear colour is the only reset.
 */
#include "SoftwareRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace qr {

// The clear colour is packed with red in the lowest byte and alpha in the highest, so 0xFF202020
// gives 32, 32, 32, 255.
SoftwareRaster::SoftwareRaster(int width, int height, uint32_t clearRgba)
    : _width(width), _height(height) {
  _rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < _rgba.size(); i += 4) {
    _rgba[i] = static_cast<uint8_t>(clearRgba & 0xFF);
    _rgba[i + 1] = static_cast<uint8_t>((clearRgba >> 8) & 0xFF);
    _rgba[i + 2] = static_cast<uint8_t>((clearRgba >> 16) & 0xFF);
    _rgba[i + 3] = static_cast<uint8_t>((clearRgba >> 24) & 0xFF);
  }
}

// The caller keeps x and y inside the picture; the index is not checked.
glm::vec4 SoftwareRaster::At(int x, int y) const {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  return glm::vec4(_rgba[i], _rgba[i + 1], _rgba[i + 2], _rgba[i + 3]) / 255.0f;
}

void SoftwareRaster::Draw(const DrawList2D& list) {
  for (const DrawCommand2D& command : list.commands) {
    // Writing the test as i + 2 keeps the unsigned arithmetic from wrapping on an empty command,
    // and skips a leftover of one or two vertices.
    for (uint32_t i = 0; i + 2 < command.vertexCount; i += 3) {
      const uint32_t at = command.firstVertex + i;
      Triangle(command, list.vertices[at], list.vertices[at + 1], list.vertices[at + 2]);
    }
  }
}

void SoftwareRaster::Triangle(const DrawCommand2D& command, const Vertex2D& a, const Vertex2D& b,
                              const Vertex2D& c) {
  // Twice the signed area. Dividing by it below makes the weights positive inside the triangle for
  // either winding, and near-zero areas leave first to avoid that division.
  const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y);
  if (std::abs(area) < 1e-8f) return;
  float x0 = std::min({a.position.x, b.position.x, c.position.x});
  float x1 = std::max({a.position.x, b.position.x, c.position.x});
  float y0 = std::min({a.position.y, b.position.y, c.position.y});
  float y1 = std::max({a.position.y, b.position.y, c.position.y});
  // A clip holds x, y, width and height; a width of zero or less means no clipping.
  if (command.clip.z > 0.0f) {
    x0 = std::max(x0, command.clip.x);
    y0 = std::max(y0, command.clip.y);
    x1 = std::min(x1, command.clip.x + command.clip.z);
    y1 = std::min(y1, command.clip.y + command.clip.w);
  }
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(_width - 1, static_cast<int>(std::ceil(x1)));
  const int iy1 = std::min(_height - 1, static_cast<int>(std::ceil(y1)));
  const Texture* texture = command.texture;
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // The integer bounds were rounded outwards, so the exact ones are tested again here. With a
      // left bound of 10.6 the loop starts at 10, but centre 10.5 is skipped.
      if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
      const float w0 = ((b.position.x - p.x) * (c.position.y - p.y) -
                        (c.position.x - p.x) * (b.position.y - p.y)) /
                       area;
      const float w1 = ((c.position.x - p.x) * (a.position.y - p.y) -
                        (a.position.x - p.x) * (c.position.y - p.y)) /
                       area;
      const float w2 = 1.0f - w0 - w1;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      glm::vec4 color = a.color * w0 + b.color * w1 + c.color * w2;
      if (texture) {
        const glm::vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
        // The clamp keeps uv 1.0 on the last texel: at width 4 it gives 4, which becomes 3.
        const int tx = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture->Width())), 0,
                                  texture->Width() - 1);
        const int ty = std::clamp(static_cast<int>(uv.y * static_cast<float>(texture->Height())), 0,
                                  texture->Height() - 1);
        const size_t ti = (static_cast<size_t>(ty) * static_cast<size_t>(texture->Width()) +
                           static_cast<size_t>(tx)) *
                          4;
        const auto& px = texture->Pixels();
        // A mask carries coverage in its red channel, so it scales alpha and leaves the vertex
        // colour alone.
        if (command.alphaMask) {
          color.a *= static_cast<float>(px[ti]) / 255.0f;
        } else {
          color *= glm::vec4(px[ti], px[ti + 1], px[ti + 2], px[ti + 3]) / 255.0f;
        }
      }
      const size_t di =
          (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
      for (int ch = 0; ch < 3; ++ch) {
        const float dst = static_cast<float>(_rgba[di + static_cast<size_t>(ch)]) / 255.0f;
        const float out = color[ch] * color.a + dst * (1.0f - color.a);
        // Adding 0.5 rounds to nearest: white at alpha 0.5 over black gives 128.
        _rgba[di + static_cast<size_t>(ch)] =
            static_cast<uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      _rgba[di + 3] = 255;
    }
  }
}

}  // namespace qr

/*
 * Paints two square RGBA textures on the CPU, afresh at each call. The picture is built from back
 * to front in a buffer of float colours, where each shape covers those drawn before it, and is
 * turned into bytes once at the end. The shadow needs no such buffer, as only its alpha varies.
 */
#include "showcase/ShowcaseTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace qr {

namespace {

// `pixels` must hold size x size colours, stored row by row from the top.
struct PicturePixels {
  int size;
  std::vector<glm::vec3> pixels;

  void Blend(int x, int y, const glm::vec3& color, float coverage) {
    // Pixels outside the picture are dropped here, so shapes may hang over the edge; the hills
    // have their centres below the bottom row.
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    glm::vec3& p = pixels[static_cast<size_t>(y * size + x)];
    p = glm::mix(p, color, std::clamp(coverage, 0.0f, 1.0f));
  }
  // An anti-aliased disc; coordinates are fractions of the picture, y down.
  void Disc(float cx, float cy, float r, const glm::vec3& color) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        // Signed distance to the rim, negative inside the disc.
        const float d = std::hypot(fx - cx, fy - cy) - r;
        // The distance is scaled to pixels, so the edge blends over one pixel: half covered on the
        // rim, full from half a pixel inside, nothing from half a pixel outside. Blend clamps the
        // rest.
        Blend(x, y, color, 0.5f - d * static_cast<float>(size));
      }
    }
  }
  // Edges are cut to whole pixels, and the right and bottom ones are excluded: at size 256, x from
  // 0.2 to 0.23 fills columns 51 to 57.
  void Rect(float x0, float y0, float x1, float y1, const glm::vec3& color) {
    for (int y = static_cast<int>(y0 * static_cast<float>(size));
         y < static_cast<int>(y1 * static_cast<float>(size)); ++y) {
      for (int x = static_cast<int>(x0 * static_cast<float>(size));
           x < static_cast<int>(x1 * static_cast<float>(size)); ++x) {
        Blend(x, y, color, 1.0f);
      }
    }
  }
};

}  // namespace

std::shared_ptr<Texture> ShowcaseTextures::TestPicture(int size) {
  PicturePixels c{size, std::vector<glm::vec3>(static_cast<size_t>(size * size))};
  for (int y = 0; y < size; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(size);
    const glm::vec3 sky = glm::mix(glm::vec3{0.35f, 0.65f, 1.0f}, glm::vec3{0.85f, 0.94f, 1.0f}, t);
    for (int x = 0; x < size; ++x)
      c.pixels[static_cast<size_t>(y * size + x)] = sky;
  }
  c.Disc(0.76f, 0.22f, 0.11f, {1.0f, 0.85f, 0.25f});
  // A hill is the top of a large disc: 1.25 - 0.62 puts its crest at 0.63 of the height.
  c.Disc(0.3f, 1.25f, 0.62f, {0.36f, 0.78f, 0.36f});
  c.Disc(0.95f, 1.35f, 0.68f, {0.25f, 0.66f, 0.32f});
  c.Rect(0.2f, 0.55f, 0.23f, 0.7f, {0.5f, 0.32f, 0.18f});
  c.Disc(0.215f, 0.5f, 0.09f, {0.2f, 0.55f, 0.25f});
  c.Rect(0.52f, 0.58f, 0.76f, 0.78f, {0.98f, 0.95f, 0.88f});
  for (int i = 0; i < 12; ++i) {
    const float w = 0.14f * (1.0f - static_cast<float>(i) / 12.0f);
    c.Rect(0.64f - w, 0.46f + 0.01f * static_cast<float>(i), 0.64f + w,
           0.47f + 0.01f * static_cast<float>(i), {0.9f, 0.3f, 0.3f});
  }
  c.Rect(0.61f, 0.66f, 0.67f, 0.78f, {0.55f, 0.35f, 0.6f});
  c.Disc(0.38f, 0.25f, 0.06f, {1, 1, 1});
  c.Disc(0.44f, 0.24f, 0.075f, {1, 1, 1});
  c.Disc(0.5f, 0.26f, 0.055f, {1, 1, 1});
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4);
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      // Adding 0.5 before the cast rounds to the nearest byte; full brightness gives 255.5, which
      // still fits as 255.
      rgba[i * 4 + static_cast<size_t>(k)] =
          static_cast<uint8_t>(std::clamp(c.pixels[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    rgba[i * 4 + 3] = 255;
  }
  return std::make_shared<Texture>("TestPicture", size, size, std::move(rgba));
}

std::shared_ptr<Texture> ShowcaseTextures::BlobShadow(int size) {
  // Zero filling makes every pixel black and transparent, so the loop writes alpha only.
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(fx * fx + fy * fy);
      // Zero from the circle's rim outwards, which leaves the corners transparent. Squaring it
      // below softens the falloff: halfway out, 0.5 becomes 0.25, an alpha of 63.
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      rgba[static_cast<size_t>(y * size + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255.0f);
    }
  }
  return std::make_shared<Texture>("BlobShadow", size, size, std::move(rgba));
}

}  // namespace qr

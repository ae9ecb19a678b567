#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList2D.h"

namespace qr {

class Texture;

// Takes out of an interface draw list what never reaches a pixel, keeping the picture as the
// full list draws it: triangles off the screen or fully transparent, and whatever an opaque
// rectangle drawn later covers. A screen-aligned quad only partly covered keeps its uncovered
// strips (cut along the cover's edges, so the two fill the same pixels the quad did). With a
// software rasteriser every blended pixel costs, and stacked panels and their dimmed backdrops
// are most of the interface's fill.
//
// Opaque: every corner's alpha 1, no alpha mask, no material, no scissor, and either no texture
// or a texture shown no smaller than one pixel a texel (the GPU then reads its full-size level
// only) whose texels under the quad and their filtering neighbours all have alpha 255. Only
// textures made in memory are read for that (a picture decoded from a file would be decoded
// again and kept); their opacity is measured once per revision.
class OverdrawCulling {
 public:
  // Rewrites `list` in place for a `screen`-sized target (pixels).
  void Apply(DrawList2D& list, const glm::vec2& screen);

  // Screen pixels, y down.
  struct Box {
    glm::vec2 min;
    glm::vec2 max;
  };

 private:
  // Counts of texels below alpha 255, summed over the rectangle from the origin (one more row
  // and column than the texture).
  struct Opacity {
    uint64_t revision = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> translucentBefore;
  };
  [[nodiscard]] bool IsOpaque(const Texture& texture, glm::vec2 uvMin, glm::vec2 uvMax);

  std::unordered_map<uint64_t, Opacity> _opacity;
  std::vector<Box> _covers;
  std::vector<Box> _fragments;
  std::vector<Box> _cut;
  DrawList2D _out;
};

}  // namespace qr

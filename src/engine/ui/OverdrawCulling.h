#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList2D.h"

namespace qr {

class Texture;

// Rewrites an interface draw list so that it costs less to draw and still gives every pixel the
// value the full list gives it. With a software rasteriser every blended pixel and every draw
// call costs, and stacked panels with their dimmed backdrops are most of the interface's fill.
//  - Triangles off the screen, outside their scissor or fully transparent go.
//  - Whatever an opaque quad drawn later covers goes. A screen-aligned quad only partly covered
//    keeps its uncovered strips, cut along the cover's edges, so that GL's fill rule gives each
//    pixel to exactly one of them and the cover.
//  - A quad showing only white opaque texels (the stretched middle of a 9-slice panel) is drawn
//    untextured with its colour: the texture would multiply it by one.
//  - A triangle mostly under a cover is drawn through whole-pixel scissors round it.
//  - Commands of the same state are drawn as one where nothing drawn between them overlaps the
//    one moved.
//
// Opaque: every corner's alpha 1, no alpha mask, no material, no scissor, and either no texture
// or a texture shown no smaller than one pixel a texel (the GPU then reads its full-size level
// only) whose texels under the quad and their filtering neighbours all have alpha 255. Only
// textures made in memory are read for that (a picture decoded from a file would be decoded
// again and kept); they are measured once per revision.
class OverdrawCulling {
 public:
  // Rewrites `list` in place for a `screen`-sized target (pixels).
  void Apply(DrawList2D& list, const glm::vec2& screen);

  // Screen pixels, y down.
  struct Box {
    glm::vec2 min;
    glm::vec2 max;
  };
  // A quad as DrawList2D::AddQuad writes it (corners a b c, a c d), lined up with the screen, of
  // one colour, its texture coordinates following x and y separately: such a quad can be cut
  // along x and y and its parts draw the same pixels with the same values.
  struct ScreenRect {
    Box box;
    glm::vec2 uvAtMin;  // texture coordinate at box.min
    glm::vec2 uvAtMax;
    glm::vec4 color;
  };

 private:
  // Per texture, counts of texels below alpha 255 and of texels not opaque white, summed over
  // the rectangle from the origin (one more row and column than the texture).
  struct Texels {
    uint64_t revision = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> translucent;
    std::vector<uint32_t> notWhite;
  };
  enum class Kind : uint8_t { Opaque, White };
  // Every texel bilinear filtering may read between the two texture coordinates is of `kind`.
  [[nodiscard]] bool AllTexels(const Texture& texture, glm::vec2 uvA, glm::vec2 uvB, Kind kind);
  [[nodiscard]] const Texels* Measure(const Texture& texture);
  void Batch(DrawList2D& list);

  enum class Fate : uint8_t { Keep, Drop, Cut };
  // A quad (6 vertices) or a triangle of the list.
  struct Piece {
    uint32_t first = 0;
    uint32_t count = 0;
    Fate fate = Fate::Keep;
    bool plain = false;         // drawn untextured
    uint32_t scissorCover = 0;  // 1 + the cover it is drawn round, or 0
    uint32_t rect = 0;          // 1 + its index in _rects when it is a ScreenRect, or 0
    uint32_t firstFragment = 0;
    uint32_t fragmentCount = 0;
  };
  // Consecutive vertices of one state, with the boxes of what they draw.
  struct Run {
    DrawCommand2D command;
    uint32_t firstBox = 0;
    uint32_t boxCount = 0;
    Box bounds;
    bool magnified = true;
    int batch = -1;
  };
  void EmitScissored(const DrawList2D& list, const DrawCommand2D& command, const Piece& piece,
                     const glm::vec2& screen);
  std::unordered_map<uint64_t, Texels> _texels;
  std::vector<Box> _covers;
  std::vector<Box> _fragments;
  std::vector<Box> _cut;
  std::vector<Piece> _pieces;
  std::vector<ScreenRect> _rects;
  std::vector<uint32_t> _commandPieces;
  std::vector<Run> _runs;
  std::vector<Box> _runBoxes;
  DrawList2D _staging;
};

}  // namespace qr

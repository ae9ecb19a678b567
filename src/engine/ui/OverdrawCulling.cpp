#include "engine/ui/OverdrawCulling.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/TexelsPerPixel.h"
#include "engine/render/Texture.h"

namespace qr {

namespace {

using Box = OverdrawCulling::Box;

// Covers smaller than this (square pixels) are not worth testing the rest of the list against.
constexpr float kMinCoverArea = 1024.0f;
// Quads of white texels smaller than this (square pixels) keep their texture.
constexpr float kMinPlainArea = 4096.0f;
// Under a cover by less than this (square pixels), a triangle is drawn whole.
constexpr float kMinScissoredArea = 2048.0f;
// Covers kept at once: the last ones drawn, which are the ones on top.
constexpr size_t kMaxCovers = 48;
// A quad cut into more strips than this is drawn whole instead.
constexpr size_t kMaxFragments = 16;
// Textures measured for opacity at most this many texels (a table of 4 bytes each).
constexpr int kMaxMeasuredTexels = 512 * 512;
// GL snaps vertices to a fraction of a pixel; a triangle inside a cover by less than this may
// still reach a pixel centre on the cover's excluded edge.
constexpr float kSnapMargin = 1.0f / 64.0f;

bool SameVertex(const Vertex2D& a, const Vertex2D& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

using ScreenRect = OverdrawCulling::ScreenRect;

bool AsScreenRect(const Vertex2D* v, ScreenRect& out) {
  if (!SameVertex(v[3], v[0]) || !SameVertex(v[4], v[2])) return false;
  const Vertex2D& a = v[0];
  const Vertex2D& b = v[1];
  const Vertex2D& c = v[2];
  const Vertex2D& d = v[5];
  if (a.position.y != b.position.y || b.position.x != c.position.x ||
      c.position.y != d.position.y || d.position.x != a.position.x)
    return false;
  if (a.uv.y != b.uv.y || b.uv.x != c.uv.x || c.uv.y != d.uv.y || d.uv.x != a.uv.x) return false;
  if (a.color != b.color || a.color != c.color || a.color != d.color) return false;
  if (a.position.x == b.position.x || a.position.y == d.position.y) return false;
  const bool aLeft = a.position.x < b.position.x;
  const bool aTop = a.position.y < d.position.y;
  out.box = {{std::min(a.position.x, b.position.x), std::min(a.position.y, d.position.y)},
             {std::max(a.position.x, b.position.x), std::max(a.position.y, d.position.y)}};
  out.uvAtMin = {aLeft ? a.uv.x : b.uv.x, aTop ? a.uv.y : d.uv.y};
  out.uvAtMax = {aLeft ? b.uv.x : a.uv.x, aTop ? d.uv.y : a.uv.y};
  out.color = a.color;
  return true;
}

bool Overlaps(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Box& inner, const Box& outer, float margin) {
  return inner.min.x >= outer.min.x + margin && inner.max.x <= outer.max.x - margin &&
         inner.min.y >= outer.min.y + margin && inner.max.y <= outer.max.y - margin;
}

// `box` less `cover`, as up to four boxes (the bands above and below, the pieces left and right).
void Subtract(const Box& box, const Box& cover, std::vector<Box>& out) {
  if (!Overlaps(box, cover)) {
    out.push_back(box);
    return;
  }
  if (cover.min.y > box.min.y) out.push_back({box.min, {box.max.x, cover.min.y}});
  if (cover.max.y < box.max.y) out.push_back({{box.min.x, cover.max.y}, box.max});
  const float top = std::max(box.min.y, cover.min.y);
  const float bottom = std::min(box.max.y, cover.max.y);
  if (cover.min.x > box.min.x) out.push_back({{box.min.x, top}, {cover.min.x, bottom}});
  if (cover.max.x < box.max.x) out.push_back({{cover.max.x, top}, {box.max.x, bottom}});
}

glm::vec2 UvAt(const ScreenRect& rect, const glm::vec2& p) {
  const glm::vec2 t = (p - rect.box.min) / (rect.box.max - rect.box.min);
  return rect.uvAtMin + (rect.uvAtMax - rect.uvAtMin) * t;
}

// Texels per pixel at most 1 on both axes: GL then reads level 0 alone, with the magnification
// filter.
bool Magnified(const Texture& texture, const ScreenRect& rect) {
  const glm::vec2 texels =
      glm::abs(rect.uvAtMax - rect.uvAtMin) *
      glm::vec2(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
  const glm::vec2 pixels = rect.box.max - rect.box.min;
  return texels.x <= pixels.x && texels.y <= pixels.y;
}

// Whether a triangle shows its texture at a texel a pixel or larger along both screen axes (the
// renderer's test for its magnification-only sampler).
bool TriangleMagnified(const Texture& texture, const Vertex2D* v) {
  return TexelsPerPixel(texture, v).value_or(0.0f) <= 1.0f;
}

bool SameState(const DrawCommand2D& a, const DrawCommand2D& b) {
  return a.texture == b.texture && a.alphaMask == b.alphaMask && a.clip == b.clip && !a.material &&
         !b.material;
}

}  // namespace

const OverdrawCulling::Texels* OverdrawCulling::Measure(const Texture& texture) {
  const int w = texture.Width();
  const int h = texture.Height();
  if (!texture.SourceFile().empty() || w <= 0 || h <= 0 || w * h > kMaxMeasuredTexels) {
    return nullptr;
  }
  Texels& table = _texels[texture.Id()];
  if (table.revision == texture.Revision() && table.width == w && table.height == h) return &table;
  const std::vector<uint8_t>& rgba = texture.Pixels();
  if (rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
  table.revision = texture.Revision();
  table.width = w;
  table.height = h;
  const size_t stride = static_cast<size_t>(w) + 1;
  table.translucent.assign(stride * (static_cast<size_t>(h) + 1), 0);
  table.notWhite.assign(stride * (static_cast<size_t>(h) + 1), 0);
  for (size_t y = 0; y < static_cast<size_t>(h); ++y) {
    uint32_t translucentRow = 0;
    uint32_t notWhiteRow = 0;
    for (size_t x = 0; x < static_cast<size_t>(w); ++x) {
      const uint8_t* t = &rgba[(y * static_cast<size_t>(w) + x) * 4];
      translucentRow += t[3] < 255 ? 1 : 0;
      notWhiteRow += (t[0] & t[1] & t[2] & t[3]) != 255 ? 1 : 0;
      const size_t at = (y + 1) * stride + x + 1;
      table.translucent[at] = table.translucent[at - stride] + translucentRow;
      table.notWhite[at] = table.notWhite[at - stride] + notWhiteRow;
    }
  }
  return &table;
}

bool OverdrawCulling::AllTexels(const Texture& texture, glm::vec2 uvA, glm::vec2 uvB, Kind kind) {
  const Texels* table = Measure(texture);
  if (!table) return false;
  const int w = table->width;
  const int h = table->height;
  const glm::vec2 lo = glm::min(uvA, uvB);
  const glm::vec2 hi = glm::max(uvA, uvB);
  // Bilinear filtering reads the texel below each sample and the next one; one more on each side
  // for the rounding of the interpolated coordinate. Clamped to the edge, as the samplers are.
  const auto first = [](float uv, int size) {
    return std::clamp(static_cast<int>(std::floor(uv * static_cast<float>(size) - 0.5f)) - 1, 0,
                      size - 1);
  };
  const auto last = [](float uv, int size) {
    return std::clamp(static_cast<int>(std::floor(uv * static_cast<float>(size) - 0.5f)) + 2, 0,
                      size - 1);
  };
  const int x0 = first(lo.x, w);
  const int x1 = last(hi.x, w) + 1;
  const int y0 = first(lo.y, h);
  const int y1 = last(hi.y, h) + 1;
  const std::vector<uint32_t>& sum = kind == Kind::Opaque ? table->translucent : table->notWhite;
  const auto at = [&](int x, int y) {
    return sum[static_cast<size_t>(y) * (static_cast<size_t>(w) + 1) + static_cast<size_t>(x)];
  };
  return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

void OverdrawCulling::Apply(DrawList2D& list, const glm::vec2& screen) {
  _covers.clear();
  _fragments.clear();
  _pieces.clear();
  _rects.clear();
  _commandPieces.clear();
  // Pieces of command i are [_commandPieces[i], _commandPieces[i + 1]).
  for (const DrawCommand2D& command : list.commands) {
    _commandPieces.push_back(static_cast<uint32_t>(_pieces.size()));
    if (command.firstVertex + command.vertexCount > list.vertices.size()) continue;
    const uint32_t end = command.firstVertex + command.vertexCount;
    for (uint32_t i = command.firstVertex; i + 2 < end;) {
      ScreenRect rect;
      const bool quad = i + 5 < end && AsScreenRect(&list.vertices[i], rect);
      _pieces.push_back({i, quad ? 6u : 3u});
      if (quad) {
        _rects.push_back(rect);
        _pieces.back().rect = static_cast<uint32_t>(_rects.size());
      }
      i += quad ? 6 : 3;
    }
  }
  _commandPieces.push_back(static_cast<uint32_t>(_pieces.size()));

  // From the top down, so that every cover met hides what comes before it.
  const Box screenBox{{0.0f, 0.0f}, screen};
  Box coverBounds{glm::vec2(1e30f), glm::vec2(-1e30f)};  // of every cover so far
  for (size_t c = list.commands.size(); c-- > 0;) {
    const DrawCommand2D& command = list.commands[c];
    Box visible = screenBox;
    if (command.clip.z > 0.0f) {
      visible.min = glm::max(visible.min, glm::vec2(command.clip));
      visible.max = glm::min(visible.max,
                             glm::vec2(command.clip) + glm::vec2(command.clip.z, command.clip.w));
    }
    for (uint32_t p = _commandPieces[c + 1]; p-- > _commandPieces[c];) {
      Piece& piece = _pieces[p];
      const Vertex2D* v = &list.vertices[piece.first];
      Box bounds{v[0].position, v[0].position};
      bool invisible = true;
      for (uint32_t k = 0; k < piece.count; ++k) {
        bounds.min = glm::min(bounds.min, v[k].position);
        bounds.max = glm::max(bounds.max, v[k].position);
        invisible = invisible && v[k].color.a <= 0.0f;
      }
      // A piece of no width or height reaches no pixel centre (an element scaled to nothing).
      if (invisible || bounds.max.x <= bounds.min.x || bounds.max.y <= bounds.min.y ||
          visible.max.x <= visible.min.x || visible.max.y <= visible.min.y ||
          !Overlaps(bounds, visible)) {
        piece.fate = Fate::Drop;
        continue;
      }
      const bool cuttable = piece.rect != 0 && !command.material;
      if (_covers.empty() || !Overlaps(bounds, coverBounds)) {
        // Nothing on top: only a cover candidate's own test below remains.
        if (!cuttable) continue;
      } else if (!cuttable) {
        // A triangle cannot be cut exactly; one mostly under a cover is drawn instead through
        // scissors round the cover (whole pixels, so each pixel is still drawn once or not at
        // all, with the triangle's own values).
        float largest = 0.0f;
        for (size_t k = 0; k < _covers.size(); ++k) {
          const Box& cover = _covers[k];
          if (Inside(bounds, cover, kSnapMargin)) {
            piece.fate = Fate::Drop;
            break;
          }
          const glm::vec2 overlap =
              glm::min(bounds.max, cover.max) - glm::max(bounds.min, cover.min);
          const float area = std::max(overlap.x, 0.0f) * std::max(overlap.y, 0.0f);
          if (area >= kMinScissoredArea && area > largest) {
            largest = area;
            piece.scissorCover = static_cast<uint32_t>(k) + 1;
          }
        }
        continue;
      }
      const ScreenRect& rect = _rects[piece.rect - 1];
      // Cut the quad by every cover on top of it; the parts share the covers' edges, so GL's fill
      // rule gives each pixel to exactly one of them.
      const auto first = static_cast<uint32_t>(_fragments.size());
      _fragments.push_back(rect.box);
      bool cut = false;
      for (const Box& cover : _covers) {
        if (!Overlaps(rect.box, coverBounds)) break;
        if (!Overlaps(rect.box, cover)) continue;
        _cut.clear();
        for (size_t f = first; f < _fragments.size(); ++f)
          Subtract(_fragments[f], cover, _cut);
        if (_cut.size() > kMaxFragments) break;
        _fragments.resize(first);
        _fragments.insert(_fragments.end(), _cut.begin(), _cut.end());
        cut = true;
        if (_cut.empty()) break;
      }
      const auto count = static_cast<uint32_t>(_fragments.size()) - first;
      if (count == 0) {
        piece.fate = Fate::Drop;
        continue;
      }
      if (cut) {
        piece.fate = Fate::Cut;
        piece.firstFragment = first;
        piece.fragmentCount = count;
      } else {
        _fragments.resize(first);
      }
      const bool level0 = !command.texture || Magnified(*command.texture, rect);
      const glm::vec2 size = rect.box.max - rect.box.min;
      // Small ones stay textured: they save little fill and would split their command.
      piece.plain = command.texture && !command.alphaMask && level0 &&
                    size.x * size.y >= kMinPlainArea &&
                    AllTexels(*command.texture, rect.uvAtMin, rect.uvAtMax, Kind::White);
      // It hides what is under it whether or not later covers hid parts of it: those parts are
      // behind an opaque quad anyway.
      if (rect.color.a >= 1.0f && !command.alphaMask && command.clip.z <= 0.0f &&
          size.x * size.y >= kMinCoverArea && _covers.size() < kMaxCovers && level0 &&
          (!command.texture || piece.plain ||
           AllTexels(*command.texture, rect.uvAtMin, rect.uvAtMax, Kind::Opaque))) {
        _covers.push_back(rect.box);
        coverBounds.min = glm::min(coverBounds.min, rect.box.min);
        coverBounds.max = glm::max(coverBounds.max, rect.box.max);
      }
    }
  }

  // What is left, in order, as runs of one state.
  _staging.Clear();
  _staging.vertices.reserve(list.vertices.size());
  _runs.clear();
  _runBoxes.clear();
  for (size_t c = 0; c < list.commands.size(); ++c) {
    const DrawCommand2D& command = list.commands[c];
    bool runOpen = false;
    for (uint32_t p = _commandPieces[c]; p < _commandPieces[c + 1]; ++p) {
      const Piece& piece = _pieces[p];
      if (piece.fate == Fate::Drop) continue;
      if (piece.scissorCover != 0) {
        EmitScissored(list, command, piece, screen);
        runOpen = false;
        continue;
      }
      const Texture* texture = piece.plain ? nullptr : command.texture;
      if (!runOpen || _runs.back().command.texture != texture) {
        Run run;
        run.command = command;
        run.command.texture = texture;
        run.command.firstVertex = static_cast<uint32_t>(_staging.vertices.size());
        run.command.vertexCount = 0;
        run.firstBox = static_cast<uint32_t>(_runBoxes.size());
        run.bounds = {glm::vec2(1e30f), glm::vec2(-1e30f)};
        _runs.push_back(run);
        runOpen = true;
      }
      Run& run = _runs.back();
      const Vertex2D* v = &list.vertices[piece.first];
      const bool isRect = piece.rect != 0;
      const ScreenRect rect = isRect ? _rects[piece.rect - 1] : ScreenRect{};
      const auto boxesBefore = _runBoxes.size();
      if (piece.fate == Fate::Keep) {
        _staging.vertices.insert(_staging.vertices.end(), v, v + piece.count);
        if (isRect) {
          _runBoxes.push_back(rect.box);
        } else {
          // GL may reach a pixel centre on a triangle's bounding edge: a pixel's margin.
          Box bounds{glm::min(glm::min(v[0].position, v[1].position), v[2].position),
                     glm::max(glm::max(v[0].position, v[1].position), v[2].position)};
          _runBoxes.push_back({bounds.min - 1.0f, bounds.max + 1.0f});
        }
      } else {
        for (uint32_t f = 0; f < piece.fragmentCount; ++f) {
          const Box& box = _fragments[piece.firstFragment + f];
          const glm::vec2 corners[4] = {
              box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
          Vertex2D q[4];
          for (int k = 0; k < 4; ++k)
            q[k] = {corners[k], UvAt(rect, corners[k]), rect.color};
          const Vertex2D tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
          _staging.vertices.insert(_staging.vertices.end(), tris, tris + 6);
          _runBoxes.push_back(box);
        }
      }
      if (texture) {
        const uint32_t end = static_cast<uint32_t>(_staging.vertices.size());
        for (uint32_t i = run.command.firstVertex + run.command.vertexCount; i + 2 < end; i += 3)
          run.magnified = run.magnified && TriangleMagnified(*texture, &_staging.vertices[i]);
      }
      run.command.vertexCount =
          static_cast<uint32_t>(_staging.vertices.size()) - run.command.firstVertex;
      for (size_t b = boxesBefore; b < _runBoxes.size(); ++b) {
        run.bounds.min = glm::min(run.bounds.min, _runBoxes[b].min);
        run.bounds.max = glm::max(run.bounds.max, _runBoxes[b].max);
      }
      run.boxCount = static_cast<uint32_t>(_runBoxes.size()) - run.firstBox;
    }
  }
  Batch(list);
}

void OverdrawCulling::EmitScissored(const DrawList2D& list, const DrawCommand2D& command,
                                    const Piece& piece, const glm::vec2& screen) {
  const Box& cover = _covers[piece.scissorCover - 1];
  // Pixels whose centres are inside the cover: whatever it covers there is hidden.
  const auto firstInside = [](float edge) {
    return static_cast<int>(std::floor(edge + kSnapMargin - 0.5f)) + 1;
  };
  const auto pastInside = [](float edge) {
    return static_cast<int>(std::ceil(edge - kSnapMargin - 0.5f));
  };
  const glm::ivec2 lo{firstInside(cover.min.x), firstInside(cover.min.y)};
  const glm::ivec2 hi{pastInside(cover.max.x), pastInside(cover.max.y)};
  const glm::ivec2 size{static_cast<int>(std::ceil(screen.x)),
                        static_cast<int>(std::ceil(screen.y))};
  // The scissor the renderer would apply to the command, in whole pixels (it truncates).
  glm::ivec2 clipLo{0, 0};
  glm::ivec2 clipHi = size;
  if (command.clip.z > 0.0f) {
    clipLo = {static_cast<int>(command.clip.x), static_cast<int>(command.clip.y)};
    clipHi = clipLo + glm::ivec2{std::max(static_cast<int>(command.clip.z), 0),
                                 std::max(static_cast<int>(command.clip.w), 0)};
  }
  const Vertex2D* v = &list.vertices[piece.first];
  Box bounds{v[0].position, v[0].position};
  for (uint32_t k = 0; k < piece.count; ++k) {
    bounds.min = glm::min(bounds.min, v[k].position);
    bounds.max = glm::max(bounds.max, v[k].position);
  }
  // Above, below, left and right of the cover's pixels: together every other pixel, once.
  const glm::ivec2 bands[4][2] = {{{0, 0}, {size.x, lo.y}},
                                  {{0, hi.y}, {size.x, size.y}},
                                  {{0, lo.y}, {lo.x, hi.y}},
                                  {{hi.x, lo.y}, {size.x, hi.y}}};
  for (const auto& band : bands) {
    const glm::ivec2 a = glm::max(band[0], clipLo);
    const glm::ivec2 b = glm::min(band[1], clipHi);
    if (b.x <= a.x || b.y <= a.y) continue;
    const Box scissor{glm::vec2(a), glm::vec2(b)};
    // With a pixel's margin, as for any triangle.
    const Box reach{glm::max(bounds.min - 1.0f, scissor.min),
                    glm::min(bounds.max + 1.0f, scissor.max)};
    if (reach.max.x <= reach.min.x || reach.max.y <= reach.min.y) continue;
    Run run;
    run.command = command;
    run.command.clip = {scissor.min, scissor.max - scissor.min};
    run.command.firstVertex = static_cast<uint32_t>(_staging.vertices.size());
    run.command.vertexCount = piece.count;
    run.firstBox = static_cast<uint32_t>(_runBoxes.size());
    run.boxCount = 1;
    run.bounds = reach;
    _runBoxes.push_back(reach);
    _staging.vertices.insert(_staging.vertices.end(), v, v + piece.count);
    if (command.texture) {
      for (uint32_t i = 0; i + 2 < piece.count; i += 3)
        run.magnified = run.magnified && TriangleMagnified(*command.texture, v + i);
    }
    _runs.push_back(run);
  }
}

// Gives each run the earliest batch of its state it can join: moving it back past a batch is
// allowed where none of that batch's boxes overlaps one of its own (then the two draw disjoint
// pixels, and their order does not matter).
void OverdrawCulling::Batch(DrawList2D& list) {
  std::vector<std::vector<uint32_t>> batches;
  const auto overlap = [&](const Run& a, const Run& b) {
    if (!Overlaps(a.bounds, b.bounds)) return false;
    for (uint32_t i = 0; i < a.boxCount; ++i) {
      const Box& boxA = _runBoxes[a.firstBox + i];
      if (!Overlaps(boxA, b.bounds)) continue;
      for (uint32_t j = 0; j < b.boxCount; ++j)
        if (Overlaps(boxA, _runBoxes[b.firstBox + j])) return true;
    }
    return false;
  };
  for (uint32_t r = 0; r < _runs.size(); ++r) {
    const Run& run = _runs[r];
    int target = -1;
    for (size_t b = batches.size(); b-- > 0;) {
      const Run& head = _runs[batches[b].front()];
      if (SameState(head.command, run.command) &&
          (!run.command.texture || head.magnified == run.magnified)) {
        target = static_cast<int>(b);
        break;
      }
      bool blocked = false;
      for (uint32_t member : batches[b]) {
        if (overlap(_runs[member], run)) {
          blocked = true;
          break;
        }
      }
      if (blocked) break;
    }
    if (target < 0) {
      batches.emplace_back();
      target = static_cast<int>(batches.size()) - 1;
    }
    batches[static_cast<size_t>(target)].push_back(r);
  }

  list.vertices.clear();
  list.commands.clear();
  for (const std::vector<uint32_t>& batch : batches) {
    DrawCommand2D command = _runs[batch.front()].command;
    command.firstVertex = static_cast<uint32_t>(list.vertices.size());
    for (uint32_t member : batch) {
      const DrawCommand2D& part = _runs[member].command;
      list.vertices.insert(list.vertices.end(), _staging.vertices.begin() + part.firstVertex,
                           _staging.vertices.begin() + part.firstVertex + part.vertexCount);
    }
    command.vertexCount = static_cast<uint32_t>(list.vertices.size()) - command.firstVertex;
    list.commands.push_back(command);
  }
}

}  // namespace qr

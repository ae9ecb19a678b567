#include "engine/ui/OverdrawCulling.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/render/Texture.h"

namespace qr {

namespace {

using Box = OverdrawCulling::Box;

// Covers smaller than this (square pixels) are not worth testing the rest of the list against.
constexpr float kMinCoverArea = 1024.0f;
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

// A quad as DrawList2D::AddQuad writes it (corners a b c, a c d), lined up with the screen, of one
// colour, its texture coordinates following x and y separately: such a quad can be cut along x
// and y and its parts draw the same pixels with the same values.
struct ScreenRect {
  Box box;
  glm::vec2 uvAtMin;  // texture coordinate at box.min
  glm::vec2 uvAtMax;
  glm::vec4 color;
};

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

enum class Fate : uint8_t { Keep, Drop, Cut };

struct Piece {
  uint32_t first = 0;  // vertex index
  uint32_t count = 0;  // 6 for a quad, else 3
  Fate fate = Fate::Keep;
  uint32_t firstFragment = 0;
  uint32_t fragmentCount = 0;
};

}  // namespace

bool OverdrawCulling::IsOpaque(const Texture& texture, glm::vec2 uvMin, glm::vec2 uvMax) {
  const int w = texture.Width();
  const int h = texture.Height();
  if (!texture.SourceFile().empty() || w <= 0 || h <= 0 || w * h > kMaxMeasuredTexels) return false;
  Opacity& table = _opacity[texture.Id()];
  if (table.revision != texture.Revision() || table.width != w || table.height != h) {
    const std::vector<uint8_t>& rgba = texture.Pixels();
    if (rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
    table.revision = texture.Revision();
    table.width = w;
    table.height = h;
    table.translucentBefore.assign(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
    for (int y = 0; y < h; ++y) {
      uint32_t row = 0;
      for (int x = 0; x < w; ++x) {
        row += rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                    3] < 255
                   ? 1
                   : 0;
        const size_t at =
            static_cast<size_t>(y + 1) * static_cast<size_t>(w + 1) + static_cast<size_t>(x + 1);
        table.translucentBefore[at] =
            table.translucentBefore[at - static_cast<size_t>(w + 1)] + row;
      }
    }
  }
  const glm::vec2 lo = glm::min(uvMin, uvMax);
  const glm::vec2 hi = glm::max(uvMin, uvMax);
  // Bilinear filtering reads the texel below each sample and the next one; one more on each side
  // for the rounding of the interpolated coordinate.
  const int x0 =
      std::clamp(static_cast<int>(std::floor(lo.x * static_cast<float>(w) - 0.5f)) - 1, 0, w - 1);
  const int x1 =
      std::clamp(static_cast<int>(std::floor(hi.x * static_cast<float>(w) - 0.5f)) + 2, 0, w - 1);
  const int y0 =
      std::clamp(static_cast<int>(std::floor(lo.y * static_cast<float>(h) - 0.5f)) - 1, 0, h - 1);
  const int y1 =
      std::clamp(static_cast<int>(std::floor(hi.y * static_cast<float>(h) - 0.5f)) + 2, 0, h - 1);
  const auto at = [&](int x, int y) {
    return table.translucentBefore[static_cast<size_t>(y) * static_cast<size_t>(w + 1) +
                                   static_cast<size_t>(x)];
  };
  return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
}

void OverdrawCulling::Apply(DrawList2D& list, const glm::vec2& screen) {
  _covers.clear();
  _fragments.clear();
  std::vector<Piece> pieces;
  pieces.reserve(list.vertices.size() / 4);
  // Pieces of command i start at commandPieces[i].
  std::vector<uint32_t> commandPieces;
  commandPieces.reserve(list.commands.size() + 1);
  for (const DrawCommand2D& command : list.commands) {
    commandPieces.push_back(static_cast<uint32_t>(pieces.size()));
    if (command.firstVertex + command.vertexCount > list.vertices.size()) continue;
    const uint32_t end = command.firstVertex + command.vertexCount;
    for (uint32_t i = command.firstVertex; i + 2 < end;) {
      ScreenRect rect;
      const bool quad = i + 5 < end && AsScreenRect(&list.vertices[i], rect);
      pieces.push_back({i, quad ? 6u : 3u});
      i += quad ? 6 : 3;
    }
  }
  commandPieces.push_back(static_cast<uint32_t>(pieces.size()));

  const Box screenBox{{0.0f, 0.0f}, screen};
  for (size_t c = list.commands.size(); c-- > 0;) {
    const DrawCommand2D& command = list.commands[c];
    Box visible = screenBox;
    if (command.clip.z > 0.0f) {
      visible.min = glm::max(visible.min, glm::vec2(command.clip));
      visible.max = glm::min(visible.max,
                             glm::vec2(command.clip) + glm::vec2(command.clip.z, command.clip.w));
    }
    for (uint32_t p = commandPieces[c + 1]; p-- > commandPieces[c];) {
      Piece& piece = pieces[p];
      const Vertex2D* v = &list.vertices[piece.first];
      Box bounds{v[0].position, v[0].position};
      bool invisible = true;
      for (uint32_t k = 0; k < piece.count; ++k) {
        bounds.min = glm::min(bounds.min, v[k].position);
        bounds.max = glm::max(bounds.max, v[k].position);
        invisible = invisible && v[k].color.a <= 0.0f;
      }
      if (invisible || visible.max.x <= visible.min.x || visible.max.y <= visible.min.y ||
          !Overlaps(bounds, visible)) {
        piece.fate = Fate::Drop;
        continue;
      }
      ScreenRect rect;
      const bool cuttable = piece.count == 6 && !command.material && AsScreenRect(v, rect);
      if (!cuttable) {
        for (const Box& cover : _covers) {
          if (Inside(bounds, cover, kSnapMargin)) {
            piece.fate = Fate::Drop;
            break;
          }
        }
        continue;
      }
      // Cut the quad by every cover on top of it; the parts share the covers' edges, so GL's fill
      // rule gives each pixel to exactly one of them.
      const auto first = static_cast<uint32_t>(_fragments.size());
      _fragments.push_back(rect.box);
      bool cut = false;
      for (const Box& cover : _covers) {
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
      } else if (cut) {
        piece.fate = Fate::Cut;
        piece.firstFragment = first;
        piece.fragmentCount = count;
      } else {
        _fragments.resize(first);
      }
      // Whatever it covers is hidden whether or not later covers hid parts of it: those parts are
      // behind an opaque quad anyway.
      const glm::vec2 size = rect.box.max - rect.box.min;
      if (rect.color.a >= 1.0f && !command.alphaMask && command.clip.z <= 0.0f &&
          size.x * size.y >= kMinCoverArea && _covers.size() < kMaxCovers &&
          (!command.texture || (Magnified(*command.texture, rect) &&
                                IsOpaque(*command.texture, rect.uvAtMin, rect.uvAtMax)))) {
        _covers.push_back(rect.box);
      }
    }
  }

  _out.Clear();
  _out.vertices.reserve(list.vertices.size());
  for (size_t c = 0; c < list.commands.size(); ++c) {
    const DrawCommand2D& command = list.commands[c];
    const auto start = static_cast<uint32_t>(_out.vertices.size());
    for (uint32_t p = commandPieces[c]; p < commandPieces[c + 1]; ++p) {
      const Piece& piece = pieces[p];
      const Vertex2D* v = &list.vertices[piece.first];
      if (piece.fate == Fate::Keep) {
        _out.vertices.insert(_out.vertices.end(), v, v + piece.count);
      } else if (piece.fate == Fate::Cut) {
        ScreenRect rect;
        (void)AsScreenRect(v, rect);
        for (uint32_t f = 0; f < piece.fragmentCount; ++f) {
          const Box& box = _fragments[piece.firstFragment + f];
          const glm::vec2 corners[4] = {
              box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
          Vertex2D q[4];
          for (int k = 0; k < 4; ++k)
            q[k] = {corners[k], UvAt(rect, corners[k]), rect.color};
          const Vertex2D tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
          _out.vertices.insert(_out.vertices.end(), tris, tris + 6);
        }
      }
    }
    const auto count = static_cast<uint32_t>(_out.vertices.size()) - start;
    if (count == 0) continue;
    // Neighbours left alike once what lay between them is gone draw as one.
    if (!_out.commands.empty()) {
      DrawCommand2D& last = _out.commands.back();
      if (last.texture == command.texture && last.alphaMask == command.alphaMask &&
          last.clip == command.clip && !last.material && !command.material &&
          last.firstVertex + last.vertexCount == start) {
        last.vertexCount += count;
        continue;
      }
    }
    DrawCommand2D copy = command;
    copy.firstVertex = start;
    copy.vertexCount = count;
    _out.commands.push_back(copy);
  }
  std::swap(list, _out);
}

}  // namespace qr

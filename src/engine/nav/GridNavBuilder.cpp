/*
 * Turns a triangle source into a walkable surface made of linked rectangles. Triangles are sampled
 * as floor heights at cell centres, and the samples, sorted by column and height in one array, are
 * the shared state that the steps mark, link and finally group. They refer to one another by
 * index, so nothing may reorder the array once it is built. Marking head room and obstacles comes
 * before linking; eroding and dropping islands read the links; merging needs the final walkable
 * set, and portals need the finished rectangles. What leaves is a compact copy that holds just the
 * samples belonging to a rectangle.
 */
#include "engine/nav/GridNavBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <queue>
#include <utility>

#include <fmt/format.h>
#include <glm/vec2.hpp>

namespace qr {
namespace {

// A larger grid means a stage far bigger than ours or a cell far too fine: 4 million cells take
// about a second to build.
constexpr int64_t kMaxCells = 4'000'000;
// Directions: -x, +z, +x, -z.
constexpr std::array<int, 4> kDx = {-1, 0, 1, 0};
// The order goes round the compass, so direction (k + 1) % 4 is at a right angle to k. Erode
// builds its diagonals on that, and LinkRectangles picks a rectangle's side by the same numbers.
constexpr std::array<int, 4> kDz = {0, 1, 0, -1};
// Positions in kDx and kDz; reordering those tables means changing these two as well.
constexpr int kPlusX = 2;
constexpr int kPlusZ = 1;

// A floor sample while building; `next` holds the connected sample in each direction.
struct Sample {
  // Cell index z * width + x, so ascending columns run along x first and then row by row along z.
  int column = 0;
  float y = 0.0f;
  bool walkable = true;
  // Indices into Grid::samples; -1 where the edge of the grid, a missing floor or too high a step
  // stops the way.
  std::array<int, 4> next{-1, -1, -1, -1};
  // Index of the rectangle that took this sample; -1 while it is free, and for good if it is not
  // walkable.
  int rect = -1;
};

// A height field that can hold several floors in one column, with the samples of all columns
// packed into one array.
struct Grid {
  float originX = 0.0f;
  float originZ = 0.0f;
  float cellSize = 1.0f;
  int width = 0;
  int depth = 0;
  // Column c owns samples columnStart[c] up to, but not including, columnStart[c + 1], hence one
  // entry more than there are columns. An empty column has two equal entries.
  std::vector<int> columnStart;
  std::vector<Sample> samples;

  // The result's y holds the world z. With an origin of 0 and cells of 0.5, cell 3 has its centre
  // at 1.75.
  [[nodiscard]] glm::vec2 CellCentre(int x, int z) const {
    return {originX + (static_cast<float>(x) + 0.5f) * cellSize,
            originZ + (static_cast<float>(z) + 0.5f) * cellSize};
  }
};

// Floor heights at every cell centre under an upward-facing (either winding) walkable triangle.
void Rasterise(const NavMeshSource& source, Grid& grid, std::vector<std::pair<int, float>>& out) {
  const auto& v = source.Vertices();
  const auto& indices = source.Indices();
  // A unit normal's height is the cosine of the slope, so a limit of 45 degrees asks for at least
  // about 0.707. Comparing against the unnormalised length below saves the division.
  const float minNormalY =
      std::cos(source.settings.agentMaxSlope * std::numbers::pi_v<float> / 180.0f);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const glm::vec3 a = v[static_cast<size_t>(indices[t])];
    const glm::vec3 b = v[static_cast<size_t>(indices[t + 1])];
    const glm::vec3 c = v[static_cast<size_t>(indices[t + 2])];
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    // Twice the triangle's area seen from above (the normal's height), and twice its true area.
    const float flat = ab.x * ac.z - ac.x * ab.z;
    // The cross product of ab and ac. Its height is -flat, and only the absolute value is tested,
    // which is why either winding passes.
    const glm::vec3 n{ab.y * ac.z - ab.z * ac.y, -flat, ab.x * ac.y - ab.y * ac.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The zero test is needed on its own: a vertical or collapsed triangle could pass the slope
    // test when the limit is near 90 degrees, and flat is a divisor below.
    if (flat == 0.0f || std::abs(flat) < minNormalY * length) continue;
    const float cs = grid.cellSize;
    // The cells whose centres lie between lo and hi, clamped to the grid. With cells of 1 from
    // origin 0, 0.6 to 2.5 gives cells 1 and 2 (centres 1.5 and 2.5). A span between two centres,
    // such as 2.6 to 3.4, gives first 3 and last 2, so the loop does not run.
    const auto cellRange = [&](float lo, float hi, float origin, int count) {
      const int first = static_cast<int>(std::ceil((lo - origin) / cs - 0.5f));
      const int last = static_cast<int>(std::floor((hi - origin) / cs - 0.5f));
      return std::pair{std::max(first, 0), std::min(last, count - 1)};
    };
    const auto [x0, x1] =
        cellRange(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), grid.originX, grid.width);
    const auto [z0, z1] =
        cellRange(std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z}), grid.originZ, grid.depth);
    // Slack on the weights, so that rounding does not lose a centre lying on the edge two
    // triangles share. Both may then report it; MakeSamples merges the pair.
    constexpr float kEdge = -1e-5f;
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p = grid.CellCentre(x, z);
        // Solves p - a = u * ab + w * ac in the ground plane; u and w are the weights of b and c,
        // and a has the rest. The same weights then blend the heights.
        const float u = ((p.x - a.x) * ac.z - ac.x * (p.y - a.z)) / flat;
        const float w = (ab.x * (p.y - a.z) - (p.x - a.x) * ab.z) / flat;
        if (u < kEdge || w < kEdge || 1.0f - u - w < kEdge) continue;
        out.emplace_back(z * grid.width + x, a.y + u * ab.y + w * ac.y);
      }
    }
  }
}

// Samples sorted by column and height, merged within the cell height; then head room.
void MakeSamples(const NavMeshSource& source, std::vector<std::pair<int, float>>& raw, Grid& grid) {
  // Pairs order by column, then height. Both the merge with the last kept sample and the column
  // ranges below depend on it.
  std::sort(raw.begin(), raw.end());
  const float cellHeight = source.settings.cellHeight;
  for (const auto& [column, y] : raw) {
    // The comparison is with the last kept height, which rises with each merge, so close samples
    // chain: with a cell height of 0.2, heights 0, 0.15 and 0.3 become one sample at 0.3.
    if (!grid.samples.empty() && grid.samples.back().column == column &&
        y - grid.samples.back().y <= cellHeight) {
      grid.samples.back().y = y;
      continue;
    }
    grid.samples.push_back({.column = column, .y = y});
  }
  // Counts go one slot late so that the running sum turns them into starts: columns holding 2, 0
  // and 1 samples give 0, 2, 2, 3.
  grid.columnStart.assign(static_cast<size_t>(grid.width) * grid.depth + 1, 0);
  for (const Sample& s : grid.samples)
    ++grid.columnStart[static_cast<size_t>(s.column) + 1];
  for (size_t i = 1; i < grid.columnStart.size(); ++i)
    grid.columnStart[i] += grid.columnStart[i - 1];
  // Looking at the next sample up is enough because heights ascend within a column. The upper
  // floor blocks even if it is not walkable itself, and a column's topmost sample has nothing to
  // fail against.
  for (size_t i = 0; i + 1 < grid.samples.size(); ++i) {
    Sample& s = grid.samples[i];
    const Sample& above = grid.samples[i + 1];
    if (above.column == s.column && above.y - s.y < source.settings.agentHeight) {
      s.walkable = false;
    }
  }
}

// Removes what a blocking box stands on: samples under its footprint from a little below its
// bottom up to its top.
void MarkObstacles(const NavMeshSource& source, Grid& grid) {
  // Reaches two cell heights under the box, so a floor slightly below its bottom is still removed.
  // A box 2 high centred at y 1, with a cell height of 0.2, clears samples from -0.4 to 2, both
  // ends included.
  const float below = source.settings.cellHeight * 2.0f;
  for (const NavMeshObstacleBox& box : source.Obstacles()) {
    const float yaw = box.yawDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    const float hx = box.size.x * 0.5f;
    const float hz = box.size.z * 0.5f;
    // The footprint's bounding square, generous for any turn.
    const float reach = std::sqrt(hx * hx + hz * hz);
    // The cast cuts toward zero, so one extra cell on both sides keeps the range wide enough; the
    // exact footprint test below discards the surplus.
    const int x0 =
        std::max(0, static_cast<int>((box.center.x - reach - grid.originX) / grid.cellSize) - 1);
    const int x1 =
        std::min(grid.width - 1,
                 static_cast<int>((box.center.x + reach - grid.originX) / grid.cellSize) + 1);
    const int z0 =
        std::max(0, static_cast<int>((box.center.z - reach - grid.originZ) / grid.cellSize) - 1);
    const int z1 =
        std::min(grid.depth - 1,
                 static_cast<int>((box.center.z + reach - grid.originZ) / grid.cellSize) + 1);
    const float bottom = box.center.y - box.size.y * 0.5f - below;
    const float top = box.center.y + box.size.y * 0.5f;
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p = grid.CellCentre(x, z);
        const float dx = p.x - box.center.x;
        const float dz = p.y - box.center.z;
        // Into the box's frame: the inverse of its turn (positive yaw turns +Z toward +X).
        const float lx = dx * c - dz * s;
        const float lz = dx * s + dz * c;
        if (std::abs(lx) > hx || std::abs(lz) > hz) continue;
        const int column = z * grid.width + x;
        for (int i = grid.columnStart[static_cast<size_t>(column)];
             i < grid.columnStart[static_cast<size_t>(column) + 1]; ++i) {
          Sample& sample = grid.samples[static_cast<size_t>(i)];
          if (sample.y >= bottom && sample.y <= top) sample.walkable = false;
        }
      }
    }
  }
}

// Links each walkable sample to the walkable sample of each neighbouring column within the
// climb (the nearest in height).
void Connect(const NavMeshSource& source, Grid& grid) {
  // Walkable samples of one column are at least agentHeight apart. If that is more than twice the
  // climb, a neighbouring column offers at most one candidate and links run both ways; otherwise a
  // sample may link to one that prefers another floor.
  const float climb = source.settings.agentMaxClimb;
  for (Sample& s : grid.samples) {
    // Old links must go first, since Erode calls this again after taking samples away.
    s.next = {-1, -1, -1, -1};
    if (!s.walkable) continue;
    const int x = s.column % grid.width;
    const int z = s.column / grid.width;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kDx[static_cast<size_t>(d)];
      const int nz = z + kDz[static_cast<size_t>(d)];
      if (nx < 0 || nz < 0 || nx >= grid.width || nz >= grid.depth) continue;
      const size_t column = static_cast<size_t>(nz) * grid.width + nx;
      // Starting at the climb makes it the upper limit, and a step of exactly that height still
      // links. On a tie the higher sample wins, as it comes later in the column.
      float best = climb;
      for (int i = grid.columnStart[column]; i < grid.columnStart[column + 1]; ++i) {
        const Sample& n = grid.samples[static_cast<size_t>(i)];
        const float dy = std::abs(n.y - s.y);
        if (n.walkable && dy <= best) {
          best = dy;
          s.next[static_cast<size_t>(d)] = i;
        }
      }
    }
  }
}

// Pulls the walkable edge in by `cells`: samples nearer than that to an edge sample (one that
// misses a neighbour) stop being walkable. Distances run over the samples' links, diagonals
// through two links, so they follow the floor's shape across heights.
void Erode(const NavMeshSource& source, Grid& grid, int cells) {
  if (cells <= 0) return;
  const size_t count = grid.samples.size();
  // Distances in cells; samples that the search does not reach keep the maximum and so stay
  // walkable.
  std::vector<float> distance(count, std::numeric_limits<float>::max());
  using Entry = std::pair<float, int>;
  // std::greater puts the smallest distance on top, which lets the search settle samples from the
  // edge inwards.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (size_t i = 0; i < count; ++i) {
    const Sample& s = grid.samples[i];
    if (!s.walkable) continue;
    // Cells on the grid's border lack a neighbour too, so they count as edge.
    if (std::find(s.next.begin(), s.next.end(), -1) != s.next.end()) {
      distance[i] = 0.0f;
      open.emplace(0.0f, static_cast<int>(i));
    }
  }
  constexpr float kDiagonal = std::numbers::sqrt2_v<float>;
  const float limit = static_cast<float>(cells);
  while (!open.empty()) {
    // Plain copies: the lambda below captures them (clang before 16 cannot capture bindings).
    const float d = open.top().first;
    const int i = open.top().second;
    open.pop();
    // A sample is queued again whenever its distance improves, so older entries are skipped here.
    // At the limit the search stops spreading, since anything further in stays walkable anyway.
    if (d > distance[static_cast<size_t>(i)] || d >= limit) continue;
    const Sample& s = grid.samples[static_cast<size_t>(i)];
    const auto relax = [&](int j, float step) {
      if (j < 0 || d + step >= distance[static_cast<size_t>(j)]) return;
      distance[static_cast<size_t>(j)] = d + step;
      open.emplace(d + step, j);
    };
    // One straight step, then a quarter turn: -x with +z, +z with +x, +x with -z, -z with -x. The
    // four turns cover the four diagonals once each.
    for (size_t k = 0; k < 4; ++k) {
      const int j = s.next[k];
      relax(j, 1.0f);
      if (j < 0) continue;
      relax(grid.samples[static_cast<size_t>(j)].next[(k + 1) % 4], kDiagonal);
    }
  }
  // With 2 cells, a straight edge loses the samples at distance 0 and 1, and the one at 2 stays; a
  // diagonal neighbour of an edge sample, at about 1.41, goes too.
  for (size_t i = 0; i < count; ++i) {
    // Compared with a little slack so a sample exactly `cells` away on a diagonal stays.
    if (distance[i] < limit - 1e-3f) grid.samples[i].walkable = false;
  }
  // Links still point at the samples just removed, and the steps that follow read them.
  Connect(source, grid);
}

// Drops connected islands smaller than `minCells`.
void DropSmallIslands(Grid& grid, int minCells) {
  const size_t count = grid.samples.size();
  std::vector<int> island(count, -1);
  std::vector<int> members;
  int islands = 0;
  for (size_t start = 0; start < count; ++start) {
    if (!grid.samples[start].walkable || island[start] >= 0) continue;
    members.clear();
    members.push_back(static_cast<int>(start));
    island[start] = islands;
    // The list doubles as the queue of a flood fill: it grows while being walked, so it is indexed
    // rather than iterated.
    for (size_t k = 0; k < members.size(); ++k) {
      for (const int j : grid.samples[static_cast<size_t>(members[k])].next) {
        if (j >= 0 && island[static_cast<size_t>(j)] < 0) {
          island[static_cast<size_t>(j)] = islands;
          members.push_back(j);
        }
      }
    }
    ++islands;
    // Links of dropped samples are left in place. Merging tests walkable before taking a sample,
    // so they never enter a rectangle.
    if (static_cast<int>(members.size()) < minCells) {
      for (const int j : members)
        grid.samples[static_cast<size_t>(j)].walkable = false;
    }
  }
}

// Greedy rectangles: from each free sample in scan order, as far along +x as the row runs, then
// as many rows along +z as run the same width, each connected to the row before.
std::vector<GridNavData::Rect> MergeRectangles(Grid& grid, int maxCells) {
  std::vector<GridNavData::Rect> rects;
  // Accepts -1, so a missing link can be passed straight in.
  const auto isFree = [&](int i) {
    return i >= 0 && grid.samples[static_cast<size_t>(i)].walkable &&
           grid.samples[static_cast<size_t>(i)].rect < 0;
  };
  std::vector<int> row;
  std::vector<int> nextRow;
  std::vector<int> members;
  // For a 3 by 3 floor lacking its last corner cell, the first rectangle takes two full rows of 3,
  // and the 2 cells left in the third row become a second one.
  for (size_t start = 0; start < grid.samples.size(); ++start) {
    if (!isFree(static_cast<int>(start))) continue;
    row.assign(1, static_cast<int>(start));
    while (static_cast<int>(row.size()) < maxCells) {
      const int n = grid.samples[static_cast<size_t>(row.back())].next[kPlusX];
      if (!isFree(n)) break;
      row.push_back(n);
    }
    members = row;
    int rows = 1;
    while (rows < maxCells) {
      nextRow.clear();
      for (size_t k = 0; k < row.size(); ++k) {
        const int up = grid.samples[static_cast<size_t>(row[k])].next[kPlusZ];
        // The sample above must also be the +x neighbour of the one added before it; otherwise the
        // new row could jump between floors. The k > 0 test keeps back() off an empty row.
        if (!isFree(up) ||
            (k > 0 && grid.samples[static_cast<size_t>(nextRow.back())].next[kPlusX] != up)) {
          break;
        }
        nextRow.push_back(up);
      }
      // A row that is cut short is given up whole; its samples are not marked yet, so a later
      // rectangle can take them.
      if (nextRow.size() != row.size()) break;
      members.insert(members.end(), nextRow.begin(), nextRow.end());
      row.swap(nextRow);
      ++rows;
    }
    const int id = static_cast<int>(rects.size());
    GridNavData::Rect rect;
    const int column = grid.samples[start].column;
    rect.x0 = column % grid.width;
    rect.z0 = column / grid.width;
    // x1 and z1 are exclusive, and the world bounds follow cell edges rather than centres: cells 2
    // to 5 of size 0.5 from origin 0 span 1.0 to 2.5.
    rect.x1 = rect.x0 + static_cast<int>(row.size());
    rect.z1 = rect.z0 + rows;
    rect.minX = grid.originX + static_cast<float>(rect.x0) * grid.cellSize;
    rect.maxX = grid.originX + static_cast<float>(rect.x1) * grid.cellSize;
    rect.minZ = grid.originZ + static_cast<float>(rect.z0) * grid.cellSize;
    rect.maxZ = grid.originZ + static_cast<float>(rect.z1) * grid.cellSize;
    rect.minY = std::numeric_limits<float>::max();
    rect.maxY = std::numeric_limits<float>::lowest();
    for (const int i : members) {
      Sample& s = grid.samples[static_cast<size_t>(i)];
      s.rect = id;
      rect.minY = std::min(rect.minY, s.y);
      rect.maxY = std::max(rect.maxY, s.y);
    }
    rects.push_back(std::move(rect));
  }
  return rects;
}

// The sample of rectangle `rect` in column (x, z); -1 when none.
int SampleOf(const Grid& grid, int x, int z, int rect) {
  // A rectangle holds one sample per column, so the first match is the only one.
  const size_t column = static_cast<size_t>(z) * grid.width + x;
  for (int i = grid.columnStart[column]; i < grid.columnStart[column + 1]; ++i) {
    if (grid.samples[static_cast<size_t>(i)].rect == rect) return i;
  }
  return -1;
}

// Portals along each side of each rectangle: runs of side cells whose neighbour across belongs
// to the same other rectangle.
void LinkRectangles(const Grid& grid, std::vector<GridNavData::Rect>& rects) {
  for (int r = 0; r < static_cast<int>(rects.size()); ++r) {
    GridNavData::Rect& rect = rects[static_cast<size_t>(r)];
    for (int d = 0; d < 4; ++d) {
      const bool alongZ = kDx[static_cast<size_t>(d)] != 0;
      const int first = alongZ ? rect.z0 : rect.x0;
      const int last = alongZ ? rect.z1 : rect.x1;
      // The row of cells just inside the side, hence the -1 on the exclusive ends.
      const int fixed = d == 0 ? rect.x0 : d == 2 ? rect.x1 - 1 : d == 1 ? rect.z1 - 1 : rect.z0;
      // The side's coordinate across: the rectangle's edge in world units.
      const float edge = d == 0 ? rect.minX : d == 2 ? rect.maxX : d == 1 ? rect.maxZ : rect.minZ;
      const float origin = alongZ ? grid.originZ : grid.originX;
      int runTo = -1;
      int runStart = first;
      float startY = 0.0f;
      float lastY = 0.0f;
      // Ends the open run before cell `end`, and does nothing when none is open. On all four
      // sides, a is the end with the lower coordinate and b the higher.
      const auto close = [&](int end) {
        if (runTo < 0) return;
        const float lo = origin + static_cast<float>(runStart) * grid.cellSize;
        const float hi = origin + static_cast<float>(end) * grid.cellSize;
        GridNavData::Link link;
        link.to = runTo;
        link.a = alongZ ? glm::vec3(edge, startY, lo) : glm::vec3(lo, startY, edge);
        link.b = alongZ ? glm::vec3(edge, lastY, hi) : glm::vec3(hi, lastY, edge);
        rect.links.push_back(link);
        runTo = -1;
      };
      // Side cells facing rectangles 4, 4, 7 and nothing give a portal to 4 two cells long and one
      // to 7 one cell long. If the same neighbour returns after a gap, it gets a second portal.
      for (int k = first; k < last; ++k) {
        const int x = alongZ ? fixed : k;
        const int z = alongZ ? k : fixed;
        const int i = SampleOf(grid, x, z, r);
        const int j =
            i < 0 ? -1 : grid.samples[static_cast<size_t>(i)].next[static_cast<size_t>(d)];
        const int to = j < 0 ? -1 : grid.samples[static_cast<size_t>(j)].rect;
        // Halfway between the floors on both sides, so the portal's height suits a step up or
        // down.
        const float y = to < 0 ? 0.0f
                               : 0.5f * (grid.samples[static_cast<size_t>(i)].y +
                                         grid.samples[static_cast<size_t>(j)].y);
        if (to != runTo) {
          close(k);
          if (to >= 0) {
            runTo = to;
            runStart = k;
            startY = y;
          }
        }
        // Set after close, so that a finished run ends at the height of its own last cell and not
        // of the cell that broke it.
        lastY = y;
      }
      close(last);
    }
  }
}

}  // namespace

Result<GridNavData> GridNavBuilder::Build(const NavMeshSource& source) {
  const NavMeshBuildSettings& s = source.settings;
  float minX = std::numeric_limits<float>::max();
  float minZ = minX;
  float maxX = std::numeric_limits<float>::lowest();
  float maxZ = maxX;
  for (const glm::vec3& v : source.Vertices()) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minZ = std::min(minZ, v.z);
    maxZ = std::max(maxZ, v.z);
  }
  Grid grid;
  grid.originX = minX;
  grid.originZ = minZ;
  grid.cellSize = s.cellSize;
  // Kept as doubles until the size check has passed: a huge extent would not fit an int, and the
  // limit also keeps z * width + x within one.
  const double width = std::ceil((static_cast<double>(maxX) - minX) / s.cellSize);
  const double depth = std::ceil((static_cast<double>(maxZ) - minZ) / s.cellSize);
  if (width * depth > static_cast<double>(kMaxCells)) {
    return Error{fmt::format(
        "navmesh build: a grid of {} by {} cells is out of range; raise settings.cellSize", width,
        depth)};
  }
  // A source with no extent along an axis still gets one cell there.
  grid.width = std::max(1, static_cast<int>(width));
  grid.depth = std::max(1, static_cast<int>(depth));

  std::vector<std::pair<int, float>> raw;
  Rasterise(source, grid, raw);
  MakeSamples(source, raw, grid);
  MarkObstacles(source, grid);
  Connect(source, grid);
  // Rounded up, so the margin is not less than the radius in cells: radius 0.5 with cells of 0.3
  // gives 2.
  Erode(source, grid, static_cast<int>(std::ceil(s.agentRadius / s.cellSize)));
  DropSmallIslands(grid, s.minRegionArea);
  // Zero or less means no limit. Otherwise the length is rounded down to whole cells, but to at
  // least one: 1.0 with cells of 0.4 gives 2.
  const int maxCells = s.edgeMaxLength > 0.0f
                           ? std::max(1, static_cast<int>(s.edgeMaxLength / s.cellSize))
                           : std::numeric_limits<int>::max();
  std::vector<GridNavData::Rect> rects = MergeRectangles(grid, maxCells);
  // Also catches a source that produced no samples at all.
  if (rects.empty()) {
    return Error{
        "navmesh build: nothing is walkable (floors too small for the agent radius, "
        "too steep, or covered by blocking boxes)"};
  }
  LinkRectangles(grid, rects);

  GridNavData data;
  data.originX = grid.originX;
  data.originZ = grid.originZ;
  data.cellSize = grid.cellSize;
  data.width = grid.width;
  data.depth = grid.depth;
  // Column starts are counted afresh because skipped samples shift the positions. The spans keep
  // the samples' order, so they stay sorted by column and height.
  data.columnStart.assign(grid.columnStart.size(), 0);
  for (const Sample& sample : grid.samples) {
    if (sample.rect < 0) continue;
    data.spans.push_back({sample.y, sample.rect});
    ++data.columnStart[static_cast<size_t>(sample.column) + 1];
  }
  for (size_t i = 1; i < data.columnStart.size(); ++i)
    data.columnStart[i] += data.columnStart[i - 1];
  data.rects = std::move(rects);
  return data;
}

}  // namespace qr

/*
 * Collects triangles and settings for a mesh build and checks them. The adding methods append to
 * one shared vertex list and index list and do not judge the values they are given. Faults surface
 * when Validate runs, which NavMeshBuilder::BuildTile does before it reads anything else.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include <fmt/format.h>

namespace qr {
namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMeshSource::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), {a, b, c});
  _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

// Fewer than three corners add nothing and raise no error. Five corners give the triangles (0, 1,
// 2), (0, 2, 3) and (0, 3, 4), each offset by the vertices already stored.
void NavMeshSource::AddPolygon(std::span<const glm::vec3> corners) {
  if (corners.size() < 3) return;
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), corners.begin(), corners.end());
  for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
    _indices.insert(_indices.end(), {base, base + i, base + i + 1});
  }
}

// With min below max, this corner order makes both triangles face up (+Y).
void NavMeshSource::AddFloorRectangle(float minX, float minZ, float maxX, float maxZ, float y) {
  const glm::vec3 corners[] = {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}};
  AddPolygon(corners);
}

// Replaces the triangles gathered so far, while obstacles and settings stay. Later Add calls
// append after the new vertices.
void NavMeshSource::SetGeometry(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  _vertices = std::move(vertices);
  _indices = std::move(indices);
}

// Stops at the first fault. The index checks come first, so a source that passes has at least one
// triangle and therefore vertices.
Status NavMeshSource::Validate() const {
  if (_indices.empty()) return Error{"navmesh source: no walkable triangle"};
  if (_indices.size() % 3 != 0) {
    return Error{
        fmt::format("navmesh source: indices: {} entries, not a multiple of 3", _indices.size())};
  }
  for (size_t i = 0; i < _indices.size(); ++i) {
    if (_indices[i] < 0 || static_cast<size_t>(_indices[i]) >= _vertices.size()) {
      return Error{fmt::format("navmesh source: indices[{}]: {} is outside the {} vertices", i,
                               _indices[i], _vertices.size())};
    }
  }
  for (size_t i = 0; i < _vertices.size(); ++i) {
    if (!Finite(_vertices[i])) {
      return Error{fmt::format("navmesh source: vertices[{}]: not a finite point", i)};
    }
  }
  for (size_t i = 0; i < _obstacles.size(); ++i) {
    const NavMeshObstacleBox& box = _obstacles[i];
    if (!Finite(box.center) || !Finite(box.size) || !std::isfinite(box.yawDegrees) ||
        box.size.x < 0 || box.size.y < 0 || box.size.z < 0) {
      return Error{
          fmt::format("navmesh source: obstacles[{}]: centre, size or yaw is not a "
                      "finite non-negative value",
                      i)};
    }
  }
  // Minimums are inclusive. The cell sizes must stay above zero because the builder divides by
  // them.
  const NavMeshBuildSettings& s = settings;
  const struct {
    const char* name;
    float value;
    float min;
  } checks[] = {
      {"agentRadius", s.agentRadius, 0.0f},
      {"agentHeight", s.agentHeight, 1e-3f},
      {"agentMaxClimb", s.agentMaxClimb, 0.0f},
      {"agentMaxSlope", s.agentMaxSlope, 0.0f},
      {"cellSize", s.cellSize, 1e-3f},
      {"cellHeight", s.cellHeight, 1e-3f},
      {"edgeMaxError", s.edgeMaxError, 0.0f},
      {"edgeMaxLength", s.edgeMaxLength, 0.0f},
      {"detailSampleDistance", s.detailSampleDistance, 0.0f},
      {"detailSampleMaxError", s.detailSampleMaxError, 0.0f},
  };
  for (const auto& check : checks) {
    // The finite test is needed on its own: a NaN compares false with the minimum and would slip
    // through.
    if (!std::isfinite(check.value) || check.value < check.min) {
      return Error{fmt::format("navmesh source: settings.{}: {} is below {}", check.name,
                               check.value, check.min)};
    }
  }
  // The table holds lower bounds, so the one upper bound is tested here; 90 degrees would let
  // vertical walls count as floor.
  if (s.agentMaxSlope >= 90.0f) {
    return Error{
        fmt::format("navmesh source: settings.agentMaxSlope: {} is not below 90", s.agentMaxSlope)};
  }
  if (s.minRegionArea < 0 || s.mergeRegionArea < 0) {
    return Error{"navmesh source: settings.minRegionArea or mergeRegionArea is negative"};
  }
  return Done{};
}

}  // namespace qr

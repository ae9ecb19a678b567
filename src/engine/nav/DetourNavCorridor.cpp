/*
 * Follows a route for one agent by keeping its position, target and remaining polygons in a
 * dtPathCorridor. Reset places the agent, SetCorridor gives it a path, and then MovePosition and
 * FindCorners alternate as it walks. Both take the backend on each call and do nothing useful
 * unless it is a built Detour one.
 */
#include "engine/nav/DetourNavCorridor.h"

#include <algorithm>
#include <array>

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include "engine/nav/DetourNavBackend.h"

namespace qr {
namespace {

constexpr int kMaxCorridorPolygons = 512;
constexpr int kMaxDetourCorners = 32;

}  // namespace

// init allocates the path buffer, which the other calls rely on.
DetourNavCorridor::DetourNavCorridor() : _corridor(std::make_unique<dtPathCorridor>()) {
  _corridor->init(kMaxCorridorPolygons);
}

DetourNavCorridor::~DetourNavCorridor() = default;

// Leaves a path of one polygon, with the target on the position itself.
void DetourNavCorridor::Reset(uint64_t polygon, const glm::vec3& position) {
  _corridor->reset(static_cast<dtPolyRef>(polygon), &position.x);
}

// Replaces the path and target but not the position, which should already lie in the first
// polygon.
void DetourNavCorridor::SetCorridor(const glm::vec3& target, std::span<const uint64_t> polygons) {
  // Converts the ids to Detour's reference type, which may be narrower than 64 bits.
  std::vector<dtPolyRef> refs(polygons.begin(), polygons.end());
  const int count = std::min<int>(static_cast<int>(refs.size()), kMaxCorridorPolygons);
  _corridor->setCorridor(&target.x, refs.data(), count);
}

void DetourNavCorridor::MovePosition(const NavBackend& mesh, const glm::vec3& wanted) {
  // This check is what makes the static_cast below valid.
  if (mesh.Kind() != Kind()) return;
  const auto& detour = static_cast<const DetourNavBackend&>(mesh);
  if (!detour.Query()) return;
  // Slides along the mesh towards `wanted` and updates the front of the path, so Position may end
  // up short of `wanted` at a wall.
  _corridor->movePosition(&wanted.x, detour.Query(), &detour.Filter());
}

int DetourNavCorridor::FindCorners(const NavBackend& mesh, std::span<glm::vec3> corners,
                                   bool& reachesEnd) {
  reachesEnd = false;
  if (mesh.Kind() != Kind()) return 0;
  const auto& detour = static_cast<const DetourNavBackend&>(mesh);
  if (!detour.Query()) return 0;
  std::array<float, kMaxDetourCorners * 3> verts;
  std::array<unsigned char, kMaxDetourCorners> flags;
  std::array<dtPolyRef, kMaxDetourCorners> polygons;
  // Bounded by both buffers: a span of 4 asks for 4 corners, a span of 40 for 32.
  const int most = std::min<int>(static_cast<int>(corners.size()), kMaxDetourCorners);
  const int count = _corridor->findCorners(verts.data(), flags.data(), polygons.data(), most,
                                           detour.Query(), &detour.Filter());
  for (int i = 0; i < count; ++i)
    corners[static_cast<size_t>(i)] = DetourNavBackend::ToVec(&verts[static_cast<size_t>(i) * 3]);
  // Detour drops corners the agent already stands on, so none left counts as arrival. Testing for
  // 0 first also avoids reading flags[-1]. The early returns give 0 with `reachesEnd` false, which
  // tells them apart.
  reachesEnd = count == 0 || (flags[static_cast<size_t>(count) - 1] & DT_STRAIGHTPATH_END) != 0;
  return count;
}

glm::vec3 DetourNavCorridor::Position() const {
  return DetourNavBackend::ToVec(_corridor->getPos());
}

glm::vec3 DetourNavCorridor::Target() const {
  return DetourNavBackend::ToVec(_corridor->getTarget());
}

// Gives 0 while the path is empty.
uint64_t DetourNavCorridor::FirstPolygon() const {
  return _corridor->getFirstPoly();
}

// A widened copy, so it stays valid when later moves change the path.
std::vector<uint64_t> DetourNavCorridor::Polygons() const {
  return {_corridor->getPath(), _corridor->getPath() + _corridor->getPathCount()};
}

}  // namespace qr

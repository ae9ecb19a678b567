/*
 * Stores an agent's route as plain values, two points and a list of polygon references, while the
 * calls that need geometry are handed the backend each time.
 */
#pragma once

#include "engine/nav/NavCorridor.h"

namespace qr {

// A corridor on GridNavBackend: the agent's position, its target and the rectangles between.
class GridNavCorridor : public NavCorridor {
 public:
  [[nodiscard]] NavBackendKind Kind() const override { return NavBackendKind::Own; }
  void Reset(uint64_t polygon, const glm::vec3& position) override;
  void SetCorridor(const glm::vec3& target, std::span<const uint64_t> polygons) override;
  void MovePosition(const NavBackend& mesh, const glm::vec3& wanted) override;
  int FindCorners(const NavBackend& mesh, std::span<glm::vec3> corners, bool& reachesEnd) override;
  [[nodiscard]] glm::vec3 Position() const override { return _position; }
  [[nodiscard]] glm::vec3 Target() const override { return _target; }
  // An empty path answers 0, the reference that means no polygon.
  [[nodiscard]] uint64_t FirstPolygon() const override { return _path.empty() ? 0 : _path[0]; }
  [[nodiscard]] std::vector<uint64_t> Polygons() const override { return _path; }

 private:
  glm::vec3 _position{0.0f};
  glm::vec3 _target{0.0f};
  // The front entry is taken as the polygon the agent stands on.
  std::vector<uint64_t> _path;
};

}  // namespace qr

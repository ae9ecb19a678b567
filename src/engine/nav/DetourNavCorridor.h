/*
 * Adapts dtPathCorridor to the NavCorridor interface, with polygon ids widened to 64 bits at the
 * boundary. Detour's headers stay out of this one, because the corridor is held by pointer to a
 * forward-declared class.
 */
#pragma once

#include <memory>

#include "engine/nav/NavCorridor.h"

class dtPathCorridor;

namespace qr {

// A corridor on DetourNavBackend: Detour's own dtPathCorridor.
class DetourNavCorridor : public NavCorridor {
 public:
  DetourNavCorridor();
  // Must be defined in the source file: unique_ptr can't delete an incomplete type.
  ~DetourNavCorridor() override;

  [[nodiscard]] NavBackendKind Kind() const override { return NavBackendKind::Detour; }
  void Reset(uint64_t polygon, const glm::vec3& position) override;
  void SetCorridor(const glm::vec3& target, std::span<const uint64_t> polygons) override;
  void MovePosition(const NavBackend& mesh, const glm::vec3& wanted) override;
  int FindCorners(const NavBackend& mesh, std::span<glm::vec3> corners, bool& reachesEnd) override;
  [[nodiscard]] glm::vec3 Position() const override;
  [[nodiscard]] glm::vec3 Target() const override;
  [[nodiscard]] uint64_t FirstPolygon() const override;
  [[nodiscard]] std::vector<uint64_t> Polygons() const override;

 private:
  std::unique_ptr<dtPathCorridor> _corridor;
};

}  // namespace qr

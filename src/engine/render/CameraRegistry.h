#pragma once

#include <vector>

#include "engine/core/EngineService.h"

namespace qr {

class Camera;

// The engine's enabled cameras, in the order they were enabled, so finding the main camera does
// not walk every object of the scenes (it is asked for many times a frame: name labels, coins
// flying from the scene, taps on the doors). Cameras add themselves when enabled and leave when
// disabled or destroyed.
class CameraRegistry : public EngineService {
 public:
  void Add(Camera& camera);
  void Remove(const Camera& camera);
  [[nodiscard]] const std::vector<Camera*>& Cameras() const { return _cameras; }

 private:
  std::vector<Camera*> _cameras;
};

}  // namespace qr

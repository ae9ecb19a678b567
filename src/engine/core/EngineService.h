#pragma once

namespace qr {

// Base of the runtime services an engine owns (physics world, navigation, audio, input, ...).
// Services are destroyed after every scene object, so components may use them in OnDestroy.
class EngineService {
 public:
  EngineService() = default;
  EngineService(const EngineService&) = delete;
  EngineService& operator=(const EngineService&) = delete;
  virtual ~EngineService() = default;
};

}  // namespace qr

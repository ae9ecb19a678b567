#pragma once

#include "engine/core/EngineService.h"

namespace qr {

// The size of what the game draws into, in pixels: the window's drawable area, or a virtual
// portrait screen in headless runs. The interface scales from its reference resolution to this.
class Screen : public EngineService {
 public:
  Screen(int width = 720, int height = 1280) : _width(width), _height(height) {}

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] float Aspect() const {
    return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f;
  }
  void SetSize(int width, int height) {
    _width = width;
    _height = height;
  }

 private:
  int _width;
  int _height;
};

}  // namespace qr

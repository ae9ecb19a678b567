#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

namespace qr {

class Engine;
class RenderTarget;
class Window;

// A hidden window's GL context, a renderer and an offscreen target of a fixed size: what a
// screenshot and the screenshot tools draw the engine's frames into. Opening it also gives the
// engine what a window's frames need: the screen at the target's size, the interface overlay
// and the pointer input.
class OffscreenView {
 public:
  // The error names what could not be made (the window, the renderer or the target).
  [[nodiscard]] static Result<std::unique_ptr<OffscreenView>> Open(Engine& engine, int width,
                                                                   int height);
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;
  ~OffscreenView();

  // Draws the engine's current frame into the target.
  void Render(Engine& engine);
  // The target's pixels, RGBA rows from the top.
  [[nodiscard]] std::vector<uint8_t> ReadPixels() const;

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] const Renderer& GetRenderer() const { return _renderer; }

 private:
  OffscreenView(int width, int height) : _width(width), _height(height) {}

  int _width;
  int _height;
  std::unique_ptr<Window> _window;
  Renderer _renderer;
  std::unique_ptr<RenderTarget> _target;
};

}  // namespace qr

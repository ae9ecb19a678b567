#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Result.h"

namespace qr {

struct WindowSettings {
  std::string title = "Quiz Race";
  // In screen points; the drawable may have more pixels on high-density displays.
  int width = 450;
  int height = 800;
  bool resizable = true;
  // Hidden windows still have a GL context (offscreen rendering into a RenderTarget).
  bool hidden = false;
  bool vsync = true;
};

// An SDL2 window with an OpenGL 3.3 core context, current on the calling thread while the window
// lives. Owns SDL's video subsystem: headless runs never create one, so they never touch SDL.
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Without a display (no DISPLAY, no WAYLAND_DISPLAY) and no SDL_VIDEODRIVER given, picks SDL's
  // offscreen driver (EGL), so a GL context exists on machines without any screen.
  static void ChooseVideoDriver();
  [[nodiscard]] static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings);

  // Pixels of the GL drawable (what the renderer draws into).
  [[nodiscard]] int DrawableWidth() const;
  [[nodiscard]] int DrawableHeight() const;
  [[nodiscard]] SDL_Window* Handle() const { return _window; }
  [[nodiscard]] const char* VideoDriver() const;

  void Swap();

 private:
  Window() = default;

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
};

}  // namespace qr

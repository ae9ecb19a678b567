#include "engine/platform/window/Window.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include "engine/platform/Log.h"

namespace qr {

namespace {

// Keeps the GL driver's libraries loaded until the process ends. Mesa unloads them with the
// context and still holds some memory at exit; once unloaded, a sanitizer build reports that
// memory as leaked from an unknown place, indistinguishable from a leak of ours.
void PinGlDriverLibraries() {
#ifndef __EMSCRIPTEN__  // a browser's GL is no library of the process
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // Every library loaded so far, not only the driver's own: the driver pulls in others
        // (its compiler, the DRM and X helpers) that it unloads again with the context.
        const char* name = info->dlpi_name;
        if (name && *name) static_cast<std::vector<std::string>*>(data)->push_back(name);
        return 0;
      },
      &names);
  for (const std::string& name : names) {
    (void)dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
#endif
}

}  // namespace

void Window::ChooseVideoDriver() {
#ifndef __EMSCRIPTEN__  // a page always has its canvas
  const bool driverGiven = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const bool display =
      std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (!driverGiven && !display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#endif
}

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings) {
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return Error{std::string("window: cannot start SDL video: ") + SDL_GetError()};
  }
#ifdef __EMSCRIPTEN__
  // WebGL2: the browser's OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> window(new Window());
  window->_window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, flags);
  if (!window->_window) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return Error{"window: cannot create a " + std::to_string(settings.width) + "x" +
                 std::to_string(settings.height) + " window: " + reason};
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    return Error{std::string("window: cannot create an OpenGL 3.3 core context: ") +
                 SDL_GetError()};
  }
  SDL_GL_MakeCurrent(window->_window, window->_context);
  PinGlDriverLibraries();
  if (settings.vsync) {
    // Adaptive sync where the driver has it, else plain; drivers without either still run.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) {
    return Error{"window: OpenGL 3.3 is needed, the driver gives " +
                 std::to_string(epoxy_gl_version() / 10) + "." +
                 std::to_string(epoxy_gl_version() % 10)};
  }
#endif
  LogInfo("window: {}x{} points, {}x{} pixels, video driver {}", settings.width, settings.height,
          window->DrawableWidth(), window->DrawableHeight(), window->VideoDriver());
  return window;
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::DrawableWidth() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

const char* Window::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "none";
}

void Window::Swap() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace qr

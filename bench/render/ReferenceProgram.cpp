// The reference scene as a program of its own: plain SDL2 and OpenGL 3.3, nothing of the game.
// What a bare GL program costs on this machine: its start-up (time the whole run of
// `--frames 1`), its frame and its memory.
//   bench_reference_program [--frames N]
// prints: ms_per_frame=... peak_rss_kb=...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include "ReferenceScene.h"

int main(int argc, char** argv) {
  int frames = 240;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(std::atoi(argv[i + 1]), 1);
  }
  // As the game does: SDL's offscreen driver (EGL) where there is no display.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "reference: %s\n", SDL_GetError());
    return 1;
  }
  double ms = 0.0;
  {
    qr::bench::ReferenceScene scene(720, 1280);
    if (!scene.Error().empty()) {
      std::fprintf(stderr, "%s\n", scene.Error().c_str());
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
      scene.DrawFrame(i);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         frames;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("ms_per_frame=%.3f peak_rss_kb=%ld\n", ms, usage.ru_maxrss);
  return 0;
}

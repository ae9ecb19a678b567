#pragma once

#include <string>

namespace qr {
class Window;
}

namespace qr::bench {

// The GL context every render benchmark of a process draws in: one hidden window (SDL's
// offscreen driver where there is no display), made on first use and kept to the end of the
// process, so the reference scene and the game frames share the same GL and threads.
// Null, with `error` set, when no context can be made.
[[nodiscard]] Window* SharedWindow(std::string& error);

// Milliseconds per frame of the reference scene (ReferenceScene) at width x height in the shared
// context, measured once per process; negative when it cannot be drawn.
[[nodiscard]] double ReferenceFrameMs(int width, int height);

}  // namespace qr::bench

#pragma once

#include "app/CommandLineOptions.h"

namespace qr {

// Plays in a portrait window (450x800 points, resizable, vsync, high-DPI aware) with the real
// frame time (at most 0.1 s per frame) unless --frame-time fixes it; --frames ends it after N
// frames. F12 saves a screenshot into the data folder. Returns the process exit code.
[[nodiscard]] int RunWindowed(const CommandLineOptions& options);

// --screenshot FILE: renders --frames frames (default 120) of --scene at 720x1280 with the fixed
// frame time and writes the last one as PNG. Works without a display (SDL's offscreen driver).
[[nodiscard]] int RunScreenshot(const CommandLineOptions& options);

}  // namespace qr

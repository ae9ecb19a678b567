#pragma once

#include "app/CommandLineOptions.h"

namespace qr {

// Runs the game without a window from the loading scene (first launch, main menu, the tutorial
// the first launch starts), at a fixed frame time and as fast as the machine allows, for the
// given number of frames. Returns the process exit code.
[[nodiscard]] int RunHeadless(const CommandLineOptions& options);

}  // namespace qr

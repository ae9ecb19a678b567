#pragma once

#include "app/CommandLineOptions.h"

namespace qr {

// Runs frames without a window at a fixed frame time, as fast as the machine allows. Returns the
// process exit code.
[[nodiscard]] int RunHeadless(const CommandLineOptions& options);

}  // namespace qr

#pragma once

#include "app/CommandLineOptions.h"
#include "engine/core/Result.h"

namespace qr {

class Engine;

// Adds the services every run of the game needs to `engine` (publisher services, ...), set up
// from the command line. The error names the file or option at fault.
[[nodiscard]] Status InstallGameServices(Engine& engine, const CommandLineOptions& options);

}  // namespace qr

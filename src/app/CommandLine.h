#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"

namespace qr {

// The command line of `quizrace`. Run returns the process exit code: 0 done, 1 a failure the
// command reports (content faults), 2 a bad option or value (one line on standard error naming
// it).
class CommandLine {
 public:
  [[nodiscard]] int Run(int argc, char** argv);
};

}  // namespace qr

#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace qr {

// `quizrace content check [DIR]`: validates a content folder (the shipped one when DIR is not
// given; ContentLocation gives the lookup) and prints one line per finding, then a summary line.
// Returns 0 when there is no error (warnings allowed), 1 otherwise.
[[nodiscard]] int RunContentCheck(const std::optional<std::filesystem::path>& dir,
                                  std::ostream& out);

}  // namespace qr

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

// `quizrace content stats [DIR]`: per table, the pictures, stages, rounds, answers per round,
// trivia and revealed rounds; then the distinct picture files. Returns 0, or 1 when the folder
// has no tables.
[[nodiscard]] int RunContentStats(const std::optional<std::filesystem::path>& dir,
                                  std::ostream& out);

}  // namespace qr

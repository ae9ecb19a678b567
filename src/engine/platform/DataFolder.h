#pragma once

#include <filesystem>

namespace qr {

// The private data folder: $XDG_DATA_HOME/quizrace, else ~/.local/share/quizrace, else
// ./quizrace-data when neither variable is set.
[[nodiscard]] std::filesystem::path DefaultDataFolder();

}  // namespace qr

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"

namespace qr {

// Writes RGBA8 pixels (rows from the top) as a PNG, creating the folder if needed; the error
// names the file.
[[nodiscard]] Status WritePng(const std::filesystem::path& file, int width, int height,
                              const std::vector<uint8_t>& rgba);

// A new file name for a screenshot in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", with "-2",
// "-3"... when that exists already.
[[nodiscard]] std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace qr

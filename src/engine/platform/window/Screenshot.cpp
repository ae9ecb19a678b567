#include "engine/platform/window/Screenshot.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <stb/stb_image_write.h>

namespace qr {

Status WritePng(const std::filesystem::path& file, int width, int height,
                const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return Error{file.string() + ": no picture to write (" + std::to_string(width) + "x" +
                 std::to_string(height) + ")"};
  }
  if (file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
      return Error{file.parent_path().string() + ": cannot create folder: " + error.message()};
  }
  // stb's default level 8 made deflate a tenth of a one-frame screenshot run; level 2 writes the
  // same pixels faster, the file hardly larger (the main menu: 262 KB at 8, 266 KB at 2).
  stbi_write_png_compression_level = 2;
  if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    return Error{file.string() + ": cannot write PNG"};
  }
  return Done{};
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  const std::string stem =
      fmt::format("screenshot-{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::filesystem::path path = folder / (stem + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = folder / fmt::format("{}-{}.png", stem, n);
  }
  return path;
}

}  // namespace qr

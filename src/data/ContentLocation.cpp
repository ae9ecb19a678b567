#include "data/ContentLocation.h"

namespace qr {

namespace {

std::filesystem::path BuildPictures() {
  return std::filesystem::path(QR_CONTENT_BUILD_DIR) / "pictures";
}

}  // namespace

ContentLocation ContentLocation::Default() {
  return {std::filesystem::path(QR_CONTENT_SOURCE_DIR) / "tables", BuildPictures()};
}

ContentLocation ContentLocation::FromFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  const std::filesystem::path own = dir / "pictures";
  return {dir / "tables", std::filesystem::is_directory(own, ec) ? own : BuildPictures()};
}

ContentLocation ContentLocation::Resolve(const std::optional<std::filesystem::path>& dir) {
  return dir ? FromFolder(*dir) : Default();
}

}  // namespace qr

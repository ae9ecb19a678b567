/*
 * Builds the three content paths, either from the folders compiled in as QR_CONTENT_SOURCE_DIR and
 * QR_CONTENT_BUILD_DIR or from a given folder that falls back on them for pictures and scenes.
 */
#include "data/ContentLocation.h"

namespace qr {

namespace {

std::filesystem::path BuildPictures() {
  return std::filesystem::path(QR_CONTENT_BUILD_DIR) / "pictures";
}

std::filesystem::path ShippedScenes() {
  return std::filesystem::path(QR_CONTENT_SOURCE_DIR) / "scenes";
}

// DIR/name when that folder exists, else `fallback`.
std::filesystem::path OwnOr(const std::filesystem::path& dir, const char* name,
                            std::filesystem::path fallback) {
  std::error_code ec;
  const std::filesystem::path own = dir / name;
  return std::filesystem::is_directory(own, ec) ? own : std::move(fallback);
}

}  // namespace

ContentLocation ContentLocation::Default() {
  return {std::filesystem::path(QR_CONTENT_SOURCE_DIR) / "tables", BuildPictures(),
          ShippedScenes()};
}

// The tables path has no fallback: it is returned even when the folder does not exist, and
// ContentLoader::Load then reports it as a finding.
ContentLocation ContentLocation::FromFolder(const std::filesystem::path& dir) {
  return {dir / "tables", OwnOr(dir, "pictures", BuildPictures()),
          OwnOr(dir, "scenes", ShippedScenes())};
}

ContentLocation ContentLocation::Resolve(const std::optional<std::filesystem::path>& dir) {
  return dir ? FromFolder(*dir) : Default();
}

}  // namespace qr

#pragma once

#include <filesystem>
#include <optional>

namespace qr {

// Where content is read from: the tables folder (JSON) and the picture folder the tables' picture
// names are relative to. The repository holds the tables; the pictures are rasterised at set-up
// into the build's content folder.
struct ContentLocation {
  std::filesystem::path tablesDir;
  std::filesystem::path picturesDir;

  // The shipped tables (<repo>/content/tables) and the build's pictures
  // (<build>/content/pictures).
  [[nodiscard]] static ContentLocation Default();
  // A content folder: DIR/tables, and DIR/pictures when that folder exists, else the build's
  // pictures.
  [[nodiscard]] static ContentLocation FromFolder(const std::filesystem::path& dir);
  // FromFolder(*dir) when given, else Default().
  [[nodiscard]] static ContentLocation Resolve(const std::optional<std::filesystem::path>& dir);
};

}  // namespace qr

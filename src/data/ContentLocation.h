#pragma once

#include <filesystem>
#include <optional>

namespace qr {

// Where content is read from: the tables folder (JSON), the picture folder the tables' picture
// names are relative to, and the scene settings folder (the main menu and the game scenes). The
// repository holds the tables and scenes; the pictures are rasterised at set-up into the build's
// content folder.
struct ContentLocation {
  std::filesystem::path tablesDir;
  std::filesystem::path picturesDir;
  std::filesystem::path scenesDir;

  // The shipped tables and scenes (<repo>/content/tables, <repo>/content/scenes) and the build's
  // pictures (<build>/content/pictures).
  [[nodiscard]] static ContentLocation Default();
  // A content folder: DIR/tables; DIR/pictures and DIR/scenes when those folders exist, else the
  // build's pictures and the shipped scenes (an author's folder usually holds tables only).
  [[nodiscard]] static ContentLocation FromFolder(const std::filesystem::path& dir);
  // FromFolder(*dir) when given, else Default().
  [[nodiscard]] static ContentLocation Resolve(const std::optional<std::filesystem::path>& dir);
};

}  // namespace qr

#pragma once

#include <filesystem>
#include <string>

namespace qr::test {

// An empty data folder of its own for one run, under the build tree (left for a look after).
inline std::filesystem::path FreshSoakFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(QR_BINARY_DIR) / "tests" / "soak" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace qr::test

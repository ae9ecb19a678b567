/*
 * Picks the data folder from environment variables, treating an empty one like an unset one; it
 * only builds the path and creates nothing.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>

namespace qr {

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "quizrace";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "quizrace";
  }
  return std::filesystem::current_path() / "quizrace-data";
}

}  // namespace qr

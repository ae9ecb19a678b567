/*
 * Keeps a set of names in memory and mirrors it to a JSON file. The constructor fills the set, and
 * each newly marked name then rewrites the whole file from it. A name whose write failed therefore
 * still counts as shown in this run and goes out with the next new one.
 */
#include "data/ShownAchievements.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/SaveFileStore.h"
#include "engine/platform/Log.h"

namespace qr {

ShownAchievements::ShownAchievements(std::filesystem::path dataDir, bool readOnly)
    : _file(std::move(dataDir) / kFileName), _writable(!readOnly) {
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) return;
  std::ifstream in(_file);
  // With exceptions off, text that does not parse gives a discarded value, which is not an array
  // and so ends in the warning below.
  const nlohmann::json names = nlohmann::json::parse(in, nullptr, false);
  if (!names.is_array()) {
    LogWarn("data: {}: empty or not an array of achievement names; reading it as none shown yet",
            _file.string());
    return;
  }
  for (const auto& name : names) {
    if (name.is_string()) _shown.insert(name.get<std::string>());
  }
}

bool ShownAchievements::WasShown(std::string_view name) const {
  return _shown.find(name) != _shown.end();
}

bool ShownAchievements::MarkShown(std::string_view name) {
  if (!_shown.insert(std::string(name)).second) return false;
  Write();
  return true;
}

bool ShownAchievements::Clear() {
  _shown.clear();
  if (!_writable || _file.empty()) return true;
  std::error_code ec;
  std::filesystem::remove(_file, ec);
  if (ec) LogError("data: {}: cannot delete: {}", _file.string(), ec.message());
  return !ec;
}

void ShownAchievements::Write() {
  if (!_writable || _file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(_file.parent_path(), ec);
  const std::string text = nlohmann::json(_shown).dump() + "\n";
  const Status written = SaveFileStore::WriteFileAtomically(
      _file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (written) {
    _lastWriteError.clear();
  } else if (written.GetError().message != _lastWriteError) {
    // Keeping the last message logs a repeated failure once; a success clears it, so the same
    // failure later is logged again.
    _lastWriteError = written.GetError().message;
    LogWarn("data: the shown badges were not saved (tried again at the next): {}", _lastWriteError);
  }
}

}  // namespace qr

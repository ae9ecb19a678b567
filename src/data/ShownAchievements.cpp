#include "data/ShownAchievements.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace qr {

ShownAchievements::ShownAchievements(std::filesystem::path dataDir, bool readOnly)
    : _file(std::move(dataDir) / kFileName), _writable(!readOnly) {
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) return;
  std::ifstream in(_file);
  const nlohmann::json names = nlohmann::json::parse(in, nullptr, false);
  if (!names.is_array()) {
    LogWarn("data: {}: expected an array of achievement names; left as it is", _file.string());
    _writable = false;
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

void ShownAchievements::Clear() {
  _shown.clear();
  if (!_writable || _file.empty()) return;
  std::error_code ec;
  std::filesystem::remove(_file, ec);
}

void ShownAchievements::Write() const {
  if (!_writable || _file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(_file.parent_path(), ec);
  std::ofstream out(_file, std::ios::trunc);
  out << nlohmann::json(_shown).dump() << "\n";
  if (!out) LogError("data: could not write {}", _file.string());
}

}  // namespace qr

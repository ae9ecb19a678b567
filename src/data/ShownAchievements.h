#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace qr {

// The in-game achievements whose badge the player has already been shown, kept in
// "achievements.json" in the data folder beside the save files (their byte layout has no place
// for them): a JSON array of achievement names. Each badge is shown once per profile.
//
// Written as the save files are (a temporary file renamed over the old one), so an interrupted
// or failed write leaves the previous list whole. A file that is empty or does not parse reads
// as "none shown yet" (with a warning naming it) and is rewritten at the next badge.
class ShownAchievements {
 public:
  static constexpr const char* kFileName = "achievements.json";

  ShownAchievements() = default;
  // Reads the file of `dataDir`; no file: none shown yet. `readOnly` never writes.
  ShownAchievements(std::filesystem::path dataDir, bool readOnly);

  [[nodiscard]] bool WasShown(std::string_view name) const;
  // Notes `name` as shown and writes the file; true when it had not been shown before.
  bool MarkShown(std::string_view name);
  // Forgets every shown badge and removes the file (a profile reset); false, with the error
  // logged, when the file stays.
  bool Clear();

 private:
  void Write();

  std::filesystem::path _file;
  std::string _lastWriteError;  // logged once until it changes
  std::set<std::string, std::less<>> _shown;
  bool _writable = false;
};

}  // namespace qr

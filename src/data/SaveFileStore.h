#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "data/SaveData.h"
#include "engine/core/Result.h"

namespace qr {

// The two save files in the private data folder, each one SaveData record.
//
// Writes are atomic: the record goes to a temporary file beside the target, is flushed to the
// disk, and is renamed over the old file, so an interrupted write leaves the previous file whole.
// A file that exists but cannot be read is moved aside (renamed with ".unreadable-<time>") so a
// new file can take its place while the damaged one stays for inspection.
class SaveFileStore {
 public:
  enum class File { Progress, Cosmetics };

  static constexpr std::string_view kProgressFileName = "/VexoPlayerProp.dat";
  static constexpr std::string_view kCosmeticsFileName = "/VexoPlayerCosmeticsProp.dat";

  // A record is about a kilobyte; a file far beyond that is not ours and is not read into memory.
  static constexpr uintmax_t kMaxFileBytes = 1024 * 1024;

  explicit SaveFileStore(std::filesystem::path dataDir);

  // A read-only store reads but never writes, deletes or renames (used to show a profile).
  void SetReadOnly(bool readOnly) { _readOnly = readOnly; }
  [[nodiscard]] bool ReadOnly() const { return _readOnly; }

  [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }
  // The folder path with the file name appended as is.
  [[nodiscard]] std::filesystem::path PathOf(File file) const;
  [[nodiscard]] bool Exists(File file) const;

  // The error names the file and what is wrong with it.
  [[nodiscard]] Result<SaveData> Read(File file) const;
  [[nodiscard]] Status Write(File file, const SaveData& data) const;
  // Removes the file if it exists.
  [[nodiscard]] Status Delete(File file) const;
  // Renames an unreadable file to "<name>.unreadable-<UTC time>" (a counter is added if that
  // name is taken) and returns the new path.
  [[nodiscard]] Result<std::filesystem::path> MoveAside(File file) const;

 private:
  std::filesystem::path _dataDir;
  bool _readOnly = false;
};

}  // namespace qr

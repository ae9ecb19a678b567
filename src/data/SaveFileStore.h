#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "data/SaveData.h"
#include "engine/core/Result.h"

namespace qr {

// The two save files in the private data folder, each one SaveData record.
//
// Writes are atomic: the record goes to a temporary file beside the target, is flushed to the
// disk, and is renamed over the old file, so an interrupted write leaves the previous file whole.
// A file that exists but does not decode is moved aside (renamed with ".unreadable-<time>") so a
// new file can take its place while the damaged one stays for inspection. A file that cannot be
// opened or read at all (permissions, an I/O error) is not damaged: it is left where it is.
class SaveFileStore {
 public:
  enum class File { Progress, Cosmetics };
  // Why a Read failed: the file could not be opened or read (left alone), or its bytes do not
  // decode to a record (damaged, moved aside by the caller).
  enum class ReadFault { None, CannotOpen, Unreadable };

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
  // Something is at the file's path (a file, or anything else, which then fails to read).
  [[nodiscard]] bool Exists(File file) const;

  // The error names the file and what is wrong with it; `fault`, when given, says which kind.
  // Never throws, whatever the file holds (running out of memory included).
  [[nodiscard]] Result<SaveData> Read(File file, ReadFault* fault = nullptr) const;
  [[nodiscard]] Status Write(File file, const SaveData& data) const;
  // Writes both files when both are given, each atomically as Write does, and makes the
  // folder's entries durable once for the two. Each result says how its own file went.
  [[nodiscard]] std::array<Status, 2> WriteBoth(const SaveData* progress,
                                                const SaveData* cosmetics) const;
  // Removes the file if it exists.
  [[nodiscard]] Status Delete(File file) const;
  // Removes the temporary files an interrupted write left in the data folder: exactly
  // "<save file name>.tmp-<pid>" of either save file and of `otherNames`, whose process is not
  // running (a second game on the same folder keeps its own). Returns how many went.
  int RemoveStaleTemporaries(std::initializer_list<std::string_view> otherNames = {}) const;

  // Writes `bytes` to `path` as the save files are written: a temporary file
  // "<path>.tmp-<pid>" beside it, flushed, then renamed over the old file.
  [[nodiscard]] static Status WriteFileAtomically(const std::filesystem::path& path,
                                                  std::span<const uint8_t> bytes);
  // The same for several files of one folder: each is replaced atomically, and the folder is
  // flushed once after the last rename (one flush makes every rename before it durable).
  struct FileBytes {
    std::filesystem::path path;
    std::span<const uint8_t> bytes;
  };
  [[nodiscard]] static std::vector<Status> WriteFilesAtomically(std::span<const FileBytes> files);

  // Renames an unreadable file to "<name>.unreadable-<UTC time>" (a counter is added if that
  // name is taken) and returns the new path.
  [[nodiscard]] Result<std::filesystem::path> MoveAside(File file) const;

 private:
  std::filesystem::path _dataDir;
  bool _readOnly = false;
};

}  // namespace qr

/*
 * Stores the progress and cosmetics saves as two files in the data folder, and reads, deletes or
 * moves them aside. Every write ends in WriteFilesAtomically, which fills a temporary file beside
 * the target, flushes it, renames it over the target and then flushes the folder, so an
 * interrupted write leaves the previous file in place. Temporaries left behind by such a write are
 * cleared by RemoveStaleTemporaries, which relies on the process id in their names. In read-only
 * mode the methods that would change the saves do nothing and still report success.
 */
#include "data/SaveFileStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include "data/SaveDataCodec.h"
#include "engine/platform/PersistentStorage.h"

namespace qr {

namespace {

// Must run before any other call that can change errno, which is why callers take the text before
// closing or removing a file.
std::string ErrnoText() {
  return std::strerror(errno);
}

// Writes all bytes to `fd`, retrying short writes.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename durable: the directory entry itself must reach the disk.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not reported: the file has already been replaced, and only its survival of a
  // power loss is uncertain.
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Puts `bytes` in a temporary file beside `path`, flushed to the disk, and renames it over
// `path`; the rename is durable once the folder is flushed (the caller's part).
Status ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::error_code ec;
  // The temporary sits in the target's folder because rename cannot cross file systems. The
  // process id keeps two processes apart, but not two threads writing the same path, so those
  // writes must not overlap.
  const std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Error{temp.string() + ": cannot create: " + ErrnoText()};
  // The flush has to come before the rename; otherwise a crash could leave the final name on a
  // file whose contents never reached the disk.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const std::string writeError = written ? std::string() : ErrnoText();
  // close stands first in the condition so that the descriptor is released even when the write has
  // failed.
  if (::close(fd) != 0 || !written) {
    std::filesystem::remove(temp, ec);
    return Error{temp.string() + ": write failed: " + (written ? ErrnoText() : writeError)};
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string renameError = ErrnoText();
    std::filesystem::remove(temp, ec);
    return Error{path.string() + ": cannot replace: " + renameError};
  }
  return Done{};
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

std::filesystem::path SaveFileStore::PathOf(File file) const {
  const std::string_view name = file == File::Progress ? kProgressFileName : kCosmeticsFileName;
  // Joined as text because the names begin with a slash; the path operator / would take such a
  // name as absolute and drop the data folder.
  return std::filesystem::path(_dataDir.string() + std::string(name));
}

bool SaveFileStore::Exists(File file) const {
  // Anything at the path counts: a folder or other entry where the file should be is reported
  // when it is read, never replaced.
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone also counts as present.
  return std::filesystem::exists(std::filesystem::symlink_status(PathOf(file), ec));
}

Result<SaveData> SaveFileStore::Read(File file, ReadFault* fault) const {
  const std::filesystem::path path = PathOf(file);
  ReadFault kind = ReadFault::CannotOpen;
  // Captures kind by reference, so the fault reported is the one set last: CannotOpen while
  // opening and reading, Unreadable once the size or the contents are at fault.
  auto fail = [&](std::string message) -> Result<SaveData> {
    if (fault != nullptr) *fault = kind;
    return Error{path.string() + ": " + message};
  };
  if (fault != nullptr) *fault = ReadFault::None;
  // Opened once, and the size taken from the open file: no window between the checks.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open: " + ErrnoText());
  std::vector<uint8_t> bytes;
  try {
    uint8_t chunk[16384];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const std::string why = ErrnoText();
        ::close(fd);
        return fail("read failed: " + why);
      }
      if (n == 0) break;
      // Checked before the chunk is added, so the buffer never grows past the limit; a file of
      // exactly kMaxFileBytes is accepted.
      if (bytes.size() + static_cast<size_t>(n) > kMaxFileBytes) {
        ::close(fd);
        fd = -1;
        kind = ReadFault::Unreadable;
        return fail("more than " + std::to_string(kMaxFileBytes) +
                    " bytes, too large for a save file");
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    // Marks the descriptor as closed, so that an exception from decoding does not make the handler
    // close it a second time.
    fd = -1;
    kind = ReadFault::Unreadable;
    Result<SaveData> data = SaveDataCodec::Decode(bytes);
    if (!data) return fail(data.GetError().message);
    return data;
  } catch (const std::exception& e) {  // std::bad_alloc above all: the file stays a bad file
    if (fd >= 0) ::close(fd);
    kind = ReadFault::Unreadable;
    return fail(std::string("cannot be decoded: ") + e.what());
  }
}

Status SaveFileStore::Write(File file, const SaveData& data) const {
  // Slot 0 of the result belongs to progress and slot 1 to cosmetics.
  return file == File::Progress ? WriteBoth(&data, nullptr)[0] : WriteBoth(nullptr, &data)[1];
}

std::array<Status, 2> SaveFileStore::WriteBoth(const SaveData* progress,
                                               const SaveData* cosmetics) const {
  std::array<Status, 2> results{Done{}, Done{}};
  if (_readOnly || (progress == nullptr && cosmetics == nullptr)) return results;
  std::error_code ec;
  std::filesystem::create_directories(_dataDir, ec);
  if (ec) {
    const Error error{_dataDir.string() + ": cannot create the data folder: " + ec.message()};
    // Only the files asked for carry the error; the other slot stays Done.
    return {progress ? Status(error) : Status(Done{}), cosmetics ? Status(error) : Status(Done{})};
  }
  // Declared outside the branches because the entries in files only view these bytes, which must
  // live until the write is over.
  std::vector<uint8_t> progressBytes;
  std::vector<uint8_t> cosmeticsBytes;
  std::vector<FileBytes> files;
  // Maps each save to its place in files. With cosmetics alone, its entry is number 0 there but
  // its status belongs in results[1].
  std::array<size_t, 2> slot{};
  if (progress != nullptr) {
    progressBytes = SaveDataCodec::Encode(*progress);
    slot[0] = files.size();
    files.push_back({PathOf(File::Progress), progressBytes});
  }
  if (cosmetics != nullptr) {
    cosmeticsBytes = SaveDataCodec::Encode(*cosmetics);
    slot[1] = files.size();
    files.push_back({PathOf(File::Cosmetics), cosmeticsBytes});
  }
  std::vector<Status> written = WriteFilesAtomically(files);
  if (progress != nullptr) results[0] = std::move(written[slot[0]]);
  if (cosmetics != nullptr) results[1] = std::move(written[slot[1]]);
  return results;
}

Status SaveFileStore::WriteFileAtomically(const std::filesystem::path& path,
                                          std::span<const uint8_t> bytes) {
  const FileBytes file{path, bytes};
  return std::move(WriteFilesAtomically({&file, 1}).front());
}

// Gives one status per file, in the order given. Each file is replaced atomically on its own, not
// the group: a failure does not stop or undo the others.
std::vector<Status> SaveFileStore::WriteFilesAtomically(std::span<const FileBytes> files) {
  std::vector<Status> results;
  results.reserve(files.size());
  std::vector<std::filesystem::path> renamedIn;
  for (const FileBytes& file : files) {
    results.push_back(ReplaceFile(file.path, file.bytes));
    if (!results.back()) continue;
    std::filesystem::path dir = file.path.parent_path();
    // A bare file name has no parent path, and its folder is the current one.
    if (dir.empty()) dir = ".";
    // Files that share a folder need only one flush of it, done after all the renames.
    if (std::find(renamedIn.begin(), renamedIn.end(), dir) == renamedIn.end())
      renamedIn.push_back(std::move(dir));
  }
  for (const std::filesystem::path& dir : renamedIn)
    SyncDirectory(dir);
  if (!renamedIn.empty()) PersistentStorage::AfterWrite();
  return results;
}

int SaveFileStore::RemoveStaleTemporaries(
    std::initializer_list<std::string_view> otherNames) const {
  if (_readOnly) return 0;
  std::vector<std::string> names;
  for (std::string_view n : {kProgressFileName, kCosmeticsFileName})
    names.push_back(std::string(n.substr(1)) + ".tmp-");  // without the leading '/'
  for (std::string_view n : otherNames)
    names.push_back(std::string(n) + ".tmp-");
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(_dataDir, ec)) {
    const std::string file = entry.path().filename().string();
    for (const std::string& prefix : names) {
      // Allows one to ten characters after the prefix, which keeps the number within a 64-bit long
      // for std::stol.
      if (!file.starts_with(prefix) || file.size() == prefix.size() ||
          file.size() > prefix.size() + 10)
        continue;
      const std::string digits = file.substr(prefix.size());
      if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
      // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does,
      // under another user. A file with this process's own id counts as a leftover of an earlier
      // process with that number, so no write may be under way here during the cleanup.
      const long pid = std::stol(digits);
      // A live process other than this one may be in the middle of its write.
      if (pid != ::getpid() && pid > 0 &&
          (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
        continue;
      std::error_code removeError;
      if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
  }
  return removed;
}

Status SaveFileStore::Delete(File file) const {
  if (_readOnly) return Done{};
  std::error_code ec;
  // Removing a file that is not there sets no error, so deleting twice succeeds.
  std::filesystem::remove(PathOf(file), ec);
  if (ec) return Error{PathOf(file).string() + ": cannot delete: " + ec.message()};
  return Done{};
}

Result<std::filesystem::path> SaveFileStore::MoveAside(File file) const {
  const std::filesystem::path path = PathOf(file);
  // The file stays where it is, and its unchanged path is returned.
  if (_readOnly) return path;
  const auto now =
      std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", now);
  std::filesystem::path target = path.string() + ".unreadable-" + stamp;
  std::error_code ec;
  // The stamp counts whole seconds, so a second move within one second finds its name taken and
  // gets -2, then -3. Without the check, rename would silently replace the earlier copy.
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = path.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, ec);
  if (ec) return Error{path.string() + ": cannot move aside: " + ec.message()};
  return target;
}

}  // namespace qr

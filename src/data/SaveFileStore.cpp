#include "data/SaveFileStore.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include "data/SaveDataCodec.h"

namespace qr {

namespace {

std::string ErrnoText() {
  return std::strerror(errno);
}

// Writes all bytes to `fd`, retrying short writes.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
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
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

std::filesystem::path SaveFileStore::PathOf(File file) const {
  const std::string_view name = file == File::Progress ? kProgressFileName : kCosmeticsFileName;
  return std::filesystem::path(_dataDir.string() + std::string(name));
}

bool SaveFileStore::Exists(File file) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(file), ec);
}

Result<SaveData> SaveFileStore::Read(File file) const {
  const std::filesystem::path path = PathOf(file);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Error{path.string() + ": " + ec.message()};
  if (size > kMaxFileBytes) {
    return Error{path.string() + ": " + std::to_string(size) + " bytes, too large for a save file"};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path.string() + ": cannot open for reading"};
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  if (in.bad()) return Error{path.string() + ": read failed"};
  Result<SaveData> data = SaveDataCodec::Decode(bytes);
  if (!data) return Error{path.string() + ": " + data.GetError().message};
  return data;
}

Status SaveFileStore::Write(File file, const SaveData& data) const {
  const std::filesystem::path path = PathOf(file);
  if (_readOnly) return Done{};
  std::error_code ec;
  std::filesystem::create_directories(_dataDir, ec);
  if (ec) return Error{_dataDir.string() + ": cannot create the data folder: " + ec.message()};

  const std::vector<uint8_t> bytes = SaveDataCodec::Encode(data);
  const std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Error{temp.string() + ": cannot create: " + ErrnoText()};
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const std::string writeError = written ? std::string() : ErrnoText();
  if (::close(fd) != 0 || !written) {
    std::filesystem::remove(temp, ec);
    return Error{temp.string() + ": write failed: " + (written ? ErrnoText() : writeError)};
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string renameError = ErrnoText();
    std::filesystem::remove(temp, ec);
    return Error{path.string() + ": cannot replace: " + renameError};
  }
  SyncDirectory(_dataDir);
  return Done{};
}

Status SaveFileStore::Delete(File file) const {
  if (_readOnly) return Done{};
  std::error_code ec;
  std::filesystem::remove(PathOf(file), ec);
  if (ec) return Error{PathOf(file).string() + ": cannot delete: " + ec.message()};
  return Done{};
}

Result<std::filesystem::path> SaveFileStore::MoveAside(File file) const {
  const std::filesystem::path path = PathOf(file);
  if (_readOnly) return path;
  const auto now =
      std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", now);
  std::filesystem::path target = path.string() + ".unreadable-" + stamp;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = path.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, ec);
  if (ec) return Error{path.string() + ": cannot move aside: " + ec.message()};
  return target;
}

}  // namespace qr

#include "menu/SystemBrowser.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/platform/Log.h"

extern char** environ;

namespace qr {

namespace {

constexpr std::string_view kScheme = "https://";
constexpr size_t kMaxAddressLength = 2048;

// Collects browsers started earlier that have exited, so none lingers as a zombie.
void ReapFinishedChildren(pid_t pid) {
  int status = 0;
  (void)waitpid(pid, &status, WNOHANG);
}

}  // namespace

bool SystemBrowser::IsAllowedAddress(std::string_view url) {
  if (url.size() <= kScheme.size() || url.size() > kMaxAddressLength) return false;
  if (url.substr(0, kScheme.size()) != kScheme) return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

Status SystemBrowser::OpenWebPage(std::string_view url, bool headless) {
  if (!IsAllowedAddress(url)) {
    return Error{"browser: not an https address: \"" + std::string(url) + "\""};
  }
  if (headless) {
    LogInfo("browser: would open {}", url);
    return Done{};
  }
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    return Error{"browser: cannot start xdg-open: " + std::string(std::strerror(failed))};
  }
  LogInfo("browser: opening {}", url);
  ReapFinishedChildren(pid);
  return Done{};
}

}  // namespace qr

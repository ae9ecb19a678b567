#include "menu/SystemBrowser.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/platform/Log.h"

extern char** environ;

namespace qr {

namespace {

constexpr std::string_view kScheme = "https://";
constexpr size_t kMaxAddressLength = 2048;

// Collects the opener once it exits (xdg-open hands the page to the browser and returns), so
// none lingers as a zombie until the game ends. The wait blocks, so it runs on a small thread
// of its own that touches nothing of the game; it ends with the child.
void ReapWhenFinished(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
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
  ReapWhenFinished(pid);
  return Done{};
}

}  // namespace qr

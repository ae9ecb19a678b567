#include "menu/SystemBrowser.h"

#include <cerrno>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#endif

#include "engine/platform/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace qr {

namespace {

constexpr std::string_view kScheme = "https://";
constexpr size_t kMaxAddressLength = 2048;

#ifndef __EMSCRIPTEN__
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
#endif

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
#ifdef __EMSCRIPTEN__
  // In a browser the page opens in a new tab; the address goes to JavaScript as a value, never
  // as code, and the new tab gets no handle back to the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); },
         std::string(url).c_str());
  LogInfo("browser: opening {}", url);
  return Done{};
#else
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
#endif
}

}  // namespace qr

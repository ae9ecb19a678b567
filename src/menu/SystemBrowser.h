#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace qr {

// Opens a web page in the system browser: `xdg-open` started directly (no shell) with the
// address as its only argument. Only https addresses without spaces or control characters are
// opened; a headless run only logs the address.
class SystemBrowser {
 public:
  [[nodiscard]] static bool IsAllowedAddress(std::string_view url);
  [[nodiscard]] static Status OpenWebPage(std::string_view url, bool headless);
};

}  // namespace qr

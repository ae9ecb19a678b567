#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace qr {

enum class LogLevel { Debug, Info, Warn, Error, Off };

// The platform log: one line per message on standard error (standard output is kept for command
// output and autoplay lines). Messages name their subsystem first: "data: ...".
void SetLogLevel(LogLevel level);
[[nodiscard]] LogLevel GetLogLevel();
void WriteLog(LogLevel level, std::string_view message);

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLogLevel() <= LogLevel::Debug) {
    WriteLog(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
  }
}
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLogLevel() <= LogLevel::Info) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
}
template <class... Args>
void LogWarn(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLogLevel() <= LogLevel::Warn) {
    WriteLog(LogLevel::Warn, fmt::format(format, std::forward<Args>(args)...));
  }
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLogLevel() <= LogLevel::Error) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
}

// The game's diagnostic debug lines, which begin "KV_DEBUG:: ".
template <class... Args>
void KvDebug(fmt::format_string<Args...> format, Args&&... args) {
  if (GetLogLevel() <= LogLevel::Debug) {
    WriteLog(LogLevel::Debug, "KV_DEBUG:: " + fmt::format(format, std::forward<Args>(args)...));
  }
}

// Sends every line to `sink` as well, for tests that read the log; an empty sink removes it.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;
void SetLogSink(LogSink sink);

}  // namespace qr

/*
 * Filters messages by one process-wide level, then hands each to a spdlog logger on standard error
 * and to the sink if one is set. The state is a function-local static, built on first use.
 */
#include "engine/platform/Log.h"

#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace qr {

namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

// The platform log is the one process-wide logger; everything runs on the main thread.
struct LogState {
  LogLevel level = LogLevel::Info;
  LogSink sink;
  std::shared_ptr<spdlog::logger> logger = [] {
    auto created = std::make_shared<spdlog::logger>(
        "quizrace", std::make_shared<spdlog::sinks::stderr_sink_st>());
    created->set_pattern("[%l] %v");
    // Lets everything through, so the level in LogState is the only filter.
    created->set_level(spdlog::level::trace);
    return created;
  }();
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void SetLogLevel(LogLevel level) {
  State().level = level;
}
LogLevel GetLogLevel() {
  return State().level;
}
void SetLogSink(LogSink sink) {
  State().sink = std::move(sink);
}

void WriteLog(LogLevel level, std::string_view message) {
  LogState& state = State();
  // The second test matters when the threshold is Off, since Off is not below Off.
  if (level < state.level || level == LogLevel::Off) return;
  // The message goes in as an argument, so braces in it are not read as format fields.
  state.logger->log(ToSpdlog(level), "{}", message);
  if (state.sink) state.sink(level, message);
}

}  // namespace qr

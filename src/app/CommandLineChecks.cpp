/*
 * Checks option values and paths. The validator makers each return a CLI11 validator whose
 * function answers with an empty string for a good value and a message for a bad one. The two
 * real-number checks share ParseNumber, while the whole-number checks read their digits exactly
 * with from_chars. The two path checks follow the same rule of an empty answer for no problem, and
 * only look at the file system.
 */
#include "app/CommandLineChecks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

namespace qr {

namespace {

// The whole text as a number, or nullopt for text that is not one.
std::optional<double> ParseNumber(const std::string& text) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    // stod stops at the first character it cannot use, so `1.5x` reads as 1.5 with 3 of 4
    // characters used and is refused here.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::out_of_range&) {
    // Beyond a double's range either way: a number, but within no bound.
    return std::numeric_limits<double>::quiet_NaN();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Writable(const std::filesystem::path& dir) {
  // Making an entry in a folder needs search permission as well as write permission.
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

CLI::Validator CommandLineChecks::FrameSeconds() {
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        const std::optional<double> value = ParseNumber(text);
        if (!value) return "not a number: " + text;
        // NaN compares false with both bounds and would slip through without isfinite. It comes
        // from the text `nan` or from ParseNumber's out-of-range case.
        if (!std::isfinite(*value) || *value < kMinFrameSeconds || *value > kMaxFrameSeconds) {
          return fmt::format("expected seconds from {} to {}, got {}", kMinFrameSeconds,
                             kMaxFrameSeconds, text);
        }
        return {};
      },
      "SECONDS");
}

CLI::Validator CommandLineChecks::FiniteRange(double low, double high) {
  return CLI::Validator(
      [low, high](const std::string& text) -> std::string {
        const std::optional<double> value = ParseNumber(text);
        if (!value) return "not a number: " + text;
        if (!std::isfinite(*value) || *value < low || *value > high) {
          return fmt::format("expected a number from {} to {}, got {}", low, high, text);
        }
        return {};
      },
      fmt::format("[{} - {}]", low, high));
}

CLI::Validator CommandLineChecks::WholeNumberAtLeast(long long minimum) {
  return CLI::Validator(
      [minimum](const std::string& text) -> std::string {
        long long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc::result_out_of_range) return "too large: " + text;
        // from_chars takes no leading space or plus sign and stops at the first non-digit, so
        // `12x` ends before the end of the text. A minus sign is read, and with a minimum of 0
        // `-3` fails on the next check.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
          return "expected a whole number, got " + text;
        }
        if (value < minimum) return fmt::format("expected at least {}, got {}", minimum, text);
        return {};
      },
      ">=" + std::to_string(minimum));
}

CLI::Validator CommandLineChecks::Seed() {
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        uint64_t value = 0;
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
          return "expected a whole number from 0 to 18446744073709551615, got " + text;
        }
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Digits alone can still overflow: 18446744073709551616 is one more than fits and comes
        // back as an error.
        if (ec != std::errc() || end != text.data() + text.size()) {
          return "expected a whole number from 0 to 18446744073709551615, got " + text;
        }
        return {};
      },
      "0..2^64-1");
}

std::string CommandLineChecks::DataFolderProblem(const std::filesystem::path& dir) {
  if (dir.empty()) return "an empty path names no folder";
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) return dir.string() + " is not a folder";
    return {};
  }
  // Not there yet: the nearest existing entry above must be a folder we may write in.
  std::filesystem::path above = std::filesystem::absolute(dir, ec).parent_path();
  // Climbs to the nearest entry that exists. For /a/b/c with only /a present it goes from /a/b to
  // /a. The root ends the climb, having no parent to go to.
  while (!above.empty() && !std::filesystem::exists(above, ec) && above != above.root_path())
    above = above.parent_path();
  if (!std::filesystem::is_directory(above, ec)) {
    return dir.string() + " cannot be made: " + above.string() + " is not a folder";
  }
  if (!Writable(above)) {
    return dir.string() + " cannot be made: " + above.string() + " is not writable";
  }
  return {};
}

std::string CommandLineChecks::ScreenshotPathProblem(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return file.string() + " is a folder";
  // Made absolute first, since a bare `shot.png` has an empty parent path; this way its folder is
  // the current one.
  std::filesystem::path dir = std::filesystem::absolute(file, ec).parent_path();
  if (!std::filesystem::is_directory(dir, ec)) return "no folder " + dir.string();
  if (!Writable(dir)) return dir.string() + " is not writable";
  return {};
}

}  // namespace qr

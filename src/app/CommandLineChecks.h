#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

namespace qr {

// The value checks of the command line's options, each refusing with a message that names the
// bound ("expected seconds from 0.001 to 1, got 1e-300"). CLI11 prefixes the option's name.
class CommandLineChecks {
 public:
  // The shortest frame time the game steps (a millisecond; below it a run would hang) up to a
  // second.
  static constexpr double kMinFrameSeconds = 0.001;
  static constexpr double kMaxFrameSeconds = 1.0;

  [[nodiscard]] static CLI::Validator FrameSeconds();
  // A finite number from `low` to `high` (no NaN, no infinity).
  [[nodiscard]] static CLI::Validator FiniteRange(double low, double high);
  // A whole number of at least `minimum`.
  [[nodiscard]] static CLI::Validator WholeNumberAtLeast(long long minimum);
  // Decimal digits only, 0 to 2^64-1: a minus sign or a larger number is refused, not wrapped.
  [[nodiscard]] static CLI::Validator Seed();

  // Empty when `dir` is a folder, or none yet but one that can be made (the nearest existing
  // folder above it is writable); else what is wrong. Makes nothing.
  [[nodiscard]] static std::string DataFolderProblem(const std::filesystem::path& dir);
  // Empty when a PNG can be written at `file`: its folder exists and is writable and the path
  // is not a folder; else what is wrong. Writes nothing.
  [[nodiscard]] static std::string ScreenshotPathProblem(const std::filesystem::path& file);
};

}  // namespace qr

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qr {

// The fixed frame time of runs without a window, unless --frame-time says otherwise: 60 frames
// a second of game time. (Inline: the autoplay and the runs share it without a link-order knot.)
[[nodiscard]] constexpr double DefaultHeadlessFrameTime() {
  return 1.0 / 60.0;
}

// What the command line asked for; filled by ParseCommandLine, checked there.
struct CommandLineOptions {
  bool headless = false;
  // Frames to run headless or before a screenshot; unset means "until quit".
  std::optional<int64_t> frames;
  uint64_t seed = 1;
  // Fixed frame time in seconds; unset means real time in a window, 1/60 s headless.
  std::optional<double> frameTime;
  std::filesystem::path dataDir;
  // --content DIR: the content folder the game, the autoplay and the tool commands read
  // (DIR/tables, DIR/pictures, DIR/scenes); unset: the shipped one.
  std::optional<std::filesystem::path> contentDir;
  // --remote KEY=VALUE, in the order given.
  std::vector<std::pair<std::string, std::string>> remote;
  std::string ads = "watch";
  std::string autoplay;
  int stages = 1;
  double accuracy = 1.0;
  std::filesystem::path screenshot;
  std::string scene;
  std::string logLevel = "info";
  bool debug = false;
  // --text-size, --calm, --relaxed, --read-aloud: access settings written to the data folder's
  // settings file before the run (so they stay for later runs too). Unset or false: the file's
  // value stands.
  std::optional<int> textSize;
  bool calm = false;
  bool relaxed = false;
  bool readAloud = false;
};

}  // namespace qr

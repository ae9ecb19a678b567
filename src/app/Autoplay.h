#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/CommandLineOptions.h"

namespace qr {

// `quizrace --autoplay MODE`: the built-in player plays `options.stages` stages of MODE, as fast
// as the machine allows, and prints one JSON line per round and per stage on `out`. With the
// loading scene, the main menu and the themed game scenes it goes through the game's own scene
// flow (AutoplayFlow); else it starts each stage directly on the plain game scene. `contentDir`
// is a content folder (the shipped one when unset). Returns the exit code: 0 played, 1 no
// playable content or a stage that never ended, 2 bad services set-up, 3 a broken profile
// invariant after a stage. A headless run draws nothing, so it works out no looks (see
// Engine::LooksShown) unless `looksWhenHeadless` asks for them (a check that they change no
// result).
[[nodiscard]] int RunAutoplay(const CommandLineOptions& options, std::ostream& out,
                              const std::optional<std::filesystem::path>& contentDir = {},
                              bool looksWhenHeadless = false);

}  // namespace qr

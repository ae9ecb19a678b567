#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include <nlohmann/json_fwd.hpp>

namespace qr {

class GameManager;

// Every field of the profile under its name without the leading underscore, in table order.
[[nodiscard]] nlohmann::ordered_json ProfileToJson(const GameManager& profile);

// `quizrace profile show [--data-dir DIR]`: loads the profile from DIR's save files as the game
// does at start (clamps, repairs, first-start values for missing files) without writing
// anything, and prints it as one JSON object. `contentDir` as for the content check. Returns 0,
// or 1 when a save file did not read (damaged or could not be opened; the log says why).
[[nodiscard]] int RunProfileShow(const std::filesystem::path& dataDir, std::ostream& out,
                                 const std::optional<std::filesystem::path>& contentDir = {});

// `quizrace profile reset [--data-dir DIR]`: what the main menu's reset button does to the save
// files (both recreated with their first-start values). Prints the files written; returns 0, or
// 1 when a file could not be written.
[[nodiscard]] int RunProfileReset(const std::filesystem::path& dataDir, std::ostream& out,
                                  const std::optional<std::filesystem::path>& contentDir = {});

}  // namespace qr

#pragma once

#include <string>

#include "data/SaveData.h"

namespace qr {

class GameDatabase;

// Keeps the values of a save file that decodes within what the game can play before the profile
// takes them: a file written by hand, by an older build or by a broken one may hold a completed
// stage past its league, round indexes the league's table does not have, or counters near the
// int range, and the game would stall at the menu or overflow on them. Each repair returns what
// it changed as one line ("stageIndexCompleted 99 -> 2, ..."), empty when nothing was out of
// range, for the single warning of the load.
class SaveDataRepair {
 public:
  // The lengths of the cosmetics lists (the profile's arrays).
  struct CosmeticCounts {
    int colors = 0;
    int walkAnims = 0;
    int models = 0;
  };

  // Highest completed ladder passes kept; far beyond play, and mission numbers made of it stay
  // within the int range.
  static constexpr int kMaxFinishedGames = 1000000;

  // The progress members, against the catalogue's league and bonus tables (its active variant,
  // as the profile load hands the league to it); without a catalogue only the counters.
  [[nodiscard]] static std::string Progress(SaveData& data, const GameDatabase* catalogue);
  // The selected colour, walk animation and model, within their lists (else the first item,
  // which every profile owns from the start).
  [[nodiscard]] static std::string Cosmetics(SaveData& data, const CosmeticCounts& counts);
};

}  // namespace qr

#pragma once

#include <cstdint>

#include "data/Enums.h"

namespace qr {

class AutoplayDisplay;
class Engine;
class GameDatabase;

// The autoplay through the game's own scene flow: it starts at the loading scene, presses the
// main menu's play button of the mode (from a fresh data folder the menu starts the tutorial by
// itself first) and plays each game scene with the built-in player. Where the game scene has
// its interface, the player presses its buttons through the end panels (the next stage, the
// gift wheel, the bonus level, a revive, back to the menu, whose play button then retries);
// where it has none, the flow takes the step the end panels' buttons would take. The loading
// scene, the main menu and the themed game scenes must be registered.
class AutoplayFlow {
 public:
  struct Settings {
    Enums::ModesTypes mode = Enums::ModesTypes::LeaguesMode;
    // Stages of `mode` to play; stages of other modes played on the way (the first launch's
    // tutorial) print their lines too but do not count.
    int stages = 1;
    double accuracy = 1.0;
    uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    // The player takes the rewarded-video offers and power-ups (else turns the offers down).
    bool takesOffers = false;
  };

  // Returns the exit code: 0 played, 1 a stage or menu that never moved on, 3 a broken profile
  // invariant (coins, stars, or the round queue the save files restore).
  [[nodiscard]] static int Run(Engine& engine, AutoplayDisplay& display, const Settings& settings);

  // The stage number a stage line reports for a stage of `mode` about to be played after
  // `stagesPlayed` stages: the league's or the survival run's own counter, else one past the
  // stages played.
  [[nodiscard]] static int StageNumberOf(const GameDatabase& database, Enums::ModesTypes mode,
                                         int stagesPlayed);
};

}  // namespace qr

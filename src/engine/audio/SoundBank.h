#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace qr {

class AudioClip;
class Engine;

// Named clips, each made by a recipe on first use and kept from then on, so a run pays only for
// the sounds it plays. The standard bank synthesises every sound the game asks for, in code:
//   effects: "GeneralButton", "GeneralButtonInsideCategory", "CompetitorsEnter", "TapOnAnswer",
//     "TimerStandOnAnswer", "CorrectAnswer", "CompetitorsDecrease", "CompetitorsIncrease",
//     "FailSfx", "WaterSplash", "SharkBite", "OpenDoor", "CloseDoor", "BurnSplash", "EvilLaugh",
//     "EndLevel" (the sound type names);
//   loops: "Menu" (music), "AmbianceSeaLoop", "AmbianceLavaLoop" (seamless when looped).
// Effects peak at half of full scale, loops lower, to leave the mixer headroom.
class SoundBank : public EngineService {
 public:
  using Recipe = std::function<std::shared_ptr<const AudioClip>()>;

  SoundBank() = default;
  // The bank with every standard sound.
  [[nodiscard]] static std::unique_ptr<SoundBank> Standard();
  // Adds the standard bank to `engine` (if it has none) and returns it.
  static SoundBank& Install(Engine& engine);

  // Replaces a recipe (and forgets its clip, if made).
  void Register(std::string name, Recipe recipe);
  void Add(std::string name, std::shared_ptr<const AudioClip> clip);
  // The clip, made now if needed; null for an unknown name.
  [[nodiscard]] std::shared_ptr<const AudioClip> Get(std::string_view name);
  [[nodiscard]] bool Has(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> Names() const;

 private:
  struct Entry {
    Recipe recipe;
    std::shared_ptr<const AudioClip> clip;
  };
  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace qr

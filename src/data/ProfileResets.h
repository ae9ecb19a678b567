#pragma once

#include "engine/core/EngineService.h"
#include "engine/core/Signal.h"

namespace qr {

// What else a profile reset clears. The save files belong to GameManager; files kept beside them
// by folders above this one (the player's settings) listen here, so the reset reaches them
// without the profile knowing who they are. Raised after the save files are recreated.
class ProfileResets : public EngineService {
 public:
  Signal<> reset;
};

}  // namespace qr

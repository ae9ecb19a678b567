#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class AI;

// A competitor's start spot on the stage; free while nobody standing occupies it.
class AISpot : public Component {
 public:
  // Reads empty once the occupant fell (it clears the spot) or was removed from the scene.
  Ref<AI> currentAIOccupying;
};

}  // namespace qr

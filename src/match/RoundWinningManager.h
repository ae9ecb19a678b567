#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class GameObject;

// The confetti of the stage layout, one effect per door, fired over the right door (none with
// calm motion).
class RoundWinningManager : public Component {
 public:
  std::vector<Ref<GameObject>> winningConfetties;

  QR_SCENE_REFERENCES(winningConfetties)

  void ActivateWinningSequence(int index);
};

}  // namespace qr

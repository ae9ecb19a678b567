#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class LogicManager;
class Player;

// The tap on an answer ball: when the primary pointer is released over a ball (the first
// collider a ray from the main camera meets carries a Ball), and the match controller lets the
// player choose, the controller is told which answer and where to run. The game scene builder
// supplies `logicManager`; without it taps do nothing.
class Inputs : public Component {
 public:
  Ref<Player> player;
  Ref<LogicManager> logicManager;

  QR_SCENE_REFERENCES(player, logicManager)

  void OnEnable() override;
  void Update() override;

 private:
  bool _playerLookedUp = false;
};

}  // namespace qr

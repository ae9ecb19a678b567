#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// Plays a store walk animation on the menu's preview characters the way a match plays it for
// the player: the item's walking style (run, fly or hurricane kick) and, for the items that
// have one, its flourish, started again and again as if each run came near its door. While
// the preview is off the figures stand idle on the podium, whatever walk is selected.
class StoreWalkPreview : public Component {
 public:
  // Seconds of running before the flourish starts, and of one whole run with its flourish
  // (the flourish plays once, then the figure runs on until the next cycle).
  static constexpr float kRunBeforeFlourishSeconds = 1.2f;
  static constexpr float kCycleSeconds = 2.8f;

  std::vector<Ref<Animator>> animators;

  // The store's walk-animation index, 0 to 11 (anything else plays the plain run).
  void SetWalkIndex(int walkAnimationIndex);
  void SetIsWalking(bool isWalking);
  [[nodiscard]] bool IsWalking() const { return _isWalking; }
  [[nodiscard]] int WalkIndex() const { return _walkIndex; }

  void Update() override;

 private:
  void Apply();
  void SetFlourish(bool isOn);

  bool _isWalking = false;
  int _walkIndex = 0;
  // Seconds into the current cycle.
  float _cycleTime = 0.0f;
  bool _isFlourishing = false;
};

}  // namespace qr

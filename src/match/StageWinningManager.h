#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class GameObject;
class Stage;

// Lifts the picture screen away when the stage is won, turning it as the winning door's screen
// anchor is turned. With calm motion the screen holds still for the lift's time and is then put
// where the lift ends, in one step: what the later views show is the same, only the rise is not
// drawn.
class StageWinningManager : public Component {
 public:
  // Height the screen rises by, in scene units.
  static constexpr float kLiftHeight = 100.0f;
  // The blend runs over kBlendSeconds but is cut at kLiftSeconds, where the screen jumps to its
  // target.
  static constexpr float kLiftSeconds = 2.0f;
  static constexpr float kBlendSeconds = 3.0f;

  Ref<Stage> currentStage;
  Ref<GameObject> screen;

  QR_SCENE_REFERENCES(currentStage, screen)

  void ActivateWinningSequence(int doorIndex);
  [[nodiscard]] Sequence ActivateScreenLerp(int index);
};

}  // namespace qr

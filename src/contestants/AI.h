#pragma once

#include "contestants/Pawn.h"

namespace qr {

// A computer competitor: thinks a moment before it runs, tells the match controller when it was
// given an answer, and is removed from the scene 4 seconds after it fell.
class AI : public Pawn {
 public:
  // Where the competitor stands on the winning platform (z, scene units), drawn in [-10, -7.5]
  // when it is first activated.
  float randomWinPositionZ = -10.0f;

  void Start() override;
  void LateUpdate() override;

  void SetChosenAnswer(int value) override;

 protected:
  // The thinking delay: none to the start spot, else `thinkingDelay` seconds when above 0 or a
  // random 0 to 1 seconds. The competitor counts as at its start spot until its path is set.
  Sequence SetNewTargetLerp(glm::vec3 location, bool isToStartPosition,
                            float thinkingDelay) override;
  void PlaceOnWinningPlatform(const GameObject& platform) override;
  [[nodiscard]] Enums::CharacterWalkAnimationTypes MovingWalkAnimation() const override;
  void AfterFall(Enums::SceneThemeTypes theme) override;

 private:
  Sequence DestroySequence(Enums::SceneThemeTypes theme);
};

}  // namespace qr

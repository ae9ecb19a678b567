#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class GameObject;
class LogicManager;
class Stage;
class Transform;

// The ride on the winner's platform at the end of a won stage: the camera moves onto the camera
// follower of the winning door, then, every late frame, the follower keeps the platform's height
// (plus platformFollowerYOffset) as the platform lifts, and the camera turns slowly toward the
// follower's rotation. The camera moved is the one on this object, else the scene's main camera.
// The ride lasts until the scene is left. With calm motion there is no ride: the camera stays
// where it is (the follower still keeps the platform's height).
class CameraManager : public Component {
 public:
  // Share of the remaining turn toward the follower's rotation per second of frame time.
  static constexpr float kTurnRate = 0.7f;

  // The match controller; taken from LogicManager::Instance when unset.
  Ref<LogicManager> logicManager;
  // Seconds of the move onto the follower.
  float posWonLerpTime = 1.0f;
  // Scene units above the platform the follower keeps.
  float platformFollowerYOffset = 0.0f;
  // Set by the stage assembly; the match controller's stage when unset.
  Ref<Stage> currentStage;
  bool isPlayerWon = false;
  Ref<GameObject> currentPlatform;
  Ref<GameObject> currentPlatformFollower;

  QR_SCENE_REFERENCES(logicManager)

  void Awake() override;
  void LateUpdate() override;

  // The player won at door `platformIndex`: ride its follower. Nothing without the player's
  // pawn or without a follower of that index.
  void SetIsPlayerWon(int platformIndex);
  // Moves the camera from where it is onto the follower (which may move meanwhile) over
  // `lerpTime` seconds, linearly; ends exactly on it.
  [[nodiscard]] Sequence LerpWonPosition(float lerpTime);

  [[nodiscard]] bool IsMovingToFollower() const { return _lerpHandle.IsRunning(); }

 private:
  [[nodiscard]] Transform* CameraTransform() const;

  SequenceHandle _lerpHandle;
};

}  // namespace qr

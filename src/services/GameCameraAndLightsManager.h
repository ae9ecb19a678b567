#pragma once

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Camera;
class Light;
class Transform;
class GameObject;

// Moves the game scene's camera between its authored viewpoints (default, bonus, win, lose,
// roulette, trophy, new model) and turns the sun for the lose view. A move parents the camera to
// the viewpoint's anchor and eases its local offset to zero; a new move stops the running one,
// so the last request wins.
class GameCameraAndLightsManager : public Component {
 public:
  // Seconds of an eased move.
  static constexpr float kMoveSeconds = 0.5f;

  Ref<Light> directionalLight;
  // Euler angles of the sun, degrees.
  glm::vec3 defaultLightRotation{50.0f, -30.0f, 0.0f};
  glm::vec3 loseLightRotation{20.0f, 150.0f, 0.0f};
  Ref<GameObject> defaultCameraTransform;
  Ref<GameObject> defaultBonusCameraTransform;
  Ref<GameObject> loseCameraTransform;
  Ref<GameObject> winCameraTransform;
  Ref<GameObject> rouletteCameraTransform;
  Ref<GameObject> trophyCameraTransform;
  Ref<GameObject> newModelCameraTransform;
  // Where the player's figure stands on the win panels.
  Ref<GameObject> playerModelWinTransform;
  // The scene's main camera; taken at creation when not set.
  Ref<Camera> mainCamera;

  QR_SCENE_REFERENCES(directionalLight, defaultCameraTransform, loseCameraTransform,
                      winCameraTransform, rouletteCameraTransform, newModelCameraTransform,
                      playerModelWinTransform, mainCamera)

  void Awake() override;

  void ToNewCameraTransform(Enums::GameCameraPositionTypes cameraPosType, bool isLerp);
  void UpdateDirectionalLightRotation(Enums::GameCameraPositionTypes cameraPosType);
  // The anchor of the type; the default anchor for a type the scene has none for; null when
  // even that is unset.
  [[nodiscard]] Transform* GetTransformByEnum(Enums::GameCameraPositionTypes cameraPosType) const;
  [[nodiscard]] bool IsMoving() const { return _moveHandle.IsRunning(); }

 private:
  [[nodiscard]] Sequence NewCameraPositionLerp(Ref<GameObject> anchor);

  SequenceHandle _moveHandle;
};

}  // namespace qr

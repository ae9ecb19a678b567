#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class Camera;

// Moves the menu camera between the menu view and the store view: the camera becomes a child
// of the anchor and its local offset eases to zero over half a second. The last request wins.
class MainMenuCameraManager : public Component {
 public:
  static constexpr float kMoveSeconds = 0.5f;

  Ref<GameObject> defaultCameraTransform;
  Ref<GameObject> storeCameraTransform;
  // The scene's main camera, taken at creation when not set.
  Ref<Camera> mainCamera;

  void Start() override;

  void ToNewCameraPosition(bool isStorePosition);

 private:
  [[nodiscard]] Sequence NewCameraPositionLerp(Ref<GameObject> anchor);
  void TakeMainCamera();

  SequenceHandle _move;
};

}  // namespace qr

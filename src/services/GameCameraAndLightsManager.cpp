/*
 * Brings the main camera to a named viewpoint by making it a child of that viewpoint's anchor, so
 * a local offset of zero is the finished view. ToNewCameraTransform stops the move in progress,
 * turns the sun, then either snaps the camera or starts NewCameraPositionLerp, which moves it a
 * little each frame. _moveHandle ties the two together and also answers IsMoving.
 */
#include "services/GameCameraAndLightsManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/sequence/Wait.h"

namespace qr {

void GameCameraAndLightsManager::Awake() {
  if (!mainCamera) mainCamera = Ref<Camera>(Camera::Main(GetEngine()));
  if (!directionalLight) directionalLight = Ref<Light>(Light::Sun(GetEngine()));
}

Transform* GameCameraAndLightsManager::GetTransformByEnum(
    Enums::GameCameraPositionTypes cameraPosType) const {
  using P = Enums::GameCameraPositionTypes;
  Ref<GameObject> anchor = defaultCameraTransform;
  switch (cameraPosType) {
    case P::Lose:
      anchor = loseCameraTransform;
      break;
    case P::Win:
      anchor = winCameraTransform;
      break;
    case P::Roulette:
      anchor = rouletteCameraTransform;
      break;
    case P::Trophy:
      anchor = trophyCameraTransform;
      break;
    case P::NewModel:
      anchor = newModelCameraTransform;
      break;
    case P::DefaultBonus:
      anchor = defaultBonusCameraTransform;
      break;
    case P::Default:
      break;
  }
  // A scene without the type's own anchor uses the default view.
  if (!anchor) anchor = defaultCameraTransform;
  return anchor ? &anchor->transform() : nullptr;
}

void GameCameraAndLightsManager::ToNewCameraTransform(Enums::GameCameraPositionTypes cameraPosType,
                                                      bool isLerp) {
  StopSequence(_moveHandle);
  // Looks again in case the camera was not there at Awake or has gone since.
  if (!mainCamera) mainCamera = Ref<Camera>(Camera::Main(GetEngine()));
  Transform* anchor = GetTransformByEnum(cameraPosType);
  // Done before the check below, so the sun turns even when there is no anchor or camera to move.
  UpdateDirectionalLightRotation(cameraPosType);
  if (!anchor || !mainCamera) return;
  Transform& camera = mainCamera->transform();
  if (!isLerp) {
    camera.SetParent(anchor, false);
    camera.SetLocalPosition({0.0f, 0.0f, 0.0f});
    camera.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  _moveHandle = StartSequence(NewCameraPositionLerp(Ref<GameObject>(anchor->gameObject())));
}

Sequence GameCameraAndLightsManager::NewCameraPositionLerp(Ref<GameObject> anchor) {
  if (!mainCamera || !anchor) co_return;
  Transform& camera = mainCamera->transform();
  // Keeps the camera where it is in the world, so its new local position and rotation are exactly
  // what is left to ease away.
  camera.SetParent(&anchor->transform(), true);
  const glm::vec3 startPosition = camera.LocalPosition();
  const glm::quat startRotation = camera.LocalRotation();
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  float elapsed = 0.0f;
  while (elapsed < kMoveSeconds) {
    const float t = std::clamp(elapsed / kMoveSeconds, 0.0f, 1.0f);
    // A start offset of (0, 2, -4) is (0, 1, -2) after 0.25 of the 0.5 seconds.
    camera.SetLocalPosition(startPosition * (1.0f - t));
    camera.SetLocalRotation(Mathf::Lerp(startRotation, identity, t));
    co_await NextFrame();
    // Either object may be destroyed while the sequence waits, so both are checked before the
    // camera reference is used again.
    if (!mainCamera || !anchor) co_return;
    elapsed += GetTime().DeltaTime();
  }
  // The loop ends without drawing t = 1, so the exact final pose is set here.
  camera.SetLocalPosition({0.0f, 0.0f, 0.0f});
  camera.SetLocalRotation(identity);
}

void GameCameraAndLightsManager::UpdateDirectionalLightRotation(
    Enums::GameCameraPositionTypes cameraPosType) {
  if (!directionalLight) return;
  // Other viewpoints leave the sun alone: going from Lose to Win keeps the lose light until
  // Default is requested.
  if (cameraPosType == Enums::GameCameraPositionTypes::Lose)
    directionalLight->transform().SetLocalEulerAngles(loseLightRotation);
  else if (cameraPosType == Enums::GameCameraPositionTypes::Default)
    directionalLight->transform().SetLocalEulerAngles(defaultLightRotation);
}

}  // namespace qr

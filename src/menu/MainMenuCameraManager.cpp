/*
 * Glides the menu camera to one of two anchors by making it the anchor's child and shrinking its
 * local pose to zero offset and no rotation. Each request looks up the main camera if none is
 * held, stops the running move and starts a new coroutine.
 */
#include "menu/MainMenuCameraManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/sequence/Wait.h"
#include "match/PlayerAccess.h"

namespace qr {

void MainMenuCameraManager::TakeMainCamera() {
  if (!mainCamera) mainCamera = Ref<Camera>(Camera::Main(GetEngine()));
}

void MainMenuCameraManager::Start() {
  TakeMainCamera();
}

void MainMenuCameraManager::ToNewCameraPosition(bool isStorePosition) {
  TakeMainCamera();
  // Stopping the old move first keeps two coroutines from writing the camera's pose in the same
  // frame.
  StopSequence(_move);
  _move = StartSequence(
      NewCameraPositionLerp(isStorePosition ? storeCameraTransform : defaultCameraTransform));
}

Sequence MainMenuCameraManager::NewCameraPositionLerp(Ref<GameObject> anchor) {
  if (!anchor || !mainCamera) co_return;
  Transform& camera = mainCamera->transform();
  camera.SetParent(&anchor->transform(), true);
  // Read after the change of parent, since the blend works in the anchor's local space.
  const glm::vec3 startPosition = camera.LocalPosition();
  const glm::quat startRotation = camera.LocalRotation();
  const float startTime = GetTime().GameTime();
  // Calm motion: the camera cuts to the new view instead of gliding there.
  while (!IsCalmMotion(GetEngine())) {
    const float t = GetTime().GameTime() - startTime;
    if (!mainCamera) co_return;
    if (t >= kMoveSeconds) break;
    // Halfway through, at 0.25 of 0.5 seconds, k is 0.5 and half of the starting offset is left.
    const float k = Mathf::Clamp01(t / kMoveSeconds);
    camera.SetLocalPosition(startPosition + (glm::vec3(0.0f) - startPosition) * k);
    camera.SetLocalRotation(Mathf::Lerp(startRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), k));
    co_await NextFrame();
  }
  // The last blended step falls short of 1, so the exact end pose is set here. Calm motion also
  // leads here, even when it is switched on during a glide.
  camera.SetLocalPosition(glm::vec3(0.0f));
  camera.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace qr

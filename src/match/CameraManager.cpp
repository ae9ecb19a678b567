#include "match/CameraManager.h"

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"

namespace qr {

void CameraManager::Awake() {
  if (!logicManager) logicManager = Ref<LogicManager>(LogicManager::Instance());
}

Transform* CameraManager::CameraTransform() const {
  if (gameObject().GetComponent<Camera>() != nullptr) return &transform();
  Camera* main = Camera::Main(GetEngine());
  return main ? &main->transform() : nullptr;
}

void CameraManager::SetIsPlayerWon(int platformIndex) {
  if (!logicManager) logicManager = Ref<LogicManager>(LogicManager::Instance());
  if (!logicManager || !logicManager->player) return;
  if (!currentStage) currentStage = logicManager->currentStage;
  if (!currentStage || platformIndex < 0) return;
  const auto& followers = currentStage->cameraPlatformFollowers;
  if (platformIndex >= static_cast<int>(followers.size())) return;
  const Ref<GameObject> follower = followers[static_cast<size_t>(platformIndex)];
  Transform* camera = CameraTransform();
  if (!follower || camera == nullptr) return;

  currentPlatformFollower = follower;
  currentPlatform = logicManager->currentWinningPlatform;
  isPlayerWon = true;
  // Calm motion: no ride; the camera keeps its view of the stage, where the winner's platform
  // is seen lifting.
  if (IsCalmMotion(GetEngine())) return;
  camera->SetParent(&follower->transform(), true);
  StopSequence(_lerpHandle);
  _lerpHandle = StartSequence(LerpWonPosition(posWonLerpTime));
}

Sequence CameraManager::LerpWonPosition(float lerpTime) {
  Transform* camera = CameraTransform();
  if (camera == nullptr || !currentPlatformFollower) co_return;
  const Ref<GameObject> cameraObject(camera->gameObject());
  const Ref<GameObject> follower = currentPlatformFollower;
  const glm::vec3 start = camera->Position();
  // The follower is read every frame: it rises with the platform during the move.
  std::function<void(float)> apply = [cameraObject, follower, start](float k) {
    if (!cameraObject || !follower) return;
    const glm::vec3 target = follower->transform().Position();
    cameraObject->transform().SetPosition(start + (target - start) * k);
  };
  Sequence move = TweenValue(GetTime(), lerpTime, Ease::Linear, std::move(apply));
  co_await move;
}

void CameraManager::LateUpdate() {
  if (!isPlayerWon || !currentPlatform || !currentPlatformFollower) return;
  Transform& follower = currentPlatformFollower->transform();
  const glm::vec3 at = follower.Position();
  const float height = currentPlatform->transform().Position().y + platformFollowerYOffset;
  follower.SetPosition({at.x, height, at.z});

  // Only while the camera still rides the follower: a later move to another viewpoint (the win
  // panels' anchors) takes the camera off it and is not turned back.
  Transform* camera = CameraTransform();
  if (camera == nullptr || camera->Parent() != &follower || IsCalmMotion(GetEngine())) return;
  const float k = GetTime().DeltaTime() * kTurnRate;
  camera->SetRotation(glm::slerp(camera->Rotation(), follower.Rotation(), k));
}

}  // namespace qr

#include "contestants/Inputs.h"

#include "contestants/Ball.h"
#include "contestants/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "match/LogicManager.h"

namespace qr {

void Inputs::OnEnable() {
  if (_playerLookedUp) return;
  _playerLookedUp = true;
  if (!player) player = gameObject().GetComponent<Player>();
}

void Inputs::Update() {
  Engine& engine = GetEngine();
  const Input* input = engine.GetService<Input>();
  if (!player || !input || !logicManager) return;
  if (player->IsFell() || logicManager->isGameStarted || !logicManager->isLoadingPlayersFinished ||
      !logicManager->IsPlayerCanChooseState() || !input->PointerReleasedThisFrame()) {
    return;
  }
  // Asked last: the test walks the whole interface, and most frames have no release to test.
  const glm::vec2 pointer = input->PointerPosition();
  if (CanvasSystem::Of(engine).IsPointerOverInterface(pointer)) return;
  const Camera* camera = Camera::Main(engine);
  const Physics* physics = engine.GetService<Physics>();
  if (!camera || !physics) return;
  // The first collider on the ray decides: a competitor standing in front of a ball takes the
  // tap, as the player sees it.
  const auto hit = physics->Raycast(camera->ScreenPointToRay(pointer));
  if (!hit) return;
  const Ball* ball = hit->gameObject().GetComponent<Ball>();
  if (!ball) return;
  logicManager->CheckStartOfPhaseFromPlayerByBall(ball->ballIndex, ball->transform().Position());
}

}  // namespace qr

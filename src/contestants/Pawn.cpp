/*
 * Gives a contestant its looks, walks it over the nav mesh, and handles its fall, revival and end
 * pose. SetNewTarget starts a sequence that hands the agent a path and raises the has-target flag,
 * and PawnLateUpdate then runs MoveToTarget each frame while that flag is set. Fall disables the
 * agent, which also halts that walking, and OnRevivePawn enables it again. A cheer or a win
 * instead destroys the agent and the rigidbody, so code after that point has to cope with both
 * being null.
 */
#include "contestants/Pawn.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "contestants/AI.h"
#include "contestants/AIManager.h"
#include "contestants/AISpot.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterColorChange.h"
#include "contestants/CharacterFaceChange.h"
#include "contestants/ContestantCues.h"
#include "contestants/NameLabel.h"
#include "contestants/Player.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/sequence/Wait.h"
#include "match/LogicManager.h"

namespace qr {

namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// A rotation about the vertical axis that looks along `direction`; identity for no direction.
glm::quat YawToward(const glm::vec3& direction) {
  if (direction.x == 0.0f && direction.z == 0.0f) return kIdentity;
  // Passing x first measures the angle from +z: a direction of (0, 0, 1) gives 0 degrees and (1,
  // 0, 0) gives 90. Height plays no part.
  const float yawDegrees = glm::degrees(std::atan2(direction.x, direction.z));
  return Transform::EulerToQuat({0.0f, yawDegrees, 0.0f});
}

}  // namespace

void Pawn::Awake() {
  if (!animations) animations = gameObject().GetComponent<CharacterAnimations>();
  if (!agent) agent = gameObject().GetComponent<NavMeshAgent>();
  if (!rig) rig = gameObject().GetComponent<Rigidbody>();
}

NavMeshAgent* Pawn::Agent() const {
  return agent.Get();
}

void Pawn::FaceTowardOnGround(GameObject& object, const glm::vec3& target) {
  // About the vertical axis only: the picture screen hangs high above the stage, and a pawn
  // that pitched up toward it would lean backwards.
  object.transform().SetRotation(YawToward(target - object.transform().Position()));
}

// Stores the match references, instantiates the model and picks a walk style last. The rigidbody
// and animation component must be set by now, since the drag and the new model's animator are
// skipped without them.
void Pawn::SetPawnIdentity(LogicManager* logic, AIManager* manager, Player* playerPawn,
                           std::string_view characterModel, AISpot* spot,
                           const glm::vec3& startPosition, std::string name,
                           const glm::vec3& screenPosition, float drag, bool keepToTheEnd,
                           bool isPlayer, const glm::vec4& color, bool lookAtScreen) {
  logicManager = logic;
  aiManager = manager;
  player = playerPawn;
  currentCamera = Camera::Main(GetEngine());

  aiSpot = spot;
  aiName = std::move(name);
  startLocaion = startPosition;
  if (aiNameText) aiNameText->SetText(aiName);
  picturesScreenPosition = screenPosition;

  if (rig) rig->SetDrag(drag);
  willKeepToTheEnd = keepToTheEnd;
  lookAtScreenWhileOnAnswer = lookAtScreen;

  // Inside the model holder, so the model turns with it toward the target.
  Transform& modelParent = aiModel ? aiModel->transform() : transform();
  GameObject* model =
      GetEngine().Templates().Instantiate(characterModel, gameObject().GetScene(), &modelParent);
  if (model) {
    _model = model;
    if (animations) animations->anim = model->GetComponentInChildren<Animator>();
    if (auto* colorChange = model->GetComponentInChildren<CharacterColorChange>()) {
      colorChange->SetNewColor(color);
    }
    characterFaceChange = model->GetComponentInChildren<CharacterFaceChange>();
  }

  // Without crazy walks the three style fields keep the values they already had.
  if (!logic || !logic->isWithCrazyWalkAnimations) return;
  WalkStyle style;
  if (isPlayer) {
    const GameManager* profile = GameManager::Instance();
    style =
        WalkStyles::ForPlayerWalkAnimationIndex(profile ? profile->GetCurrentWalkAnimIndex() : 0);
  } else {
    style = WalkStyles::RandomCompetitorStyle(GetRandom());
  }
  walkStateType = style.walkStateType;
  endWalkStateType = style.endWalkStateType;
  endWalkActivateDistance = style.endWalkActivateDistance;
}

void Pawn::SetNewNameCosmetically(std::string newName) {
  aiName = std::move(newName);
  if (aiNameText) aiNameText->SetText(aiName);
}

// Only one target sequence runs at a time. Stopping the earlier one keeps a sequence still waiting
// for its agent from overwriting the newer target.
void Pawn::SetNewTarget(const glm::vec3& location, bool isToStartPosition, float thinkingDelay) {
  StopSequence(_targetSequence);
  _targetSequence = StartSequence(SetNewTargetLerp(location, isToStartPosition, thinkingDelay));
}

Sequence Pawn::SetNewTargetLerp(glm::vec3 location, bool isToStartPosition, float thinkingDelay) {
  (void)thinkingDelay;
  // Set on departure, not on arrival. MoveToTarget reads it on the way, to hold back the end walk,
  // and at rest, to choose the facing.
  isInStartPosition = isToStartPosition;
  NavMeshPath path;
  newTargetLocation = location;
  // A pawn without an agent gets one frame to obtain it; if there is still none, no path is set
  // and the has-target flag is left as it was.
  if (!Agent()) co_await NextFrame();
  if (NavMeshAgent* walker = Agent()) {
    walker->CalculatePath(newTargetLocation, path);
    // A partial path would stop short of the target: keep the previous movement instead.
    if (path.Status() != NavMeshPathStatus::PathPartial) {
      walker->SetDestination(newTargetLocation);
      walker->SetPath(path);
      SetHasTargetLocation(true);
    }
  }
  ForgetTargetSequence();
}

void Pawn::ToStartLocation() {
  SetNewTarget(startLocaion, true, 0.0f);
  transform().SetRotation(kIdentity);
}

// Clearing the flag also stops the resting pose that MoveToTarget would otherwise apply again each
// frame.
void Pawn::ResetTargetLocation() {
  SetHasTargetLocation(false);
  if (NavMeshAgent* walker = Agent()) walker->ResetPath();
}

void Pawn::RotateToTarget(const glm::vec3& location) {
  if (!aiModel) return;
  Transform& holder = aiModel->transform();
  const glm::quat target = YawToward(location - holder.Position());
  // Turns the model holder only, by a share of the remaining angle: a frame of 0.02 s gives a
  // blend factor of 0.1.
  holder.SetRotation(Mathf::Lerp(holder.Rotation(), target, GetTime().DeltaTime() * 5.0f));
}

// Puts the pawn at a random point on the line between two successive entries of the index list.
// From x = 2 to x = 6, a draw of 0.25 gives x = 3.
void Pawn::MoveToRandomMeshPoint() {
  const NavMesh* mesh = GetEngine().GetService<NavMesh>();
  if (!mesh) return;
  const NavMeshTriangulation& triangles = mesh->CalculateTriangulation();
  const int indexCount = static_cast<int>(triangles.indices.size());
  // Fewer than three indices hold no whole triangle, so the pawn stays where it is.
  if (indexCount < 3) return;
  Random& random = GetRandom();
  const int a = random.Range(0, indexCount - 3);
  const auto vertexAt = [&](int entry) -> const glm::vec3& {
    return triangles.vertices[static_cast<size_t>(triangles.indices[static_cast<size_t>(entry)])];
  };
  const glm::vec3& from = vertexAt(a);
  const glm::vec3& to = vertexAt(a + 1);
  transform().SetPosition(from + (to - from) * random.Range(0.0f, 1.0f));
}

// Handles three cases in order: off the mesh, walking a path, and at rest with no path left.
// Arrival does not clear the has-target flag, so the resting case keeps running on later frames.
void Pawn::MoveToTarget() {
  NavMeshAgent* walker = Agent();
  if (!walker) return;
  if (!walker->IsOnNavMesh()) {
    MoveToRandomMeshPoint();
    // The old target is dropped after the jump, so the pawn stands until SetNewTarget is called
    // again.
    SetHasTargetLocation(false);
    return;
  }
  if (walker->HasPath()) {
    // A straight line to the requested target, not the length of path left.
    const float distance = glm::distance(transform().Position(), newTargetLocation);
    const glm::vec3 pathEnd = walker->Destination();
    if (distance <= kArrivalDistance) {
      isEndWalkAnimActivated = false;
      RotateToTarget(pathEnd);
      walker->SetVelocity(glm::vec3{0.0f});
      // The end walk may have changed the speed, so it is restored for the next journey.
      walker->SetSpeed(kCruiseSpeed);
      // With the path gone, the next frame falls through to the resting pose below.
      walker->ResetPath();
      if (animations) {
        animations->CallEndWalkAnimationCommend(Enums::CharacterEndWalkAnimationTypes::Run);
      }
      return;
    }
    RotateToTarget(pathEnd);
    const bool crazyWalks = logicManager && logicManager->isWithCrazyWalkAnimations;
    // The end walk starts once per approach, only for a pawn whose main walk is Run, and not on
    // the way back to the start. The flag keeps later frames from starting it again until arrival
    // clears it.
    if (crazyWalks && !isInStartPosition &&
        walkStateType == Enums::CharacterWalkAnimationTypes::Run && !isEndWalkAnimActivated &&
        distance <= endWalkActivateDistance) {
      isEndWalkAnimActivated = true;
      if (animations) animations->CallEndWalkAnimationCommend(endWalkStateType);
      walker->SetSpeed(GetEndWalkVelocitySpeed(endWalkStateType));
    }
    walker->SetVelocity(walker->DesiredVelocity());
    return;
  }
  // RotateToTarget has left the holder turned, so each resting pose sets both the pawn's rotation
  // and the holder's local one.
  if (isInStartPosition) {
    FaceTowardOnGround(gameObject(), picturesScreenPosition);
    if (aiModel) aiModel->transform().SetLocalRotation(kIdentity);
  } else {
    transform().SetRotation(kIdentity);
    if (aiModel) {
      aiModel->transform().SetLocalEulerAngles(
          {0.0f, lookAtScreenWhileOnAnswer ? 0.0f : 180.0f, 0.0f});
    }
  }
}

void Pawn::PawnLateUpdate() {
  // The label object only turns to the camera: nothing else reads its rotation.
  if (nameCanvas && GetEngine().LooksShown()) {
    Transform& label = nameCanvas->transform();
    if (currentCamera) {
      // Looks at the camera's mirror point, so the label's forward axis points away from the
      // camera: with the label at z = 0 and the camera at z = -10, the point is z = 10.
      label.LookAt(2.0f * label.Position() - currentCamera->transform().Position());
    } else {
      label.SetRotation(kIdentity);
    }
  }
  // Tested before the agent, because a winner no longer has one.
  if (GameEndState() == Enums::GameEndStateTypes::Win && winningPlatform) {
    PlaceOnWinningPlatform(*winningPlatform);
    return;
  }
  NavMeshAgent* walker = Agent();
  if (!walker || !walker->Enabled()) return;
  // Moves before the velocity is read, so a pawn that arrives this frame, with its velocity set to
  // zero, already shows Idle.
  if (HasTargetLocation()) MoveToTarget();
  if (!animations) return;
  const bool moving = glm::length(walker->Velocity()) > 1.0f;
  animations->CallWalkAnimationCommend(moving ? MovingWalkAnimation()
                                              : Enums::CharacterWalkAnimationTypes::Idle);
}

// The references are cleared at once, so the null checks elsewhere treat both components as gone
// from here on.
void Pawn::RemoveAgentAndBody() {
  if (NavMeshAgent* walker = Agent()) Destroy(*walker);
  agent.Reset();
  if (rig) Destroy(*rig);
  rig.Reset();
}

// Cheer and Win strip the components before posing, so PawnLateUpdate sends no walk command over
// the end animation. Other values are only stored.
void Pawn::SetGameEndState(Enums::GameEndStateTypes value) {
  _gameEndState = value;
  if (value == Enums::GameEndStateTypes::Cheer) {
    RemoveAgentAndBody();
    if (animations) {
      animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Cheer, true);
    }
  } else if (value == Enums::GameEndStateTypes::Win) {
    winningPlatform = logicManager ? logicManager->currentWinningPlatform : Ref<GameObject>{};
    RemoveAgentAndBody();
    if (animations) {
      animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Win, true);
    }
  }
}

void Pawn::Fall() {
  // Set before the sequences start, because their loops run only while the pawn counts as fallen.
  SetIsFell(true);
  // Releases the spot only if this pawn is still its occupant, so one since taken by another
  // competitor is left alone.
  if (aiSpot && aiSpot->currentAIOccupying.Get() == dynamic_cast<AI*>(this)) {
    aiSpot->currentAIOccupying.Reset();
  }
  if (NavMeshAgent* walker = Agent()) walker->SetEnabled(false);
  const Enums::SceneThemeTypes theme =
      logicManager ? logicManager->currentThemeType : Enums::SceneThemeTypes::Beach;
  // Desert sinks the pawn and Space lifts it by sequence; the other themes, and a pawn without a
  // manager, leave the drop to gravity.
  if (theme == Enums::SceneThemeTypes::Desert) {
    StartSequence(DigDownLerp());
  } else if (theme == Enums::SceneThemeTypes::Space) {
    StartSequence(LavitateUpLerp());
  } else if (rig) {
    rig->SetIsKinematic(false);
    rig->SetUseGravity(true);
  }
  if (animations) {
    animations->CallSceneThemeTypeAnimationCommand(theme);
    animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Fall, true);
  }
  if (auto* cues = GetEngine().GetService<ContestantCues>()) {
    cues->PlaySplashSoundBySceneThemeType(theme);
  }
  AfterFall(theme);
}

Sequence Pawn::DigDownLerp() {
  while (IsFell()) {
    // Half a unit per second, so two seconds sink it by one unit. The loop ends once OnRevivePawn
    // clears the fallen flag.
    transform().Translate({0.0f, -0.5f * GetTime().DeltaTime(), 0.0f});
    co_await NextFrame();
  }
}

Sequence Pawn::LavitateUpLerp() {
  while (IsFell()) {
    transform().Translate({0.0f, 3.0f * GetTime().DeltaTime(), 0.0f});
    co_await NextFrame();
  }
}

void Pawn::OnTriggerEnter(GameObject& other) {
  if (other.Layer() != "Ocean" || isSplashed || !logicManager) return;
  GameObject* effect = logicManager->GetFromSplashParticlesPool();
  // An empty pool leaves isSplashed unset, so a later trigger can still splash.
  if (!effect) return;
  isSplashed = true;
  const glm::vec3 at = transform().Position();
  // The effect takes the pawn's x and z but the water's height less one: a pawn at (2, -3, 5) over
  // water at y = -4 splashes at (2, -5, 5).
  effect->transform().SetPosition({at.x, other.transform().Position().y - 1.0f, at.z});
  effect->SetActive(true);
}

// Undoes Fall: the agent comes back on before the warp that uses it, and the body returns to
// kinematic without gravity, its falling speed cleared.
void Pawn::OnRevivePawn() {
  SetChosenAnswer(-1);
  NavMeshAgent* walker = Agent();
  if (walker) walker->SetEnabled(true);
  if (rig) {
    rig->SetIsKinematic(true);
    rig->SetUseGravity(false);
    rig->SetVelocity(glm::vec3{0.0f});
  }
  const NavMesh* mesh = GetEngine().GetService<NavMesh>();
  if (walker && mesh) {
    // Searches within one unit of the start position; if no mesh point is found there, the pawn is
    // not moved.
    if (const auto nearest = mesh->SamplePosition(startLocaion, 1.0f, 1)) {
      walker->Warp(nearest->position);
    }
  }
  transform().SetRotation(kIdentity);
  if (animations) {
    animations->CallSceneThemeTypeAnimationCommand(logicManager ? logicManager->currentThemeType
                                                                : Enums::SceneThemeTypes::Beach);
    animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Fall, false);
  }
  // Ends a sinking or rising loop at its next check, before it can move the pawn off its start
  // position again.
  SetIsFell(false);
}

void Pawn::ChangeCharacterFace(Enums::CharacterFaceTypes faceType) {
  if (characterFaceChange) characterFaceChange->SetNewFace(faceType);
}

void Pawn::HideNameCanvas() {
  if (nameCanvas) nameCanvas->SetActive(false);
}

}  // namespace qr

#pragma once

#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "contestants/WalkStyles.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class AIManager;
class AISpot;
class Camera;
class CharacterAnimations;
class CharacterFaceChange;
class GameObject;
class LogicManager;
class NameLabel;
class NavMeshAgent;
class Player;
class Rigidbody;

// The contestant base shared by the player and the competitors: identity (model, colour, name),
// walking on the navigation mesh to a target with its walking style and end-walk flourish, the
// chosen answer, falling by the stage theme, revival, and the end-of-stage poses.
//
// The pawn's template carries, besides the Pawn-derived component (added last, so it finds the
// others at creation): a NavMeshAgent, a Rigidbody (kinematic, no gravity) with a collider, a
// name label object facing the camera, a model holder object and CharacterAnimations.
class Pawn : public Component {
 public:
  // Agent speed outside a flourish, units per second.
  static constexpr float kCruiseSpeed = WalkStyles::kCruiseSpeed;
  // Within this distance of its target (units) a pawn has arrived.
  static constexpr float kArrivalDistance = 0.1f;

  Enums::PawnType pawnType = Enums::PawnType::AI;
  // Turned toward the movement target; faces the picture screen or away at an answer.
  Ref<GameObject> aiModel;
  // The name label's object; turned to face the way the camera looks, every late frame.
  Ref<GameObject> nameCanvas;
  Ref<NameLabel> aiNameText;
  Ref<CharacterAnimations> animations;
  bool willKeepToTheEnd = false;
  Ref<NavMeshAgent> agent;
  glm::vec3 newTargetLocation{0.0f};
  glm::vec3 startLocaion{0.0f};
  bool isInStartPosition = true;
  bool isSplashed = false;
  bool lookAtScreenWhileOnAnswer = true;
  std::string aiName;
  // Only used for falling.
  Ref<Rigidbody> rig;
  Ref<Camera> currentCamera;
  Ref<LogicManager> logicManager;
  Ref<AIManager> aiManager;
  Ref<CharacterFaceChange> characterFaceChange;
  glm::vec3 picturesScreenPosition{0.0f};
  Ref<Player> player;
  Ref<GameObject> winningPlatform;
  Enums::CharacterWalkAnimationTypes walkStateType = Enums::CharacterWalkAnimationTypes::Run;
  Enums::CharacterEndWalkAnimationTypes endWalkStateType =
      Enums::CharacterEndWalkAnimationTypes::Run;
  float endWalkActivateDistance = 0.0f;
  bool isEndWalkAnimActivated = false;
  Ref<AISpot> aiSpot;

  QR_SCENE_REFERENCES(aiModel, nameCanvas, aiNameText, animations, agent, rig, logicManager,
                      aiManager, characterFaceChange)

  void Awake() override;
  void OnTriggerEnter(GameObject& other) override;

  [[nodiscard]] virtual bool IsFell() const { return _isFell; }
  virtual void SetIsFell(bool value) { _isFell = value; }
  [[nodiscard]] virtual bool HasTargetLocation() const { return _hasTargetLocation; }
  virtual void SetHasTargetLocation(bool value) { _hasTargetLocation = value; }
  [[nodiscard]] virtual int ChosenAnswer() const { return _chosenAnswer; }
  virtual void SetChosenAnswer(int value) { _chosenAnswer = value; }
  [[nodiscard]] virtual Enums::GameEndStateTypes GameEndState() const { return _gameEndState; }
  // Cheer and Win remove the agent and the physics body for good and start their pose.
  virtual void SetGameEndState(Enums::GameEndStateTypes value);
  // Replaces any running target sequence by one toward `location`. `thinkingDelay` (seconds)
  // is used by competitors only.
  virtual void SetNewTarget(const glm::vec3& location, bool isToStartPosition, float thinkingDelay);

  // Gives a freshly created pawn its identity; called once. `characterModel` names the model's
  // template; `color` is RGBA 0..1; `drag` the physics body's drag per second.
  void SetPawnIdentity(LogicManager* logic, AIManager* manager, Player* playerPawn,
                       std::string_view characterModel, AISpot* spot,
                       const glm::vec3& startPosition, std::string name,
                       const glm::vec3& screenPosition, float drag, bool keepToTheEnd,
                       bool isPlayer, const glm::vec4& color, bool lookAtScreen);
  void SetNewNameCosmetically(std::string newName);
  void ToStartLocation();
  void ResetTargetLocation();
  // A second chance: back on its feet at the mesh point nearest its start spot, no answer.
  void OnRevivePawn();
  void Fall();
  // One frame of steering toward the target.
  void MoveToTarget();
  void ChangeCharacterFace(Enums::CharacterFaceTypes faceType);
  void HideNameCanvas();

  // The flourish table (distance and speed by flourish).
  [[nodiscard]] static float GetRandomEndWalkDistanceBeforeActivated(
      Enums::CharacterEndWalkAnimationTypes flourish) {
    return WalkStyles::GetRandomEndWalkDistanceBeforeActivated(flourish);
  }
  [[nodiscard]] static float GetEndWalkVelocitySpeed(
      Enums::CharacterEndWalkAnimationTypes flourish) {
    return WalkStyles::GetEndWalkVelocitySpeed(flourish);
  }

  // Turns `object` to face `target` about the vertical axis only.
  static void FaceTowardOnGround(GameObject& object, const glm::vec3& target);

  // The instantiated character model (a child of the pawn); empty before identity.
  [[nodiscard]] const Ref<GameObject>& Model() const { return _model; }

 protected:
  virtual Sequence SetNewTargetLerp(glm::vec3 location, bool isToStartPosition,
                                    float thinkingDelay);
  // The late-frame work both kinds do once per frame after all other updates.
  void PawnLateUpdate();
  // Where a winner stands on the winning platform, every late frame.
  virtual void PlaceOnWinningPlatform(const GameObject& platform) = 0;
  // The walking animation while the pawn moves faster than 1 unit per second.
  [[nodiscard]] virtual Enums::CharacterWalkAnimationTypes MovingWalkAnimation() const = 0;
  // Competitors are removed from the scene a while after they fell.
  virtual void AfterFall(Enums::SceneThemeTypes theme) { (void)theme; }

  // Blends the model holder's rotation toward `location`, about the vertical axis only.
  void RotateToTarget(const glm::vec3& location);
  // The agent, when it exists and has not been removed.
  [[nodiscard]] NavMeshAgent* Agent() const;
  void ForgetTargetSequence() { _targetSequence = {}; }

 private:
  Sequence DigDownLerp();
  Sequence LavitateUpLerp();
  void MoveToRandomMeshPoint();
  void RemoveAgentAndBody();

  bool _hasTargetLocation = false;
  int _chosenAnswer = -1;
  bool _isFell = false;
  Enums::GameEndStateTypes _gameEndState = Enums::GameEndStateTypes::None;
  SequenceHandle _targetSequence;
  Ref<GameObject> _model;
};

}  // namespace qr

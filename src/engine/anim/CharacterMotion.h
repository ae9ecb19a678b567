#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class GameObject;

// The procedural moves of a capsule-and-limbs character.
enum class CharacterMove {
  Idle,
  Run,
  Fly,
  HurricaneKick,
  DiveRoll,
  FlyingKick,
  FrontFlip,
  FrontTwistFlip,
  HitToHead,
  HitToTheLegs,
  JumpOver,
  RunningForwardFlip,
  StartToRoll,
  Win,
  Fall,
  Cheer,
  SadIdle,
  SadKick,
  SpecialRewarded,
};

// Moves the parts of a character model from the state of the Animator on the same object (or
// its parent): each state name maps to a move (the standard names map to the move of that name;
// SetStateMove adds others), and a move is a pose over time applied on top of the rest pose the
// parts had at Start. A state change blends from the last pose over the transition's duration.
// Parts are found by name anywhere below this object; missing parts are skipped.
// Runs in LateUpdate after the animator stepped (it is added after the animator). While the
// engine's looks are hidden (Engine::LooksShown) it follows the state but poses nothing.
class CharacterMotion : public Component {
 public:
  static constexpr std::array<std::string_view, 6> kPartNames{"Body", "Head", "ArmL",
                                                              "ArmR", "LegL", "LegR"};
  enum Part { Body, Head, ArmL, ArmR, LegL, LegR, PartCount };

  struct PartPose {
    glm::vec3 offset{0.0f};  // scene units, added to the rest position
    glm::vec3 euler{0.0f};   // degrees, applied after the rest rotation
  };
  using Pose = std::array<PartPose, PartCount>;

  void SetStateMove(std::string state, CharacterMove move);
  // The move the animator's current state maps to (Idle for unknown states).
  [[nodiscard]] CharacterMove CurrentMove() const { return _move; }

  // The pose of `move` at `seconds` into it; `normalized` is the animator's normalized time
  // (one-shot moves use it, looping ones use seconds).
  [[nodiscard]] static Pose PoseAt(CharacterMove move, float seconds, float normalized);

  void Start() override;
  void LateUpdate() override;

 private:
  struct Rest {
    Ref<GameObject> part;  // empty when the model has no such part (or it was destroyed)
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  [[nodiscard]] CharacterMove MoveFor(std::string_view state) const;
  void Apply(const Pose& pose);

  std::map<std::string, CharacterMove, std::less<>> _stateMoves;
  Ref<Animator> _animator;
  std::array<Rest, PartCount> _rest{};
  CharacterMove _move = CharacterMove::Idle;
  std::string _state;
  Pose _lastPose{};
  Pose _blendFrom{};
  float _blendSeconds = 0.0f;
  bool _started = false;
  // _lastPose is the pose the parts have now: at first the zero pose, their rest; false once a
  // frame went by with the looks hidden.
  bool _posed = true;
};

}  // namespace qr

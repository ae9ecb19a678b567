/*
 * Animates a character by computing a pose from the animator's state each frame and writing it to
 * the parts. Start finds the parts and records their rest pose; LateUpdate then maps the state
 * name to a move, gets the pose from PoseAt, blends it with the previous one after a state change
 * and passes it to Apply. Poses are offsets from rest and not from the last frame, so errors do
 * not add up over time.
 */
#include "engine/anim/CharacterMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace qr {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A named string, so that the state reference in LateUpdate has an object to bind to when there is
// no animator.
const std::string kMotionIdleState = "Idle";

struct MoveName {
  std::string_view name;
  CharacterMove move;
};
// The last two states have no move of their own and share Run; they are separate states only for
// the sake of their transitions.
constexpr std::array<MoveName, 21> kStandardMoves{{
    {"Idle", CharacterMove::Idle},
    {"Run", CharacterMove::Run},
    {"Fly", CharacterMove::Fly},
    {"HurricaneKick", CharacterMove::HurricaneKick},
    {"DiveRoll", CharacterMove::DiveRoll},
    {"FlyingKick", CharacterMove::FlyingKick},
    {"FrontFlip", CharacterMove::FrontFlip},
    {"FrontTwistFlip", CharacterMove::FrontTwistFlip},
    {"HitToHead", CharacterMove::HitToHead},
    {"HitToTheLegs", CharacterMove::HitToTheLegs},
    {"JumpOver", CharacterMove::JumpOver},
    {"RunningForwardFlip", CharacterMove::RunningForwardFlip},
    {"StartToRoll", CharacterMove::StartToRoll},
    {"Win", CharacterMove::Win},
    {"Fall", CharacterMove::Fall},
    {"Cheer", CharacterMove::Cheer},
    {"SadIdle", CharacterMove::SadIdle},
    {"SadKick", CharacterMove::SadKick},
    {"SpecialRewarded", CharacterMove::SpecialRewarded},
    {"FlourishRun", CharacterMove::Run},
    {"PreviewWalk", CharacterMove::Run},
}};

// Searches depth first: a child is tested before its own descendants, and those before the next
// sibling. With duplicate names the first in that order wins, and the root itself is not tested.
Transform* FindBelow(Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    if (child->gameObject().Name() == name) return child;
    if (Transform* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// 0 -> 1 -> 0 over a one-shot move: the arc of a jump.
float Arc(float n) {
  // The clamp matters because normalized time goes past 1 after the first play. It also lets
  // callers squeeze the arc: Arc(n * 2) peaks at n = 0.25 and is back to about 0 from n = 0.5 on.
  return std::sin(kPi * std::clamp(n, 0.0f, 1.0f));
}

using Pose = CharacterMotion::Pose;
using P = CharacterMotion::Part;

// The running stride, shared by the moves that run.
void Stride(Pose& pose, float seconds, float strideHz, float swing) {
  // Legs swing against each other and each arm against the leg on its side; a swing of 40 gives
  // arms 44 degrees. The absolute value lifts the body twice per stride. The body's height and
  // pitch are overwritten here, so a move that changes them has to do so after this call.
  const float s = std::sin(2.0f * kPi * strideHz * seconds);
  pose[P::LegL].euler.x = swing * s;
  pose[P::LegR].euler.x = -swing * s;
  pose[P::ArmL].euler.x = -1.1f * swing * s;
  pose[P::ArmR].euler.x = 1.1f * swing * s;
  pose[P::Body].offset.y = 0.06f * std::abs(s);
  pose[P::Body].euler.x = 10.0f;
}

void ArmsUp(Pose& pose, float degrees) {
  // The sides are mirrored by sign. Only z is set, so a swing already stored in x is kept.
  pose[P::ArmL].euler.z = degrees;
  pose[P::ArmR].euler.z = -degrees;
}

}  // namespace

void CharacterMotion::SetStateMove(std::string state, CharacterMove move) {
  // Replaces any earlier mapping of the state. LateUpdate looks the move up only when the state
  // name changes, so remapping the current state shows the next time it is entered.
  _stateMoves[std::move(state)] = move;
}

CharacterMove CharacterMotion::MoveFor(std::string_view state) const {
  // Added mappings are searched first, so they can also override a standard name.
  if (const auto it = _stateMoves.find(state); it != _stateMoves.end()) return it->second;
  for (const MoveName& entry : kStandardMoves) {
    if (entry.name == state) return entry.move;
  }
  return CharacterMove::Idle;
}

CharacterMotion::Pose CharacterMotion::PoseAt(CharacterMove move, float t, float n) {
  // Every part starts at zero, which means rest, so each case sets only what its move changes.
  Pose pose{};
  const float wave = std::sin(2.0f * kPi * t);
  switch (move) {
    case CharacterMove::Idle:
      // The body bobs every 1.6 s and the head sways every 3.2 s, so the whole pose repeats every
      // 3.2 s.
      pose[P::Body].offset.y = 0.03f * std::sin(2.0f * kPi * t / 1.6f);
      pose[P::Head].euler.z = 3.0f * std::sin(2.0f * kPi * t / 3.2f);
      ArmsUp(pose, 6.0f + 3.0f * std::sin(2.0f * kPi * t / 1.6f));
      break;
    case CharacterMove::Run:
      Stride(pose, t, 2.2f, 40.0f);
      break;
    case CharacterMove::Fly:
      pose[P::Body].euler.x = 70.0f;
      pose[P::Body].offset.y = 0.35f + 0.05f * wave;
      pose[P::ArmL].euler.x = -170.0f;
      pose[P::ArmR].euler.x = -170.0f;
      pose[P::LegL].euler.x = 10.0f * std::sin(2.0f * kPi * 3.0f * t);
      pose[P::LegR].euler.x = -10.0f * std::sin(2.0f * kPi * 3.0f * t);
      break;
    case CharacterMove::HurricaneKick:
      pose[P::Body].euler.y = 720.0f * t;  // two turns a second
      pose[P::Body].offset.y = 0.25f + 0.05f * wave;
      pose[P::LegL].euler.z = 80.0f;
      pose[P::LegR].euler.x = -60.0f;
      ArmsUp(pose, 40.0f);
      break;
    case CharacterMove::DiveRoll:
      // A full 360 degrees ends in the orientation it began with, so the roll closes without a
      // turn left over.
      pose[P::Body].euler.x = 360.0f * Evaluate(Ease::InOutQuad, n);
      // A short hop and then a tuck: at n = 0.25 the body is at about 0.4 - 0.21 = 0.19, at n =
      // 0.5 the hop is over and it is at -0.3, and at n = 1 it is back at rest.
      pose[P::Body].offset.y = 0.4f * Arc(n * 2.0f) - 0.3f * Arc(n);
      pose[P::LegL].euler.x = pose[P::LegR].euler.x = -90.0f * Arc(n);
      break;
    case CharacterMove::FlyingKick:
      pose[P::Body].offset.y = 0.6f * Arc(n);
      pose[P::Body].euler.x = -20.0f * Arc(n);
      pose[P::LegR].euler.x = -90.0f * Arc(n);
      pose[P::LegL].euler.x = 30.0f * Arc(n);
      ArmsUp(pose, 60.0f * Arc(n));
      break;
    case CharacterMove::FrontFlip:
    case CharacterMove::FrontTwistFlip:
      pose[P::Body].euler.x = 360.0f * Evaluate(Ease::InOutCubic, n);
      if (move == CharacterMove::FrontTwistFlip) {
        pose[P::Body].euler.y = 360.0f * Evaluate(Ease::InOutQuad, n);
      }
      pose[P::Body].offset.y = 0.8f * Arc(n);
      pose[P::LegL].euler.x = pose[P::LegR].euler.x = -90.0f * Arc(n);
      pose[P::ArmL].euler.x = pose[P::ArmR].euler.x = -60.0f * Arc(n);
      break;
    case CharacterMove::HitToHead:
      // The head snaps back and recovers in the first half, while the body is at its furthest at n
      // = 0.5.
      pose[P::Head].euler.x = -35.0f * Arc(n * 2.0f);
      pose[P::Body].euler.x = -25.0f * Arc(n);
      pose[P::Body].offset.y = -0.1f * Arc(n);
      ArmsUp(pose, 70.0f * Arc(n));
      break;
    case CharacterMove::HitToTheLegs:
      pose[P::Body].euler.x = -80.0f * Arc(n);
      pose[P::Body].offset.y = 0.3f * Arc(n);
      pose[P::LegL].euler.x = pose[P::LegR].euler.x = -70.0f * Arc(n);
      ArmsUp(pose, 90.0f * Arc(n));
      break;
    case CharacterMove::JumpOver:
      pose[P::Body].offset.y = 0.9f * Arc(n);
      pose[P::LegL].euler.x = -60.0f * Arc(n);
      pose[P::LegR].euler.x = 60.0f * Arc(n);
      ArmsUp(pose, 150.0f * Arc(n));
      break;
    case CharacterMove::RunningForwardFlip: {
      Stride(pose, t, 2.2f, 40.0f);
      // The flip fills n = 0.2 to 0.8, with plain running before and after. At n = 0.5 flip is
      // 0.5, giving a pitch of 10 + 180 = 190 degrees; it ends at 370, which looks the same as the
      // stride's 10.
      const float flip = std::clamp((n - 0.2f) / 0.6f, 0.0f, 1.0f);
      pose[P::Body].euler.x = 10.0f + 360.0f * Evaluate(Ease::InOutQuad, flip);
      // Added to the stride's bob instead of replacing it.
      pose[P::Body].offset.y += 0.7f * Arc(flip);
      break;
    }
    case CharacterMove::StartToRoll:
      pose[P::Body].euler.x = 720.0f * n;
      // The body dips to -0.2 at n = 0.125 and stays at 0.1 from n = 0.25 on, while the roll makes
      // two turns.
      pose[P::Body].offset.y = -0.3f * Arc(std::min(1.0f, n * 4.0f)) + 0.1f;
      pose[P::LegL].euler.x = pose[P::LegR].euler.x = -100.0f;
      pose[P::ArmL].euler.x = pose[P::ArmR].euler.x = -100.0f;
      break;
    case CharacterMove::Win:
      // One hop every 0.9 s, which matches the length of the "Win" state, so a play ends on the
      // ground.
      pose[P::Body].offset.y = 0.5f * std::abs(std::sin(kPi * t / 0.9f));
      ArmsUp(pose, 150.0f + 15.0f * std::sin(2.0f * kPi * 2.0f * t));
      break;
    case CharacterMove::Fall:
      pose[P::Body].euler.x = -200.0f * t;
      ArmsUp(pose, 120.0f + 40.0f * std::sin(12.0f * t));
      pose[P::LegL].euler.x = 40.0f * std::sin(10.0f * t);
      pose[P::LegR].euler.x = -40.0f * std::sin(10.0f * t);
      break;
    case CharacterMove::Cheer:
      pose[P::Body].offset.y = 0.15f * std::abs(std::sin(2.0f * kPi * t));
      ArmsUp(pose, 140.0f + 30.0f * std::sin(2.0f * kPi * 2.0f * t));
      break;
    case CharacterMove::SadIdle:
      pose[P::Head].euler.x = 25.0f;
      pose[P::Body].offset.y = -0.04f + 0.01f * std::sin(2.0f * kPi * t / 2.5f);
      pose[P::Body].euler.x = 8.0f;
      ArmsUp(pose, 2.0f);
      break;
    case CharacterMove::SadKick:
      pose[P::Head].euler.x = 20.0f;
      pose[P::LegR].euler.x = -70.0f * Arc(n);
      pose[P::Body].euler.x = -10.0f * Arc(n);
      break;
    case CharacterMove::SpecialRewarded:
      // At n = 1 the turn and the hop are complete, but the arms stay raised until another move
      // takes over.
      pose[P::Body].euler.y = 360.0f * Evaluate(Ease::InOutCubic, std::min(1.0f, n));
      pose[P::Body].offset.y = 0.4f * Arc(std::min(1.0f, n));
      ArmsUp(pose, 150.0f);
      break;
  }
  return pose;
}

void CharacterMotion::Start() {
  Animator* animator = gameObject().GetComponent<Animator>();
  // An animator on this object takes precedence over one further up.
  if (animator == nullptr) animator = gameObject().GetComponentInParent<Animator>();
  if (animator != nullptr) _animator = Ref<Animator>(*animator);
  for (int i = 0; i < PartCount; ++i) {
    // The index ties kPartNames to the Part enum, so both must keep the same order. Whatever
    // position and rotation a part has now becomes the base of all later poses.
    Rest& rest = _rest[static_cast<size_t>(i)];
    Transform* part = FindBelow(transform(), kPartNames[static_cast<size_t>(i)]);
    if (part != nullptr) {
      rest.part = Ref<GameObject>(part->gameObject());
      rest.position = part->LocalPosition();
      rest.rotation = part->LocalRotation();
    }
  }
  _started = true;
}

void CharacterMotion::LateUpdate() {
  if (!_started) return;
  Animator* animator = _animator.Get();
  const std::string& state = animator != nullptr ? animator->CurrentStateName() : kMotionIdleState;
  const bool shown = GetEngine().LooksShown();
  if (state != _state) {
    // Kept as a copy to compare with the next frame's name.
    _state = state;
    _move = MoveFor(state);
    // This is the last pose shown, which may itself be halfway through a blend, so interrupting a
    // blend causes no jump.
    _blendFrom = _lastPose;
    // A pose last worked out before the looks were hidden is no place to blend from.
    _blendSeconds = animator != nullptr && _posed ? animator->TransitionDuration() : 0.0f;
  }
  if (!shown) {
    // Nothing draws the parts: the move is followed, the pose is not worked out.
    _posed = false;
    return;
  }
  // Without an animator time stays at 0, so the character holds the first Idle pose, with its arms
  // 6 degrees out.
  const float seconds = animator != nullptr ? animator->StateTime() : 0.0f;
  const float normalized = animator != nullptr ? animator->NormalizedTime() : 0.0f;
  Pose pose = PoseAt(_move, seconds, normalized);
  if (_posed && _blendSeconds > 0.0f && seconds < _blendSeconds) {
    // State time serves as the blend's clock. With a duration of 0.15 s, 0.0375 s gives a ratio of
    // 0.25 and an eased k of 0.125, and 0.075 s gives 0.5.
    const float k = Evaluate(Ease::InOutQuad, seconds / _blendSeconds);
    for (size_t i = 0; i < pose.size(); ++i) {
      pose[i].offset = glm::mix(_blendFrom[i].offset, pose[i].offset, k);
      pose[i].euler = glm::mix(_blendFrom[i].euler, pose[i].euler, k);
    }
  }
  // Stores the blended pose, not the raw one, because the next blend has to start from what the
  // parts show.
  _lastPose = pose;
  _posed = true;
  Apply(pose);
}

void CharacterMotion::Apply(const Pose& pose) {
  for (size_t i = 0; i < pose.size(); ++i) {
    const Rest& rest = _rest[i];
    GameObject* part = rest.part.Get();
    // Null when the part was not found at Start or has been destroyed since.
    if (part == nullptr) continue;
    part->transform().SetLocalPosition(rest.position + pose[i].offset);
    // The pose rotation is on the right, so it turns the part about its own rest axes.
    part->transform().SetLocalRotation(rest.rotation * Transform::EulerToQuat(pose[i].euler));
  }
}

}  // namespace qr

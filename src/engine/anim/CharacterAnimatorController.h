#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace qr {

class AnimatorController;

// The standard state machine of a character model, understanding the parameters the game's
// character code writes:
//   ints "IsWalkingState" (0 Idle, 1 Run, 2 Fly, 3 HurricaneKick), "IsEndWalkingState" (0 none,
//   1..9 the arrival flourishes, in kFlourishes order), "CharacterTypeID", "SceneThemeType";
//   bools "IsWon", "IsFalling", "IsCheering", "IsSadIdle", "IsSpecialRewarded", and "IsWalking"
//   (the store preview: walks while set, in the style "IsWalkingState" names);
//   trigger "IsSadKick" (taken from "SadIdle" only, so it waits there if fired early).
// States carry the CharacterMotion move names. A flourish plays once and then runs on in
// "FlourishRun" until the end-walk state goes back to 0 or the character stops, so a flourish
// never repeats within one run.
class CharacterAnimatorController {
 public:
  static constexpr std::array<std::string_view, 10> kFlourishes{
      "Run",       "DiveRoll",     "FlyingKick", "FrontFlip",          "FrontTwistFlip",
      "HitToHead", "HitToTheLegs", "JumpOver",   "RunningForwardFlip", "StartToRoll"};
  static constexpr std::array<std::string_view, 4> kWalkStyles{"Idle", "Run", "Fly",
                                                               "HurricaneKick"};

  // One shared definition for every character.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Create();
};

}  // namespace qr

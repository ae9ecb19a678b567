/*
 * Assembles the character state machine from the two name tables of the class and a set of fixed
 * states. States are added first, because transitions look them up by name. After that the order
 * of the AddTransition calls is the priority: among the transitions leaving one state, the earlier
 * one wins when several hold. The result is handed out as const, so animators sharing it cannot
 * change it.
 */
#include "engine/anim/CharacterAnimatorController.h"

#include <string>

#include "engine/anim/AnimatorController.h"

namespace qr {

namespace {
using C = AnimatorCondition;

constexpr float kFlourishSeconds = 0.9f;
}  // namespace

std::shared_ptr<const AnimatorController> CharacterAnimatorController::Create() {
  auto c = std::make_shared<AnimatorController>("Character");
  c->AddInteger("IsWalkingState")
      .AddInteger("IsEndWalkingState")
      .AddInteger("CharacterTypeID")
      .AddInteger("SceneThemeType")
      .AddBool("IsWon")
      .AddBool("IsFalling")
      .AddBool("IsCheering")
      .AddBool("IsSadIdle")
      .AddBool("IsSpecialRewarded")
      .AddBool("IsWalking")
      .AddTrigger("IsSadKick");

  // "Idle" gets index 0 here, and each style's place in kWalkStyles is also the "IsWalkingState"
  // value that selects it, so reordering the table changes what the values mean.
  for (const std::string_view style : kWalkStyles) {
    c->AddState({.name = std::string(style), .length = 1.0f, .loop = true});
  }
  // Entry 0 of kFlourishes is "Run", already added above as a walking style, so the loop starts at
  // 1.
  for (size_t i = 1; i < kFlourishes.size(); ++i) {
    c->AddState({.name = std::string(kFlourishes[i]), .length = kFlourishSeconds, .loop = false});
  }
  c->AddState({.name = "FlourishRun", .length = 1.0f, .loop = true})
      .AddState({.name = "PreviewWalk", .length = 1.0f, .loop = true})
      .AddState({.name = "Win", .length = 0.9f, .loop = true})
      .AddState({.name = "Fall", .length = 1.0f, .loop = true})
      .AddState({.name = "Cheer", .length = 1.0f, .loop = true})
      .AddState({.name = "SadIdle", .length = 2.5f, .loop = true})
      .AddState({.name = "SadKick", .length = 0.6f, .loop = false})
      .AddState({.name = "SpecialRewarded", .length = 1.5f, .loop = false})
      .SetDefaultState("Idle");

  // The main commands win over walking, in this order.
  c->AddAnyStateTransition("Fall", {C::If("IsFalling")})
      .AddAnyStateTransition("Win", {C::If("IsWon")})
      .AddAnyStateTransition("SpecialRewarded", {C::If("IsSpecialRewarded")})
      .AddAnyStateTransition("Cheer", {C::If("IsCheering")})
      .AddAnyStateTransition("SadIdle", {C::If("IsSadIdle")});
  constexpr std::array<std::array<const char*, 2>, 5> kHeldStates{
      {{"Fall", "IsFalling"},
       {"Win", "IsWon"},
       {"SpecialRewarded", "IsSpecialRewarded"},
       {"Cheer", "IsCheering"},
       {"SadIdle", "IsSadIdle"}}};
  // Each held state falls back to "Idle" once its own flag is cleared; the pairs must match the
  // any-state transitions above.
  for (const auto& [state, flag] : kHeldStates)
    c->AddTransition(state, "Idle", {C::IfNot(flag)});
  c->AddTransition("SadIdle", "SadKick", {C::If("IsSadKick")})
      .AddTransition("SadKick", "SadIdle", {C::If("IsSadIdle")}, {.hasExitTime = true})
      .AddTransition("SadKick", "Idle", {C::IfNot("IsSadIdle")}, {.hasExitTime = true});

  // Walking styles switch on "IsWalkingState" from any of them.
  for (size_t from = 0; from < kWalkStyles.size(); ++from) {
    for (size_t to = 0; to < kWalkStyles.size(); ++to) {
      if (from == to) continue;
      // Each of the 4 styles gets a transition to the 3 others, 12 in all. In "Idle", for example,
      // a value of 2 leads to "Fly".
      c->AddTransition(kWalkStyles[from], kWalkStyles[to],
                       {C::Equals("IsWalkingState", static_cast<int>(to))});
    }
  }
  // Flourishes start from the run; each plays once, then the run goes on.
  for (size_t i = 1; i < kFlourishes.size(); ++i) {
    // The value is the index in kFlourishes, so 3 starts "FrontFlip". The walking switches out of
    // "Run" were added earlier and win: if "IsWalkingState" is 0 in the same frame, the character
    // goes to "Idle" instead.
    c->AddTransition("Run", kFlourishes[i], {C::Equals("IsEndWalkingState", static_cast<int>(i))},
                     {.duration = 0.1f});
    c->AddTransition(kFlourishes[i], "Idle", {C::Equals("IsWalkingState", 0)},
                     {.hasExitTime = true});
    // With no conditions this fires as soon as the exit time is reached, so it has to come after
    // the "Idle" transition, which could otherwise never be chosen.
    c->AddTransition(kFlourishes[i], "FlourishRun", {}, {.hasExitTime = true});
  }
  c->AddTransition("FlourishRun", "Idle", {C::Equals("IsWalkingState", 0)})
      .AddTransition("FlourishRun", "Run", {C::Equals("IsEndWalkingState", 0)});

  // "Idle" tries its walking style switches first, so a nonzero "IsWalkingState" takes precedence
  // over the preview walk.
  c->AddTransition("Idle", "PreviewWalk", {C::If("IsWalking")})
      .AddTransition("PreviewWalk", "Idle", {C::IfNot("IsWalking")});
  return c;
}

}  // namespace qr

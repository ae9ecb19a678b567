/*
 * Builds the state machine for the tutorial hint and feeds it its state number.
 * CreateHintController and HintStateName share one name table, so a state's place in the table is
 * also the parameter value that selects it. SetTutorialAnimationState then only has to write that
 * integer.
 */
#include "match/TutoriaManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace qr {

namespace {

// Indexed by "TutorialState" value.
constexpr std::array<std::string_view, 5> kHintStateNames{"Hidden", "ChooseAnswer", "AnswerPhase",
                                                          "Won", "Lost"};

}  // namespace

void TutoriaManager::SetTutorialAnimationState(int stateIndex) {
  if (!tutorialAnim) return;
  tutorialAnim->SetInteger(kTutorialStateParameter, stateIndex);
}

std::string_view TutoriaManager::HintStateName(int stateIndex) {
  if (stateIndex < 0 || stateIndex >= static_cast<int>(kHintStateNames.size())) return {};
  // The view points at a string literal, so it stays valid for the whole run of the program.
  return kHintStateNames[static_cast<size_t>(stateIndex)];
}

std::shared_ptr<const AnimatorController> TutoriaManager::CreateHintController() {
  auto controller = std::make_shared<AnimatorController>("TutorialHint");
  // The parameter starts at the hidden value, which matches the first state added below.
  controller->AddInteger(std::string(kTutorialStateParameter), kHiddenState);
  for (std::string_view name : kHintStateNames) {
    AnimatorState state;
    state.name = std::string(name);
    controller->AddState(std::move(state));
  }
  // A short blend: the hint follows the round's steps, which are a second or more apart.
  TransitionOptions options;
  options.duration = 0.1f;
  for (int value = 0; value < static_cast<int>(kHintStateNames.size()); ++value) {
    // Each value gets one transition to the state at the same index: writing 3 leads to "Won" from
    // whichever state is current. A number outside the table matches no condition.
    controller->AddAnyStateTransition(
        HintStateName(value),
        {AnimatorCondition::Equals(std::string(kTutorialStateParameter), value)}, options);
  }
  return controller;
}

}  // namespace qr

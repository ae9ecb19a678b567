#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class AnimatorController;

// Drives the tutorial's hint animation through one integer animator parameter as the tutorial
// stage advances. Sits on the match controller's object; a tutorial scene without a hint
// animator plays normally and the state calls do nothing.
class TutoriaManager : public Component {
 public:
  static constexpr std::string_view kTutorialStateParameter = "TutorialState";
  // Values of "TutorialState". 0 is the animator's rest value before the stage is assembled.
  static constexpr int kHiddenState = 0;
  // The tutorial stage has been assembled: the hint points at the answers.
  static constexpr int kStageCreatedState = 1;
  // A round's answer phase started: the hint waits for the reveal.
  static constexpr int kAnswerPhaseState = 2;
  static constexpr int kStageWonState = 3;
  static constexpr int kStageLostState = 4;

  // The hint animator (editor value); may be absent.
  Ref<Animator> tutorialAnim;

  void SetTutorialAnimationState(int stateIndex);

  // The hint's state machine for scene builders: one state per "TutorialState" value ("Hidden",
  // "ChooseAnswer", "AnswerPhase", "Won", "Lost"), each entered from any state as soon as the
  // parameter takes its value. Shared content: one controller serves every tutorial scene.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> CreateHintController();
  // The state name of a "TutorialState" value; empty outside 0..4.
  [[nodiscard]] static std::string_view HintStateName(int stateIndex);
};

}  // namespace qr

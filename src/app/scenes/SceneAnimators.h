#pragma once

#include <memory>

namespace qr {

class AnimatorController;

// The state machines of the game scenes' animated objects (editor content), shared by every
// animator that plays them. The motion behind each state is set up by the template that uses
// it (a StateTweenController on the same object).
class SceneAnimators {
 public:
  // "Closed", "Open" (bool "IsOpen"), "Lifted" (bool "IsLift"); "IsAnswerChosen" is declared.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Door();
  // "Hidden"; "SharkRise" -> "SharkBite", "CrocodileSnap", "HippopotamusRise" on their triggers;
  // "AsteroidDrift" and "TumbleweedRoll" by "ObjectIndex".
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Hazard();
  // The question area: "Question", and "TriviaHint" while the bool "IsTriviaHint" holds; the
  // answer-revealed, timer and coin-bag parameters are declared.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> QuestionArea();
};

}  // namespace qr

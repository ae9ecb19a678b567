#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class CanvasGroup;
class Scene;
class TutoriaManager;
class Transform;

// The tutorial's hint: a card above the answer buttons telling a first-time player what to do
// while the choice is open. It follows the tutorial's "TutorialState" parameter on its animator
// (the tutorial manager's hint animator): shown in the choose-an-answer state, faded out in the
// others.
class TutorialHint : public Component {
 public:
  static constexpr const char* kText = "Tap the answer you think is right!";
  // Under it: the crowd is not other people, and a first-time player is told so.
  static constexpr const char* kCrowdText = "You race against computer players";
  // Opacity gained or lost per second.
  static constexpr float kFadePerSecond = 4.0f;

  Ref<Animator> animator;
  Ref<CanvasGroup> group;

  // The standard hint, hidden, in `parent` (the match display's canvas), made the hint animator
  // of `tutorial`.
  static TutorialHint& CreateStandard(Scene& scene, Transform& parent, TutoriaManager& tutorial);

  void Update() override;
};

}  // namespace qr

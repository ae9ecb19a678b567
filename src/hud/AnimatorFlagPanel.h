#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class CanvasGroup;

// Shows a panel while a flag of the interface animator is set, or from the moment one of its
// triggers fires: the interface's stand-in for the animator states an editor would author
// (the power-up buttons behind "IsClueRevealed", the skip-round button behind
// "IsLoseLastRoundSkipRoundButton"). The panel fades and scales in with a little overshoot and
// fades out; interactivity and hit-testing follow its visibility.
class AnimatorFlagPanel : public Component {
 public:
  // Seconds of a fade.
  static constexpr float kFadeSeconds = 0.25f;

  Ref<Animator> animator;
  std::string parameter;
  // A trigger shows the panel for good (until `holdSeconds` pass, when set) and is consumed.
  bool isTrigger = false;
  float holdSeconds = 0.0f;
  Ref<CanvasGroup> panel;
  // Another offer that takes this one's place: while it is shown this panel is hidden (the
  // skip-round offer replaces the revive buttons when the countdown runs out).
  Ref<AnimatorFlagPanel> replacedBy;
  // False: the panel only fades, never scales (a full-screen cover, whose growing edges would
  // show as a box over the screen).
  bool growsIn = true;

  void Awake() override;

  // Ends a trigger's showing with the usual fade (a flag panel follows its flag regardless).
  void Hide();
  // Back to the state before any showing, at once and without a fade: a pending trigger is
  // dropped too. For a panel that is opened again later in the same scene.
  void ResetShowing();
  void LateUpdate() override;

  [[nodiscard]] bool IsShown() const { return _target > 0.5f; }

 private:
  void Apply();

  float _target = 0.0f;
  float _shown = 0.0f;
  float _held = 0.0f;
};

}  // namespace qr

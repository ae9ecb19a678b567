/*
 * Turns an animator flag or trigger into a target of 0 or 1, moves the shown amount toward it a
 * little each frame, and writes the result to a canvas group and the object's scale. LateUpdate,
 * Hide and ResetShowing share the target, shown and held values, and Apply puts them on screen.
 * Input follows the target and not the alpha, so a panel stops taking clicks as soon as it starts
 * to fade out.
 */
#include "hud/AnimatorFlagPanel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "match/PlayerAccess.h"

namespace qr {

void AnimatorFlagPanel::Awake() {
  if (!panel) {
    CanvasGroup* own = gameObject().GetComponent<CanvasGroup>();
    panel = Ref<CanvasGroup>(own ? *own : gameObject().AddComponent<CanvasGroup>());
  }
  Apply();
}

void AnimatorFlagPanel::LateUpdate() {
  if (animator) {
    if (isTrigger) {
      if (animator->GetTrigger(parameter)) {
        animator->ResetTrigger(parameter);
        _target = 1.0f;
        _held = 0.0f;
      }
      if (holdSeconds > 0.0f && _target > 0.5f) {
        _held += GetTime().DeltaTime();
        if (_held >= holdSeconds) _target = 0.0f;
      }
    } else {
      _target = animator->GetBool(parameter) ? 1.0f : 0.0f;
    }
  }
  // Comes after the animator is read, so the replacing panel wins even while this panel's flag is
  // still set.
  if (replacedBy && replacedBy->IsShown()) _target = 0.0f;
  const float step = GetTime().DeltaTime() / kFadeSeconds;
  // A frame of 0.05 s moves the amount by 0.2, and min and max stop it at the target.
  _shown = _target > _shown ? std::min(_target, _shown + step) : std::max(_target, _shown - step);
  Apply();
}

void AnimatorFlagPanel::Hide() {
  _target = 0.0f;
  _held = 0.0f;
}

void AnimatorFlagPanel::ResetShowing() {
  if (animator && isTrigger) animator->ResetTrigger(parameter);
  _target = 0.0f;
  _shown = 0.0f;
  _held = 0.0f;
  Apply();
}

void AnimatorFlagPanel::Apply() {
  if (!panel) return;
  panel->SetAlpha(_shown);
  panel->SetInteractable(_target > 0.5f);
  panel->SetBlocksRaycasts(_target > 0.5f);
  // Calm motion: the panel only fades, without its overshooting grow.
  const bool grows = growsIn && _target > 0.5f && !IsCalmMotion(GetEngine());
  const float scale = grows ? 0.7f + 0.3f * Evaluate(Ease::OutBack, _shown) : 1.0f;
  transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace qr

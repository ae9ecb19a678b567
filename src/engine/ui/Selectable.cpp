/*
 * Turns pointer flags and interactability into one state, then fades the target graphic's tint and
 * this object's own scale toward the look of that state. The pointer handlers here set flags and
 * raise signals without touching the look; Update reads the flags later. The answer of the canvas
 * groups is cached behind two stamps, so asking for the state stays cheap.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace qr {

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  const std::uint64_t groups = CanvasGroup::InteractableStamp();
  const std::uint64_t hierarchy = Transform::HierarchyStamp();
  // The cache holds only the groups' answer. The control's own flag and active state are tested
  // above on each call.
  if (!_groupsCached || groups != _groupStamp || hierarchy != _hierarchyStamp) {
    _groupsInteractable = CanvasGroup::StateAt(gameObject()).interactable;
    _groupsCached = true;
    _groupStamp = groups;
    _hierarchyStamp = hierarchy;
  }
  return _groupsInteractable;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* target = _target.Get()) return target;
  return gameObject().GetComponent<Graphic>();
}

// The order of the tests is the priority: disabled beats pressed, pressed beats highlighted. A
// contact that went down here and slid off gives Normal even while hovered.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (IsPressed()) return State::Pressed;
  if (_hovered && !_pointerDown) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(const glm::vec2& screenPoint) {
  (void)screenPoint;
  _pointerDown = true;
  _pointerInside = true;
  _pointerDownSignal.Raise();
}

void Selectable::OnPointerUp(const glm::vec2& screenPoint) {
  (void)screenPoint;
  _pointerDown = false;
  _pointerUpSignal.Raise();
}

glm::vec4 Selectable::TargetTint(State state) const {
  // White leaves the graphic's colour as it is, so Update also fades out a leftover tint once the
  // transition type changes.
  if (_transition != Transition::ColorTint) return glm::vec4(1.0f);
  switch (state) {
    case State::Normal:
      return _colors.normal;
    case State::Highlighted:
      return _colors.highlighted;
    case State::Pressed:
      return _colors.pressed;
    case State::Disabled:
      return _colors.disabled;
  }
  return _colors.normal;
}

float Selectable::TargetScale(State state) const {
  if (_transition != Transition::Scale) return 1.0f;
  return state == State::Pressed ? _pressedScale : 1.0f;
}

Selectable::State Selectable::TransitionState() const {
  // Only the tint and scale transitions read the state (it walks the canvas groups above).
  return _transition == Transition::ColorTint || _transition == Transition::Scale ? CurrentState()
                                                                                  : State::Normal;
}

namespace {

// Moves `current` toward `target` by at most `step`.
float MoveTowards(float current, float target, float step) {
  // Landing exactly on the target keeps the value from swinging around it, and lets a huge step
  // act as a jump.
  if (std::abs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

}  // namespace

void Selectable::Update() {
  Graphic* target = TargetGraphic();
  auto* rect = gameObject().GetComponent<RectTransform>();
  // A full change (0 to 1 in a channel) takes fadeDuration seconds.
  const float step =
      _colors.fadeDuration > 0.0f ? GetTime().DeltaTime() / _colors.fadeDuration : 1e9f;
  const State state = TransitionState();
  if (target) {
    // Fades from the graphic's present tint, so a state change midway causes no jump. With 0.016 s
    // a frame and a fade of 0.1 s the step is 0.16: 1 to 0.78 goes to 0.84, then 0.78.
    glm::vec4 tint = target->TransitionTint();
    const glm::vec4 goal = TargetTint(state);
    for (int i = 0; i < 4; ++i)
      tint[i] = MoveTowards(tint[i], goal[i], step);
    target->SetTransitionTint(tint);
  }
  if (rect) {
    // Scale changes are small (1 to 0.94), so they use the same time at a tenth of the rate.
    rect->SetVisualScale(MoveTowards(rect->VisualScale(), TargetScale(state), step * 0.1f));
  }
}

void Selectable::ApplyTransitionNow() {
  const State state = TransitionState();
  if (Graphic* target = TargetGraphic()) target->SetTransitionTint(TargetTint(state));
  if (auto* rect = gameObject().GetComponent<RectTransform>()) {
    rect->SetVisualScale(TargetScale(state));
  }
}

void Selectable::OnEnable() {
  // A group may have been switched while this was inactive, when no stamp moves.
  _groupsCached = false;
}

void Selectable::OnDisable() {
  // Forgets the contact, so a control disabled while held does not come back pressed.
  _pointerDown = false;
  _pointerInside = false;
  _hovered = false;
}

}  // namespace qr

/*
 * Routes pointer, text and key input to interface controls. HandlePointer finds the control under
 * the contact through CanvasSystem and keeps three references between calls: the pressed, the
 * hovered and the focused control. A press holds on to its control until the contact ends, while
 * text and keys go to the focused field wherever the pointer is.
 */
#include "engine/ui/EventSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace qr {

EventSystem& EventSystem::Of(Engine& engine) {
  if (auto* events = engine.GetService<EventSystem>()) return *events;
  return engine.AddService(std::make_unique<EventSystem>(engine));
}

Selectable* EventSystem::ControlAt(const glm::vec2& screenPoint) const {
  const auto* canvases = _engine.GetService<CanvasSystem>();
  if (!canvases) return nullptr;
  Graphic* hit = canvases->Raycast(screenPoint);
  // The hit may be a label inside a button, so the search climbs to the control. A graphic without
  // one gives null, yet still hides the controls beneath it.
  return hit ? hit->gameObject().GetComponentInParent<Selectable>() : nullptr;
}

void EventSystem::SetHover(Selectable* control) {
  Selectable* previous = _hover.Get();
  if (previous == control) return;
  if (previous) previous->SetHovered(false);
  _hover = Ref<Selectable>(control);
  if (control) control->SetHovered(true);
}

void EventSystem::HandlePointer(const glm::vec2& screenPoint, PointerPhase phase) {
  if (phase == PointerPhase::None) return;
  _pointer = screenPoint;
  _hasPointer = true;
  Selectable* under = ControlAt(screenPoint);
  switch (phase) {
    case PointerPhase::Began: {
      // A press that never received its end is released here, without a click.
      if (Selectable* stale = _pressed.Get()) stale->OnPointerUp(screenPoint);
      _pressed = Ref<Selectable>(under);
      SetHover(under);
      // Pressing anything but the focused field ends its editing before the new control hears of
      // the press.
      if (InputField* focused = _focused.Get(); focused && focused != under) SetFocus(nullptr);
      if (under) under->OnPointerDown(screenPoint);
      break;
    }
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
      // While a control is pressed, hover stays put and drags go to that control even when the
      // contact has left it.
      if (Selectable* pressed = _pressed.Get()) {
        pressed->SetPointerInside(under == pressed);
        if (phase == PointerPhase::Moved) pressed->OnDrag(screenPoint);
      } else {
        SetHover(under);
      }
      break;
    case PointerPhase::None:
      break;
    case PointerPhase::Ended:
    case PointerPhase::Canceled: {
      Selectable* pressed = _pressed.Get();
      // Cleared before the callbacks, so a pointer event raised from one of them finds no press in
      // progress.
      _pressed.Reset();
      if (pressed) {
        pressed->OnPointerUp(screenPoint);
        // A click needs the contact to come up over the control it went down on; whether it is
        // still interactable is the control's own check.
        if (phase == PointerPhase::Ended && under == pressed) {
          pressed->OnPointerClick();
        }
      }
      // A cancelled contact leaves nothing hovered.
      SetHover(phase == PointerPhase::Ended ? under : nullptr);
      break;
    }
  }
}

void EventSystem::HandleTextInput(std::string_view utf8) {
  if (InputField* field = _focused.Get()) field->AppendText(utf8);
}

void EventSystem::HandleKey(EditKey key) {
  InputField* field = _focused.Get();
  if (!field) return;
  switch (key) {
    case EditKey::Backspace:
      field->Backspace();
      break;
    case EditKey::Enter:
    case EditKey::Escape:
      field->DeactivateInputField();
      break;
  }
}

bool EventSystem::IsPointerOverInterface() const {
  // Answers for the last reported position, even after the contact has ended, and is false until a
  // first event arrives.
  return _hasPointer && IsPointerOverInterface(_pointer);
}

bool EventSystem::IsPointerOverInterface(const glm::vec2& screenPoint) const {
  const auto* canvases = _engine.GetService<CanvasSystem>();
  return canvases && canvases->IsPointerOverInterface(screenPoint);
}

void EventSystem::SetFocus(InputField* field) {
  InputField* previous = _focused.Get();
  if (previous == field) return;
  // Stored before either field is told, so a nested call with the same field returns at the check
  // above.
  _focused = Ref<InputField>(field);
  if (previous) previous->DeactivateInputField();
  if (field && !field->IsFocused()) field->ActivateInputField();
}

}  // namespace qr

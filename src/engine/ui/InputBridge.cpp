/*
 * Passes one frame of input to the EventSystem in a fixed order: pointer, typed text, editing
 * keys. The text-input state then flows back the other way.
 */
#include "engine/ui/InputBridge.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace qr {

void InputBridge::Pump(Engine& engine) {
  Input* input = engine.GetService<Input>();
  if (!input) return;
  EventSystem& events = EventSystem::Of(engine);
  const PointerPhase phase = input->Phase();
  if (phase != PointerPhase::None) {
    events.HandlePointer(input->PointerPosition(), phase);
  } else if (!input->PointerIsTouch() && input->PointerDelta() != glm::vec2(0.0f)) {
    // A mouse moving with no button down: hover only.
    events.HandlePointer(input->PointerPosition(), PointerPhase::Moved);
  }
  // Text goes before the keys: with "a" and Return in one frame, Enter would otherwise end the
  // edit first, and an unfocused field ignores typing.
  if (!input->TextThisFrame().empty()) events.HandleTextInput(input->TextThisFrame());
  if (input->KeyDownThisFrame(Key::Backspace)) events.HandleKey(EventSystem::EditKey::Backspace);
  if (input->KeyDownThisFrame(Key::Return) || input->KeyDownThisFrame(SDLK_KP_ENTER)) {
    events.HandleKey(EventSystem::EditKey::Enter);
  }
  if (input->KeyDownThisFrame(Key::Escape)) events.HandleKey(EventSystem::EditKey::Escape);
  // Compared last, so a focus change made by the events above counts in this same call; the setter
  // runs only when the two states differ.
  if (input->TextInputActive() != events.WantsTextInput()) {
    input->SetTextInputActive(events.WantsTextInput());
  }
}

}  // namespace qr

#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace qr {

class Engine;
class InputField;
class Selectable;

// Turns pointer contacts and typed text into interface events, for every canvas of the engine.
//
// A contact going down over a control presses it (the control under the topmost graphic hit,
// i.e. the nearest Selectable at or above that graphic); lifting it over the same control clicks
// it, once; sliding off releases the pressed look and lifting elsewhere clicks nothing. Taps
// that land on no control, or on another one, end the edit of a focused text field.
//
// The pointer entry point is HandlePointer (phases as the Input service reports them; None is
// ignored); InputBridge feeds it from the Input service every frame, and tests can call it
// directly.
class EventSystem : public EngineService {
 public:
  enum class EditKey { Backspace, Enter, Escape };

  explicit EventSystem(Engine& engine) : _engine(engine) {}
  // The engine's event system, created on first use.
  [[nodiscard]] static EventSystem& Of(Engine& engine);

  // One pointer event at a screen position (pixels, origin top left, y down).
  void HandlePointer(const glm::vec2& screenPoint, PointerPhase phase);
  // Text typed while a field is focused (UTF-8, as the platform's text input delivers it).
  void HandleTextInput(std::string_view utf8);
  void HandleKey(EditKey key);

  // Is the pointer (its last known position) over an element that takes the pointer? False
  // before any pointer event.
  [[nodiscard]] bool IsPointerOverInterface() const;
  [[nodiscard]] bool IsPointerOverInterface(const glm::vec2& screenPoint) const;
  [[nodiscard]] const glm::vec2& PointerPosition() const { return _pointer; }

  [[nodiscard]] Selectable* PressedControl() const { return _pressed.Get(); }
  [[nodiscard]] InputField* FocusedField() const { return _focused.Get(); }
  // Focus moves to `field` (null: none); the previously focused field ends its edit.
  void SetFocus(InputField* field);
  // While true the platform should deliver text input (on a phone: show the keyboard).
  [[nodiscard]] bool WantsTextInput() const { return _focused.IsAlive(); }

 private:
  [[nodiscard]] Selectable* ControlAt(const glm::vec2& screenPoint) const;
  void SetHover(Selectable* control);

  Engine& _engine;
  Ref<Selectable> _pressed;
  Ref<Selectable> _hover;
  Ref<InputField> _focused;
  glm::vec2 _pointer{0.0f};
  bool _hasPointer = false;
};

}  // namespace qr

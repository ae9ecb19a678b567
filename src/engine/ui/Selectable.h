#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"

namespace qr {

// The input side of an interface control (button, slider, text field), kept apart from drawing:
// the EventSystem feeds it pointer events, it works out its state, and its transition only
// changes a tint or a scale on its target graphic. Testable without any GL context.
//
// A control is interactable when its own flag is on, it is enabled and active, and every canvas
// group above it is interactable. A control that is not interactable still takes the pointer (it
// is under the finger) but does not react.
class Selectable : public Component {
 public:
  enum class Transition { None, ColorTint, Scale };
  enum class State { Normal, Highlighted, Pressed, Disabled };
  // Multipliers of the target graphic's colour per state.
  struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // Seconds of game time a change of look takes.
    float fadeDuration = 0.1f;
  };

  [[nodiscard]] bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  [[nodiscard]] bool IsInteractable() const;

  [[nodiscard]] Transition GetTransition() const { return _transition; }
  void SetTransition(Transition value) { _transition = value; }
  [[nodiscard]] const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& value) { _colors = value; }
  // Scale of the pressed look with Transition::Scale (a disabled control stays at 1).
  [[nodiscard]] float PressedScale() const { return _pressedScale; }
  void SetPressedScale(float value) { _pressedScale = value; }
  // The graphic the transition changes; the graphic on this object when none is set.
  [[nodiscard]] Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic& graphic) { _target = Ref<Graphic>(graphic); }

  [[nodiscard]] State CurrentState() const;
  // Down on this control and still over it.
  [[nodiscard]] bool IsPressed() const { return _pointerDown && _pointerInside; }

  // Listeners of the contact going down on the control and coming up again, whether or not it is
  // interactable (a hold timer needs both). Add returns a token for Remove.
  [[nodiscard]] int AddPointerDownListener(std::function<void()> listener) {
    return _pointerDownSignal.Add(std::move(listener));
  }
  void RemovePointerDownListener(int token) { _pointerDownSignal.Remove(token); }
  [[nodiscard]] int AddPointerUpListener(std::function<void()> listener) {
    return _pointerUpSignal.Add(std::move(listener));
  }
  void RemovePointerUpListener(int token) { _pointerUpSignal.Remove(token); }

  // Pointer events from the EventSystem, screen pixels.
  virtual void OnPointerDown(const glm::vec2& screenPoint);
  virtual void OnPointerUp(const glm::vec2& screenPoint);
  virtual void OnPointerClick() {}
  virtual void OnDrag(const glm::vec2& screenPoint) { (void)screenPoint; }
  void SetPointerInside(bool inside) { _pointerInside = inside; }
  void SetHovered(bool hovered) { _hovered = hovered; }

  // Moves the look toward the current state (fade over fadeDuration).
  void Update() override;
  // Jumps to the current state's look at once.
  void ApplyTransitionNow();
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] State TransitionState() const;
  [[nodiscard]] glm::vec4 TargetTint(State state) const;
  [[nodiscard]] float TargetScale(State state) const;

  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  float _pressedScale = 0.94f;
  Ref<Graphic> _target;
  bool _pointerDown = false;
  bool _pointerInside = false;
  bool _hovered = false;
  // What the canvas groups above make of interactivity, with the stamps it was worked out at
  // (recomputed when either stamp moves on; see CanvasGroup::InteractableStamp).
  mutable bool _groupsInteractable = true;
  mutable bool _groupsCached = false;
  mutable std::uint64_t _groupStamp = 0;
  mutable std::uint64_t _hierarchyStamp = 0;
  Signal<> _pointerDownSignal;
  Signal<> _pointerUpSignal;
};

}  // namespace qr

#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace qr {

class RectTransform;

// A bar showing a value 0..1: the fill covers that fraction of its parent's rectangle (or, for
// a fill image of type Filled, its fill amount is the value), and the optional handle sits at
// the fill's end. When interactable, pressing or dragging on it sets the value from the pointer.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  [[nodiscard]] float Value() const { return _value; }
  // Clamped to 0..1; the value-changed listeners run when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  [[nodiscard]] Direction GetDirection() const { return _direction; }
  void SetDirection(Direction value);
  // The fill's parent rectangle is the track the value spans (the slider's own when it has
  // none).
  void SetFillRect(RectTransform& fill);
  void SetHandleRect(RectTransform& handle);

  [[nodiscard]] int AddValueChangedListener(std::function<void(float)> listener) {
    return _onValueChanged.Add(std::move(listener));
  }
  void RemoveValueChangedListener(int token) { _onValueChanged.Remove(token); }

  void OnPointerDown(const glm::vec2& screenPoint) override;
  void OnDrag(const glm::vec2& screenPoint) override;

  // Brings fill and handle in line with the value.
  void UpdateVisuals();

 private:
  void SetFromPointer(const glm::vec2& screenPoint);
  [[nodiscard]] RectTransform* Track() const;

  float _value = 0.0f;
  Direction _direction = Direction::LeftToRight;
  Ref<RectTransform> _fill;
  Ref<RectTransform> _handle;
  Signal<float> _onValueChanged;
};

}  // namespace qr

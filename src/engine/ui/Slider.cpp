/*
 * Keeps a value from 0 to 1 and shows it by moving a fill and a handle along one axis. A press or
 * drag becomes a fraction of the track and goes through SetValue, the same path as a change from
 * code, so clamping, visuals and listeners keep one order. Setters place the parts again
 * themselves, as nothing here does so per frame.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qr {

void Slider::SetValue(float value) {
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping, so 1.4 on a slider already at 1 neither moves the parts nor notifies.
  if (clamped == _value) return;
  _value = clamped;
  UpdateVisuals();
  _onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  _value = std::clamp(value, 0.0f, 1.0f);
  UpdateVisuals();
}

void Slider::SetDirection(Direction value) {
  _direction = value;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform& fill) {
  _fill = Ref<RectTransform>(fill);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform& handle) {
  _handle = Ref<RectTransform>(handle);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool horizontal =
      _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  const bool reversed =
      _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = _fill.Get()) {
    auto* image = fill->gameObject().GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
      image->SetFillAmount(_value);
    } else {
      glm::vec2 low = fill->AnchorMin();
      glm::vec2 high = fill->AnchorMax();
      // At 0.3 a LeftToRight fill spans the anchors 0 to 0.3 and a RightToLeft one 0.7 to 1; the
      // other axis keeps its anchors.
      low[axis] = reversed ? 1.0f - _value : 0.0f;
      high[axis] = reversed ? 1.0f : _value;
      fill->SetAnchors(low, high);
    }
  }
  if (RectTransform* handle = _handle.Get()) {
    const float at = reversed ? 1.0f - _value : _value;
    glm::vec2 low = handle->AnchorMin();
    glm::vec2 high = handle->AnchorMax();
    low[axis] = high[axis] = at;
    handle->SetAnchors(low, high);
    glm::vec2 position = handle->AnchoredPosition();
    // An offset left along the axis would shift the handle off the fill's end.
    position[axis] = 0.0f;
    handle->SetAnchoredPosition(position);
  }
}

RectTransform* Slider::Track() const {
  if (const RectTransform* fill = _fill.Get()) {
    if (RectTransform* parent = fill->ParentRect()) return parent;
  }
  return gameObject().GetComponent<RectTransform>();
}

void Slider::SetFromPointer(const glm::vec2& screenPoint) {
  if (!IsInteractable()) return;
  const RectTransform* track = Track();
  if (!track) return;
  const glm::mat3 toScreen = track->LocalToScreenMatrix();
  if (glm::determinant(toScreen) == 0.0f) return;
  const glm::vec3 local = glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f);
  const UiRect rect = track->Rect();
  const bool horizontal =
      _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  const float extent = horizontal ? rect.Width() : rect.Height();
  if (extent <= 0.0f) return;
  // With rect.min.x at -100 and a width of 200, a local.x of -40 gives 0.3, or 0.7 for
  // RightToLeft. Past the ends t leaves 0..1 and SetValue clamps it.
  float t = horizontal ? (local.x - rect.min.x) / extent : (local.y - rect.min.y) / extent;
  if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) t = 1.0f - t;
  SetValue(t);
}

void Slider::OnPointerDown(const glm::vec2& screenPoint) {
  // The base call runs even when the slider is not interactable, and its listeners hear of the
  // press before the value moves.
  Selectable::OnPointerDown(screenPoint);
  SetFromPointer(screenPoint);
}

void Slider::OnDrag(const glm::vec2& screenPoint) {
  SetFromPointer(screenPoint);
}

}  // namespace qr

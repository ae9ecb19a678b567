#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace qr {

class Canvas;

// Where an interface element sits inside its parent's rectangle, in canvas units (y up).
//
// The anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1 top right). With both
// anchors at one point the element has the size `sizeDelta` and its pivot sits `anchoredPosition`
// away from that point; with the anchors apart the element stretches with its parent and
// `sizeDelta` is what it adds to the anchored area (offsets are the same numbers seen as the
// distances of the edges from the anchors). The pivot is a fraction of the element's own
// rectangle: the point that `anchoredPosition` places and that scale and rotation turn around.
//
// Parenting and sibling order come from the object's Transform (a later sibling draws on top).
// The Transform's local scale (x, y) and rotation (projected onto the screen plane) apply around
// the pivot; its local position is not used by the interface.
class RectTransform final : public Component {
 public:
  [[nodiscard]] const glm::vec2& AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(const glm::vec2& value) { _anchorMin = value; }
  [[nodiscard]] const glm::vec2& AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(const glm::vec2& value) { _anchorMax = value; }
  void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  [[nodiscard]] const glm::vec2& Pivot() const { return _pivot; }
  void SetPivot(const glm::vec2& value) { _pivot = value; }
  [[nodiscard]] const glm::vec2& AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(const glm::vec2& value) { _anchoredPosition = value; }
  [[nodiscard]] const glm::vec2& SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const glm::vec2& value) { _sizeDelta = value; }

  // Distance of the lower-left corner from the lower-left anchor, and of the upper-right corner
  // from the upper-right anchor; setting one keeps the other edge where it is.
  [[nodiscard]] glm::vec2 OffsetMin() const;
  void SetOffsetMin(const glm::vec2& value);
  [[nodiscard]] glm::vec2 OffsetMax() const;
  void SetOffsetMax(const glm::vec2& value);

  // Fills the parent: anchors (0,0)-(1,1), pivot centred, offsets 0.
  void Stretch();
  // Fixed size at an anchor point: both anchors and the pivot at `anchor`, placed `position`
  // away from it.
  void Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);

  // Extra scale around the pivot for press feedback; not part of the layout.
  [[nodiscard]] float VisualScale() const { return _visualScale; }
  void SetVisualScale(float value) { _visualScale = value; }

  // The element's rectangle in its own space (origin at the pivot), canvas units.
  [[nodiscard]] UiRect Rect() const;
  // The same rectangle computed against a parent rectangle given in the parent's own space, and
  // the matrix from this element's space to the parent's.
  [[nodiscard]] UiRect RectIn(const UiRect& parentRect) const;
  [[nodiscard]] glm::mat3 LocalMatrixIn(const UiRect& parentRect) const;

  // From this element's space to screen pixels (y down), through every parent and the canvas
  // scale. Outside a canvas the element's space is taken as screen pixels with y up.
  [[nodiscard]] glm::mat3 LocalToScreenMatrix() const;
  // Axis-aligned bounds of the element on screen, pixels.
  [[nodiscard]] UiRect ScreenRect() const;
  [[nodiscard]] bool ContainsScreenPoint(const glm::vec2& screenPoint) const;
  // The pivot on screen, pixels; setting it moves anchoredPosition so the pivot lands there.
  [[nodiscard]] glm::vec2 ScreenPosition() const;
  void SetScreenPosition(const glm::vec2& screenPoint);

  // The nearest RectTransform above this one, or null.
  [[nodiscard]] RectTransform* ParentRect() const;
  // The root canvas this element belongs to, or null.
  [[nodiscard]] Canvas* GetCanvas() const;
  // Re-parents; with keepScreenPlace the pivot stays where it is on screen (anchoredPosition is
  // recomputed), otherwise the layout values are kept and the element moves with its new parent.
  void SetParent(RectTransform* parent, bool keepScreenPlace = true);

 private:
  struct Frame {
    glm::mat3 toScreen{1.0f};
    UiRect rect;
  };
  // This element's matrix to the screen and its rectangle, from one walk up the parents.
  [[nodiscard]] Frame ComputeFrame() const;
  [[nodiscard]] Frame ParentFrame() const;

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _sizeDelta{100.0f};
  float _visualScale = 1.0f;
};

}  // namespace qr

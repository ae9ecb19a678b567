#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qr {

class RectTransform;
class UiDrawContext;

// Something the canvas draws (an image, a text). Colours are straight RGBA 0..1. A graphic with
// raycastTarget on takes the pointer where its rectangle is, whatever its colour or opacity;
// canvas groups decide the rest (see CanvasGroup).
class Graphic : public Component {
 public:
  [[nodiscard]] const glm::vec4& Color() const { return _color; }
  void SetColor(const glm::vec4& value) { _color = value; }
  // Changes only the opacity of the colour.
  void SetAlpha(float value) { _color.a = value; }
  [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }

  // Set by a button's colour transition; multiplies the colour when drawing, so the game's own
  // colour is never overwritten by the press look.
  [[nodiscard]] const glm::vec4& TransitionTint() const { return _transitionTint; }
  void SetTransitionTint(const glm::vec4& value) { _transitionTint = value; }
  [[nodiscard]] glm::vec4 DrawColor() const { return _color * _transitionTint; }

  // The object's RectTransform (added when missing).
  [[nodiscard]] RectTransform& rectTransform() const;

  // Adds a RectTransform to the object when it has none.
  void Awake() override;

  // First pass of a frame, before anything is drawn: work that may change shared resources (text
  // layout rasterising glyphs into an atlas). `pixelsPerUnit` is the canvas scale.
  virtual void PrepareDraw(float pixelsPerUnit) { (void)pixelsPerUnit; }
  virtual void Draw(UiDrawContext& context) const = 0;

 private:
  glm::vec4 _color{1.0f};
  glm::vec4 _transitionTint{1.0f};
  bool _raycastTarget = true;
};

}  // namespace qr

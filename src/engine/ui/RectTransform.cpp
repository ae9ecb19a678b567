/*
 * Works out where an interface element lies by combining its anchors, pivot, offsets and scale
 * with its parent's rectangle. ComputeFrame climbs to the root canvas or topmost element, then
 * multiplies the matrices on the way back down; the size, bounds and hit queries all read its
 * result. Nothing is cached, so a changed value shows in the next query, and each query costs a
 * walk up the parents. SetScreenPosition runs the same placement backwards.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace qr {

namespace {

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) {
  const glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

}  // namespace

glm::vec2 RectTransform::OffsetMin() const {
  return _anchoredPosition - _sizeDelta * _pivot;
}

// The size loses what the edge moves, and the pivot follows by its distance from the opposite
// edge. With pivot 0.5, position 0 and size 100, moving the edge from -50 to -30 gives size 80 and
// position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
  const glm::vec2 offset = value - OffsetMin();
  _sizeDelta -= offset;
  _anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
}

glm::vec2 RectTransform::OffsetMax() const {
  return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
  const glm::vec2 offset = value - OffsetMax();
  _sizeDelta += offset;
  _anchoredPosition += offset * _pivot;
}

void RectTransform::Stretch() {
  _anchorMin = {0.0f, 0.0f};
  _anchorMax = {1.0f, 1.0f};
  _pivot = {0.5f, 0.5f};
  _anchoredPosition = {0.0f, 0.0f};
  _sizeDelta = {0.0f, 0.0f};
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& position,
                          const glm::vec2& size) {
  // The shared value keeps the element inside the parent: at anchor (1,1) its top right corner
  // meets the parent's, and a negative position moves it inwards.
  _anchorMin = _anchorMax = _pivot = anchor;
  _anchoredPosition = position;
  _sizeDelta = size;
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
  // With anchors 0 and 1 in a parent 400 wide, a sizeDelta of -20 gives a width of 380, running
  // from -190 to 190 at pivot 0.5.
  const glm::vec2 size = parentRect.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
  return {-size * _pivot, size * (glm::vec2(1.0f) - _pivot)};
}

UiRect RectTransform::Rect() const {
  return ComputeFrame().rect;
}

glm::mat3 RectTransform::LocalMatrixIn(const UiRect& parentRect) const {
  const glm::vec2 anchorLow = parentRect.min + parentRect.Size() * _anchorMin;
  const glm::vec2 anchorHigh = parentRect.min + parentRect.Size() * _anchorMax;
  // When the anchors are apart, the pivot fraction also picks the reference point between them.
  const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;

  const Transform& t = transform();
  const glm::vec3 scale = t.LocalScale() * _visualScale;
  // The rotation seen from the front: the screen-plane part of the rotated x and y axes, so a
  // turn about z spins the element and a tilt about x squashes it.
  const glm::mat3 rotation = glm::mat3_cast(t.LocalRotation());
  glm::mat3 m(1.0f);
  // Dropping z gives the squash: a 60 degree tilt about x leaves the y axis at half its length.
  m[0] = glm::vec3(rotation[0].x, rotation[0].y, 0.0f) * scale.x;
  m[1] = glm::vec3(rotation[1].x, rotation[1].y, 0.0f) * scale.y;
  m[2] = glm::vec3(pivotPoint, 1.0f);
  return m;
}

RectTransform::Frame RectTransform::ParentFrame() const {
  if (const RectTransform* parent = ParentRect()) return parent->ComputeFrame();
  // A root without a parent rectangle: its space is screen pixels with y up.
  return {};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  // Only a canvas with no RectTransform above it acts as a root, where the element's own layout
  // values are ignored. A nested canvas is placed like other elements.
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && !ParentRect()) {
    return {canvas->CanvasToScreenMatrix(), canvas->RootRect()};
  }
  const Frame parent = ParentFrame();
  return {parent.toScreen * LocalMatrixIn(parent.rect), RectIn(parent.rect)};
}

glm::mat3 RectTransform::LocalToScreenMatrix() const {
  return ComputeFrame().toScreen;
}

UiRect RectTransform::ScreenRect() const {
  const Frame frame = ComputeFrame();
  const glm::mat3& m = frame.toScreen;
  const UiRect& r = frame.rect;
  // Rotation and the flip to y down can make any corner the extreme one, so all four are measured.
  const glm::vec2 corners[4] = {Apply(m, r.min), Apply(m, {r.max.x, r.min.y}), Apply(m, r.max),
                                Apply(m, {r.min.x, r.max.y})};
  UiRect bounds{corners[0], corners[0]};
  for (const glm::vec2& c : corners) {
    bounds.min = glm::min(bounds.min, c);
    bounds.max = glm::max(bounds.max, c);
  }
  return bounds;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
  const Frame frame = ComputeFrame();
  if (glm::determinant(frame.toScreen) == 0.0f) return false;  // scaled to nothing
  // Testing in the element's own space follows its rotation, which the screen bounds would not.
  return frame.rect.Contains(Apply(glm::inverse(frame.toScreen), screenPoint));
}

glm::vec2 RectTransform::ScreenPosition() const {
  return Apply(LocalToScreenMatrix(), {0.0f, 0.0f});
}

void RectTransform::SetScreenPosition(const glm::vec2& screenPoint) {
  if (gameObject().GetComponent<Canvas>() && !ParentRect()) return;  // the canvas root stays
  const Frame parent = ParentFrame();
  if (glm::determinant(parent.toScreen) == 0.0f) return;
  const UiRect& parentRect = parent.rect;
  const glm::vec2 inParent = Apply(glm::inverse(parent.toScreen), screenPoint);
  const glm::vec2 anchorLow = parentRect.min + parentRect.Size() * _anchorMin;
  const glm::vec2 anchorHigh = parentRect.min + parentRect.Size() * _anchorMax;
  // Solves LocalMatrixIn's pivot point for the anchored position. The element's own scale and
  // rotation play no part, since they turn around the pivot.
  _anchoredPosition = inParent - (anchorLow + (anchorHigh - anchorLow) * _pivot);
}

RectTransform* RectTransform::ParentRect() const {
  for (Transform* t = transform().Parent(); t; t = t->Parent()) {
    if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->Parent()) {
    // No early exit: the topmost canvas wins.
    if (auto* canvas = t->gameObject().GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

void RectTransform::SetParent(RectTransform* parent, bool keepScreenPlace) {
  // Read before re-parenting, because the result depends on the current parents.
  const glm::vec2 screenPoint = ScreenPosition();
  if (!transform().SetParent(parent ? &parent->transform() : nullptr, false)) return;
  if (keepScreenPlace) SetScreenPosition(screenPoint);
}

}  // namespace qr

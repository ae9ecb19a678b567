#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace qr {

class Graphic;

// One drawable element as the canvas resolved it this pass, in draw order.
struct CanvasElement {
  Graphic* graphic = nullptr;
  glm::mat3 toScreen{1.0f};  // element space (canvas units, y up) to screen pixels (y down)
  UiRect rect;               // in element space
  CanvasGroupState group;
  glm::vec4 clip{0.0f};  // screen pixels x, y, width, height; width 0 = none
};

// The root of an interface: lays its tree out against a reference resolution scaled to the
// screen, and walks it in draw order (depth first, siblings in order, a parent before its
// children) for drawing and hit-testing.
//
// Scale: with the screen w x h and the reference rw x rh, the canvas scale is
// 2^lerp(log2(w/rw), log2(h/rh), matchWidthOrHeight): 0 keeps the reference width on screen, 1
// the reference height, between them a blend. The canvas rectangle is the screen divided by the
// scale, in canvas units, with its origin at the screen's centre.
class Canvas final : public Component {
 public:
  [[nodiscard]] const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const glm::vec2& value) { _referenceResolution = value; }
  [[nodiscard]] float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value);
  // Canvases draw in ascending order, and the highest takes the pointer first.
  [[nodiscard]] int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int value) { _sortOrder = value; }

  // The Screen service's size, or the reference resolution when there is none.
  [[nodiscard]] glm::vec2 ScreenSize() const;
  // Screen pixels per canvas unit.
  [[nodiscard]] float ScaleFactor() const;
  [[nodiscard]] UiRect RootRect() const;
  [[nodiscard]] glm::mat3 CanvasToScreenMatrix() const;
  // A screen pixel (y down) as a point of the canvas space (y up, origin at the centre).
  [[nodiscard]] glm::vec2 ScreenToCanvasPoint(const glm::vec2& screenPoint) const;

  // Every active, enabled graphic of the tree in draw order, with its placement and groups.
  void CollectElements(std::vector<CanvasElement>& out) const;
  // The topmost graphic at the screen point that takes the pointer: a raycast target, under
  // groups that block raycasts, inside its clip. Null when the point is over nothing.
  [[nodiscard]] Graphic* Raycast(const glm::vec2& screenPoint) const;
  // The same test over elements collected before (CollectElements), for many points against one
  // unchanged interface.
  [[nodiscard]] static Graphic* RaycastElements(const std::vector<CanvasElement>& elements,
                                                const glm::vec2& screenPoint);

  // Fills this canvas's draw list for the frame (rasterising any new glyphs first) and returns
  // it; valid until the next call.
  const DrawList2D& BuildDrawList();
  [[nodiscard]] const DrawList2D& LastDrawList() const { return _drawList; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec2 _referenceResolution{720.0f, 1280.0f};
  float _matchWidthOrHeight = 0.0f;
  int _sortOrder = 0;
  DrawList2D _drawList;
  std::vector<CanvasElement> _elements;
};

}  // namespace qr

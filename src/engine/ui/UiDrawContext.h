#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/ui/UiRect.h"

namespace qr {

class Texture;

// What a graphic needs to put itself into the frame's draw list: where its space lands on the
// screen, its rectangle in that space, the opacity the canvas groups leave it and the clip.
// Geometry is given in the element's space (canvas units, y up) and transformed here.
class UiDrawContext {
 public:
  UiDrawContext(DrawList2D& list, const glm::mat3& toScreen, const UiRect& rect, float alpha,
                float pixelsPerUnit, const glm::vec4& clip)
      : _list(list),
        _toScreen(toScreen),
        _rect(rect),
        _alpha(alpha),
        _pixelsPerUnit(pixelsPerUnit),
        _clip(clip) {}

  [[nodiscard]] const UiRect& Rect() const { return _rect; }
  [[nodiscard]] const glm::mat3& ToScreen() const { return _toScreen; }
  // Opacity from the canvas groups; multiply into every colour.
  [[nodiscard]] float Alpha() const { return _alpha; }
  // Screen pixels per canvas unit (the canvas scale factor).
  [[nodiscard]] float PixelsPerUnit() const { return _pixelsPerUnit; }
  [[nodiscard]] DrawList2D& List() { return _list; }

  [[nodiscard]] glm::vec2 ToScreenPoint(const glm::vec2& local) const;
  // True when the element's space maps to the screen by translation and the canvas scale only
  // (no rotation, no extra scale), so glyphs can be snapped to whole pixels.
  [[nodiscard]] bool IsPixelAligned() const;

  // A rectangle given by its lower-left and upper-right corners in the element's space. `uvMin`
  // is the texture coordinate at the rectangle's top left, `uvMax` at its bottom right (texture
  // rows run top to bottom).
  void Quad(const Texture* texture, const glm::vec2& min, const glm::vec2& max,
            const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
            bool alphaMask = false);
  // A quad already in screen pixels (top-left, bottom-right), for pixel-snapped glyphs.
  void ScreenQuad(const Texture* texture, const glm::vec2& topLeft, const glm::vec2& bottomRight,
                  const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                  bool alphaMask = false);
  // Triangles in the element's space; `color` carries the opacity already.
  void Triangles(const Texture* texture, const Vertex2D* localVertices, uint32_t count,
                 bool alphaMask = false);

 private:
  DrawList2D& _list;
  glm::mat3 _toScreen;
  UiRect _rect;
  float _alpha;
  float _pixelsPerUnit;
  glm::vec4 _clip;
};

}  // namespace qr

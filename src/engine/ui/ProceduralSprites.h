#pragma once

#include "engine/ui/Sprite.h"

namespace qr {

// Interface artwork drawn at start instead of loaded: white shapes with smooth (anti-aliased)
// edges, tinted by the image colour. Rounded rectangles come as 9-slice sprites, so one small
// texture makes panels and buttons of any size with corners that stay round.
class ProceduralSprites {
 public:
  // Corner radius in canvas units; the texture draws the corner `radiusPixels` wide, enough for
  // a crisp edge when the canvas is scaled up.
  [[nodiscard]] static Sprite RoundedRect(float radiusUnits, int radiusPixels = 48);
  // A soft shadow of a rounded rectangle: full inside, fading to nothing over `blurUnits` past the
  // edge. Lay it under a panel, `blurUnits` larger on every side.
  [[nodiscard]] static Sprite SoftShadow(float radiusUnits, float blurUnits, int pixelsPerUnit = 2);
  // A filled disc, for round buttons, slider handles and radial fills.
  [[nodiscard]] static Sprite Circle(int diameterPixels = 128);
  // A ring of the given thickness (fraction of the radius), for outlines and progress rings.
  [[nodiscard]] static Sprite Ring(float thickness, int diameterPixels = 128);
  // A five-pointed star, one point up, its mass in the middle: the stars counters' icon.
  [[nodiscard]] static Sprite Star(int sizePixels = 96);
  // A speaker cone with two sound waves, facing right: the sound and read-aloud buttons' icon.
  [[nodiscard]] static Sprite Speaker();
};

}  // namespace qr

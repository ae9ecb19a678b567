#pragma once

#include "engine/core/EngineService.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Engine;

// The interface's stock artwork, drawn once at start (see ProceduralSprites): rounded panels
// and buttons as 9-slice sprites, a pill for bars, a disc, a ring and a soft shadow to lay
// under panels. Tint them with the image colour.
class UiSkin : public EngineService {
 public:
  UiSkin();
  [[nodiscard]] static UiSkin& Of(Engine& engine);

  // Corner radius 28 units: panels and cards.
  [[nodiscard]] const Sprite& Panel() const { return _panel; }
  // Corner radius 20 units: buttons.
  [[nodiscard]] const Sprite& ButtonShape() const { return _button; }
  // Corner radius 30 units; at 60 units tall or less it reads as a pill (bars, counters).
  [[nodiscard]] const Sprite& Pill() const { return _pill; }
  [[nodiscard]] const Sprite& Disc() const { return _disc; }
  [[nodiscard]] const Sprite& RingShape() const { return _ring; }
  // Radius 28 units, fading over 18 units: lay it 18 units larger than the panel on each side.
  [[nodiscard]] const Sprite& Shadow() const { return _shadow; }

 private:
  Sprite _panel;
  Sprite _button;
  Sprite _pill;
  Sprite _disc;
  Sprite _ring;
  Sprite _shadow;
};

}  // namespace qr

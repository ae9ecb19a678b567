#pragma once

namespace qr {

class Canvas;
class Scene;

// A sample match screen built from the stock skin: a title card, counters, power-up buttons,
// a progress bar with round slots, four answer buttons, a name field and a revive panel. For
// looking at the interface (screenshot tools), its tests and its benchmark. Returns the canvas.
class UiShowcase {
 public:
  static Canvas& Build(Scene& scene);
  // Graphics the screen holds (images and texts), for benchmark figures.
  static constexpr int kGraphicCount = 60;
};

}  // namespace qr

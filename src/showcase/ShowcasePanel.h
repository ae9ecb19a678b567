#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class CanvasGroup;
class Light;
class Scene;
class Slider;

// The showcase's interface: a title card, and a panel with a label, a slider that turns the
// sun and a button that fades a canvas group (the hint card) out and back in.
class ShowcasePanel : public Component {
 public:
  Ref<CanvasGroup> fadingGroup;
  Ref<Slider> sunSlider;
  float fadeSeconds = 0.45f;

  static void Build(Scene& scene);

  // Starts fading the group towards hidden or shown, whichever it is not heading to.
  void ToggleFade();
  void Update() override;

 private:
  float _target = 1.0f;
};

}  // namespace qr

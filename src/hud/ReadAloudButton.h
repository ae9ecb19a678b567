#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class CanvasGroup;
class Scene;
class Transform;

// The small speaker on the question card: a tap reads the open round aloud (its question or
// hint and its answers with their letters), whether or not read-aloud is switched on, so a
// player can hear a question again or once without changing a setting. Hidden while there is no
// round to read (a bonus stage asks on its own panels); the round's words go with the scene.
class ReadAloudButton : public Component {
 public:
  // Canvas units: the button's diameter.
  static constexpr float kDiameter = 64.0f;

  // The standard button at the top left of `parent` (the question card's canvas), beside the
  // timer bar and clear of the question line.
  static ReadAloudButton& CreateStandard(Scene& scene, Transform& parent);

  Ref<CanvasGroup> group;

  void OnReadAloudButton();
  void Update() override;
  void OnDestroy() override;
};

}  // namespace qr

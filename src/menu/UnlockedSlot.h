#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Animator;
class Image;
class Scene;
class Transform;

// A slot that shows a newly unlocked picture with its unlock animation (the menu's row of
// unlocked items). The look of the animation is the animator's: this only sets its trigger.
class UnlockedSlot : public Component {
 public:
  static constexpr std::string_view kAnimationActivated = "IsAnimationActivated";
  // Seconds of the standard pop-in.
  static constexpr float kPopSeconds = 0.45f;

  Ref<Image> unlockedImage;
  // The animator on the same object, taken at creation.
  Ref<Animator> anim;

  void Awake() override;

  // Shows picture `s` and plays the unlock animation.
  void InitializeUnlockedSlot(Sprite s);

  // A standard slot in `parent` (the menu's unlocked-slots row) at `position` from its centre: a
  // rounded white tile with the picture, a gold seal and an "UNLOCKED" tag, hidden (scale 0)
  // until the unlock animation pops it in with an overshoot and a spin of its seal.
  static UnlockedSlot& CreateStandard(Scene& scene, Transform& parent, glm::vec2 position = {0, 0},
                                      float size = 150.0f);
};

}  // namespace qr

#pragma once

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

// One round of the bonus mode's progress row: next, current, answered right (its coins show) or
// answered wrong.
class BonusProgressSlot : public Component {
 public:
  static constexpr float kSize = 72.0f;

  Ref<Image> panelBackgroundImage;  // tinted by state
  Ref<CanvasGroup> backgroundImage;
  Ref<Image> slotImage;
  Ref<RectTransform> coinsTextTransform;  // where the slot's coin text sits
  Ref<Animator> anim;
  // The standard slot's coin text ("+15"), shown when "CoinTextVisibility" fires.
  Ref<Text> coinsText;

  // The standard slot of round `roundIndex` (from 0): its coin text reads the round's coins.
  static BonusProgressSlot& CreateStandard(Scene& scene, Transform* parent, int roundIndex);

  // Takes the animator of its own object, adding it and the trigger "CoinTextVisibility" when
  // missing.
  void Awake() override;

  // Complete: background opaque and the coin text shows; Failed: background opaque; Next and
  // Current: background transparent. The slot image takes `sprite` (when it has one) and the
  // panel background `color`.
  void SetProgressSlotState(Enums::BonusProgressSlotStateType stateType, const Sprite& sprite,
                            const glm::vec4& color);
  [[nodiscard]] Enums::BonusProgressSlotStateType State() const { return _state; }

 private:
  Enums::BonusProgressSlotStateType _state = Enums::BonusProgressSlotStateType::Next;
};

}  // namespace qr

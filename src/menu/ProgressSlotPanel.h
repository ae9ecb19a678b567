#pragma once

#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Image;

// One slot of the main menu's league progress row: a plain stage dot (empty, current or
// completed look) or a special slot showing a picture (the league's trophy at the end).
class ProgressSlotPanel : public Component {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kShrinkSeconds = 0.1f;
  static constexpr float kStepSeconds = 0.01f;
  // A trophy slot's picture reaches this far past the slot on every side, in interface units.
  static constexpr float kTrophyOverhang = 12.0f;

  Ref<GameObject> emptyImage;
  Ref<GameObject> currentImage;
  Ref<GameObject> completedImage;
  Ref<Image> specialImage;
  std::vector<Sprite> spritesByEnum;
  std::vector<Sprite> activatedSpritesByEnum;
  Enums::ProgressBarImageTypes imageSlotType = Enums::ProgressBarImageTypes::Dot;

  // Stores the kind, shows a special kind's picture, and pops the slot in over 0.2 s.
  void SetProgressSlot(Enums::ProgressBarImageTypes imageType, const Sprite& sprite);
  void ActivateImage(bool isCurrentPlayerSlot, const Sprite& sprite);
  void DeactivateImage(const Sprite& sprite);
  // Shrinks the slot over 0.1 s, then destroys its object.
  void DestroySlot();

 private:
  [[nodiscard]] Sequence PopIn();
  [[nodiscard]] Sequence ShrinkAndDestroy();
  void SetScale(float scale);

  SequenceHandle _animation;
};

}  // namespace qr

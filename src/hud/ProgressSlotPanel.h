#pragma once

#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Sprite.h"

namespace qr {

class GameObject;
class Image;

// One stage of the main menu's league progress bar: a plain dot (empty, current or completed
// look) or a special slot (gift, bonus, model, trophy) showing a picture. Pops in when set up
// and shrinks away when removed.
class ProgressSlotPanel : public Component {
 public:
  // Seconds a step of the pop-in and of the shrink waits, and their lengths in seconds.
  static constexpr float kStepSeconds = 0.01f;
  static constexpr int kPopInSteps = 20;   // 0.2 s
  static constexpr int kShrinkSteps = 11;  // from 0.1 s down past 0
  // A trophy picture reaches this far past the slot on every side, canvas units.
  static constexpr float kTrophyOverhang = 12.0f;

  Ref<GameObject> emptyImage;
  Ref<GameObject> currentImage;
  Ref<GameObject> completedImage;
  Ref<Image> specialImage;
  std::vector<Sprite> spritesByEnum;
  std::vector<Sprite> activatedSpritesByEnum;
  Enums::ProgressBarImageTypes imageSlotType = Enums::ProgressBarImageTypes::Dot;

  void SetProgressSlot(Enums::ProgressBarImageTypes imageType, const Sprite& sprite);
  void ActivateImage(bool isCurrentPlayerSlot, const Sprite& sprite);
  void DeactivateImage(const Sprite& sprite);
  // Shrinks the slot and destroys its object.
  void DestroySlot();

 private:
  [[nodiscard]] bool IsSpecial() const {
    return imageSlotType != Enums::ProgressBarImageTypes::Dot;
  }
  void ShowSpecial(const Sprite& sprite);
  [[nodiscard]] Sequence PopIn();
  [[nodiscard]] Sequence Shrink();
  void SetScale(float scale);
};

}  // namespace qr

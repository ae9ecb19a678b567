/*
 * Shows one slot of the progress row and animates its scale. SetProgressSlot must come first: it
 * records imageSlotType, which decides whether later calls switch the dot's objects or change the
 * special image's sprite. Pop-in and shrink share the _animation handle, so starting one stops the
 * other and they never both write the scale.
 */
#include "menu/ProgressSlotPanel.h"

#include <algorithm>

#include "engine/sequence/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qr {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void ProgressSlotPanel::SetScale(float scale) {
  transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void ProgressSlotPanel::SetProgressSlot(Enums::ProgressBarImageTypes imageType,
                                        const Sprite& sprite) {
  imageSlotType = imageType;
  // A Dot ignores the sprite argument and keeps its objects as they are.
  if (imageType != Enums::ProgressBarImageTypes::Dot) {
    SetActive(emptyImage, false);
    if (specialImage) {
      specialImage->SetSprite(sprite);
      specialImage->SetEnabled(true);
      specialImage->gameObject().SetActive(true);
      if (imageType == Enums::ProgressBarImageTypes::Trophy) {
        RectTransform& rect = specialImage->rectTransform();
        rect.SetOffsetMin({-kTrophyOverhang, -kTrophyOverhang});
        rect.SetOffsetMax({kTrophyOverhang, kTrophyOverhang});
      }
    }
  }
  StopSequence(_animation);
  _animation = StartSequence(PopIn());
}

void ProgressSlotPanel::ActivateImage(bool isCurrentPlayerSlot, const Sprite& sprite) {
  SetActive(emptyImage, false);
  // A trophy looks the same whether or not it is the current slot; only dots use that flag.
  if (imageSlotType != Enums::ProgressBarImageTypes::Dot) {
    if (specialImage) specialImage->SetSprite(sprite);
  } else if (isCurrentPlayerSlot) {
    SetActive(currentImage, true);
  } else {
    SetActive(completedImage, true);
  }
}

void ProgressSlotPanel::DeactivateImage(const Sprite& sprite) {
  SetActive(emptyImage, true);
  if (imageSlotType != Enums::ProgressBarImageTypes::Dot && specialImage) {
    specialImage->SetSprite(sprite);
  }
}

void ProgressSlotPanel::DestroySlot() {
  StopSequence(_animation);
  _animation = StartSequence(ShrinkAndDestroy());
}

Sequence ProgressSlotPanel::PopIn() {
  float t = 0.0f;
  SetScale(0.0f);
  while (t < kPopSeconds) {
    t += kStepSeconds;
    co_await Wait(kStepSeconds);
    SetScale(t / kPopSeconds);
  }
  // The last step can overshoot when kPopSeconds is not a whole number of steps, so the scale is
  // set to exactly 1.
  SetScale(1.0f);
}

Sequence ProgressSlotPanel::ShrinkAndDestroy() {
  float t = kShrinkSeconds;
  while (t > 0.0f) {
    t -= kStepSeconds;
    co_await Wait(kStepSeconds);
    // The clamp stops a last step below zero from giving a negative, mirrored scale.
    SetScale(std::max(t, 0.0f) / kShrinkSeconds);
  }
  // Destruction comes last, after the scale has reached 0.
  Destroy(gameObject());
}

}  // namespace qr

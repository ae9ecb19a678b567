/*
 * Runs one slot of a progress bar: SetProgressSlot gives it its kind and grows it from nothing,
 * ActivateImage and DeactivateImage switch its pictures, and DestroySlot shrinks it and removes
 * the object. Special kinds show the sprite they are given in `specialImage`, while the others use
 * fixed child images.
 */
#include "hud/ProgressSlotPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qr {

void ProgressSlotPanel::SetScale(float scale) {
  transform().SetLocalScale({scale, scale, 1.0f});
}

void ProgressSlotPanel::ShowSpecial(const Sprite& sprite) {
  if (!specialImage) return;
  specialImage->SetSprite(sprite);
  specialImage->SetEnabled(true);
}

void ProgressSlotPanel::SetProgressSlot(Enums::ProgressBarImageTypes imageType,
                                        const Sprite& sprite) {
  imageSlotType = imageType;
  if (IsSpecial()) {
    if (emptyImage) emptyImage->SetActive(false);
    ShowSpecial(sprite);
    if (imageType == Enums::ProgressBarImageTypes::Trophy && specialImage) {
      RectTransform& rect = specialImage->rectTransform();
      // A negative minimum and a positive maximum offset push the edges outwards, so the trophy is
      // drawn larger than the other special images.
      rect.SetOffsetMin({-kTrophyOverhang, -kTrophyOverhang});
      rect.SetOffsetMax({kTrophyOverhang, kTrophyOverhang});
    }
  }
  // Zero first, so the slot is not seen at full size before PopIn sets its first step.
  SetScale(0.0f);
  StartSequence(PopIn());
}

Sequence ProgressSlotPanel::PopIn() {
  // Counted in whole steps, so the slot always ends at exactly its full size.
  for (int step = 1; step <= kPopInSteps; ++step) {
    SetScale(static_cast<float>(step) / static_cast<float>(kPopInSteps));
    co_await Wait(kStepSeconds);
  }
}

void ProgressSlotPanel::ActivateImage(bool isCurrentPlayerSlot, const Sprite& sprite) {
  if (emptyImage) emptyImage->SetActive(false);
  if (IsSpecial()) {
    ShowSpecial(sprite);
    return;
  }
  if (isCurrentPlayerSlot) {
    if (currentImage) currentImage->SetActive(true);
  } else if (completedImage) {
    completedImage->SetActive(true);
  }
}

void ProgressSlotPanel::DeactivateImage(const Sprite& sprite) {
  if (emptyImage) emptyImage->SetActive(true);
  if (IsSpecial()) ShowSpecial(sprite);
}

void ProgressSlotPanel::DestroySlot() {
  StartSequence(Shrink());
}

Sequence ProgressSlotPanel::Shrink() {
  for (int step = 1; step <= kShrinkSteps; ++step) {
    co_await Wait(kStepSeconds);
    // Reaches 0 one step before the last. If kShrinkSteps were 11, step 10 would give 0 and step
    // 11 would give -0.1, which the clamp below turns into 0, so the object is destroyed only once
    // nothing of it shows.
    const float left = 1.0f - static_cast<float>(step) / static_cast<float>(kShrinkSteps - 1);
    SetScale(std::max(left, 0.0f));
  }
  Destroy(gameObject());
}

}  // namespace qr

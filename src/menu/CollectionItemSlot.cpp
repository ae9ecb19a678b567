/*
 * Switches a shelf slot from its back picture to its front one when owned, and passes the fitting
 * picture and description to the menu when clicked.
 */
#include "menu/CollectionItemSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "menu/MainUI.h"

namespace qr {

void CollectionItemSlot::InitializeCollectionItemSlot(MainUI& menu) {
  ui = Ref<MainUI>(menu);
}

void CollectionItemSlot::SetIsPlayerOwned() {
  if (isPlayerOwned) return;
  isPlayerOwned = true;
  if (frontImage) frontImage->gameObject().SetActive(true);
  if (backImage) backImage->gameObject().SetActive(false);
}

void CollectionItemSlot::OnCollectionButtonClick() {
  if (!ui) return;
  // An owned slot whose front image is missing or has no sprite falls back to the back picture.
  const bool showFront = isPlayerOwned && frontImage && frontImage->GetSprite();
  const Image* shown = showFront ? frontImage.Get() : backImage.Get();
  ui->SetAndActivateCollectionShowOffPanel(shown ? shown->GetSprite() : Sprite{}, itemDescription);
}

}  // namespace qr

/*
 * Takes one store item from lock through purchase to selection. StoreManager prepares it with
 * InitializeSlot, SetStoreButton and SetIsSelected, in that order. A press on a locked slot goes
 * to OnBuyRequest, which calls StoreManager::OnBuyButton at once for coins or after a watched
 * video; a press on an unlocked slot selects the item. _isLocked says whether the item still has
 * to be obtained, while buttonType names the purchase control on show.
 */
#include "menu/StoreItemSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/RVButton.h"
#include "menu/MainUI.h"
#include "menu/MenuData.h"
#include "menu/MenuTexts.h"
#include "menu/StoreManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/MenuSounds.h"
#include "services/PublisherServices.h"

namespace qr {

namespace {

constexpr std::string_view kBuyItemPlacement = "buyItem";

}  // namespace

void StoreItemSlot::Start() {
  InitializeSlot();
}

void StoreItemSlot::InitializeSlot() {
  // Both Start and StoreManager's set-up call this, in either order; the flag makes the later call
  // do nothing.
  if (_initialized) return;
  _initialized = true;
  OnButtonTypeButtonVisibility(true);
  if (priceText) priceText->SetText(MenuTexts::Decimal(storeItem.price));
  if (tournamentText) tournamentText->SetText(MenuTexts::TournamentText(tournamentRequiredNumber));
}

void StoreItemSlot::SetStoreButton(StoreManager& sm, bool locked) {
  storeManager = Ref<StoreManager>(sm);
  // A price of 0 or less overrides the caller: such an item is unlocked even when locked is true.
  SetIsLocked(storeItem.price <= 0 ? false : locked);
}

void StoreItemSlot::OnSelectButtonPressed() {
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButtonInsideCategory);
  if (_isLocked) {
    // A model not owned yet slides into view on the podium, so the player sees what it is.
    if (storeItem.itemType == Enums::StoreItemTypes::Model && storeManager && storeManager->mainUI)
      storeManager->mainUI->CharactersHolderStoreAnimationItemLerp(storeItem.itemIndex);
    OnBuyRequest();
  } else if (storeManager) {
    storeManager->OnSelectButton(storeItem);
  }
}

void StoreItemSlot::OnBuyButtonPressed() {
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButtonInsideCategory);
  if (_isLocked) OnBuyRequest();
}

void StoreItemSlot::OnBuyRequest() {
  switch (buttonType) {
    case Enums::StoreButtonTypes::RV: {
      auto* services = GetEngine().GetService<PublisherServices>();
      if (services == nullptr) return;
      FirebaseEventsManager::RvClicked(*services, additionalEventParam, kBuyItemPlacement,
                                       services->IsRewardedVideoReady(), MenuData::LastMissionID());
      // The slot may be destroyed while the video plays, so the callback holds a Ref and asks it
      // again at the end instead of capturing this.
      Ref<StoreItemSlot> self(*this);
      services->ShowRewardedVideo(kBuyItemPlacement, [self](bool watched) {
        StoreItemSlot* slot = self.Get();
        // A video that was not watched to its reward leads to neither the event nor the purchase.
        if (!watched || slot == nullptr) return;
        if (auto* s = slot->GetEngine().GetService<PublisherServices>()) {
          FirebaseEventsManager::RvWatched(*s, slot->additionalEventParam, kBuyItemPlacement,
                                           MenuData::LastMissionID());
        }
        if (slot->storeManager) {
          slot->storeManager->OnBuyButton(Enums::StoreButtonTypes::RV, slot->storeItem, *slot);
        }
      });
      break;
    }
    case Enums::StoreButtonTypes::Coins:
      if (storeManager) storeManager->OnBuyButton(Enums::StoreButtonTypes::Coins, storeItem, *this);
      break;
    // A stage lock cannot be bought off, so a press on such a slot gives at most the model
    // preview. An unlocked one has nothing left to buy.
    case Enums::StoreButtonTypes::Locked:
    case Enums::StoreButtonTypes::Unlocked:
      break;
  }
}

CanvasGroup* StoreItemSlot::ControlOf(Enums::StoreButtonTypes type) const {
  switch (type) {
    case Enums::StoreButtonTypes::Locked:
      return lockedButtonCanvasGroup.Get();
    case Enums::StoreButtonTypes::RV:
      return rvButtonCanvasGroup.Get();
    case Enums::StoreButtonTypes::Coins:
      return coinsButtonCanvasGroup.Get();
    // An unlocked item has no purchase control, so switching to this type leaves none visible.
    case Enums::StoreButtonTypes::Unlocked:
      return nullptr;
  }
  return nullptr;
}

void StoreItemSlot::TintPictures(const glm::vec4& color) {
  if (mainImage) mainImage->SetColor(color);
  if (rawImage) rawImage->SetColor(color);
}

void StoreItemSlot::OnButtonTypeButtonVisibility(bool isVisible) {
  // The locked tint is applied whether the control is being shown or hidden. That is why the two
  // type changes below reset the pictures to white as their last step.
  if (buttonType == Enums::StoreButtonTypes::Locked) TintPictures(imageLockedColor);
  if (CanvasGroup* control = ControlOf(buttonType)) control->SetVisible(isVisible);
}

void StoreItemSlot::SetFromLockedToCoinsButtonType() {
  // The old control must be hidden while buttonType still names it; after the assignment the same
  // call reaches the new one.
  OnButtonTypeButtonVisibility(false);
  buttonType = Enums::StoreButtonTypes::Coins;
  OnButtonTypeButtonVisibility(true);
  TintPictures(glm::vec4(1.0f));
}

void StoreItemSlot::SetUnlockedButtonType() {
  OnButtonTypeButtonVisibility(false);
  buttonType = Enums::StoreButtonTypes::Unlocked;
  OnButtonTypeButtonVisibility(true);
  TintPictures(glm::vec4(1.0f));
}

// Unlocking also removes the purchase control, while locking leaves buttonType as it is. The tick
// and frame set here are provisional, since SetIsSelected writes both again.
void StoreItemSlot::SetIsLocked(bool value) {
  _isLocked = value;
  if (checkImage) checkImage->gameObject().SetActive(!value);
  if (borderImage) borderImage->SetColor(value ? glm::vec4(1.0f) : borderSelectedColor);
  if (!value) SetUnlockedButtonType();
}

// Shares the tick and frame with SetIsLocked, so the later call wins. Called last, it leaves an
// owned but unselected item with no tick and a white frame.
void StoreItemSlot::SetIsSelected(bool value) {
  _isSelected = value;
  if (checkImage) checkImage->gameObject().SetActive(value);
  if (borderImage) borderImage->SetColor(value ? borderSelectedColor : glm::vec4(1.0f));
  if (value && storeItem.itemType == Enums::StoreItemTypes::Model && storeManager &&
      storeManager->mainUI) {
    storeManager->mainUI->RequestCharacterHolderLerp(storeItem.itemIndex);
  }
}

void StoreItemSlot::OnOpeningStorePanelFomStoreManager(Enums::StoreItemTypes storeItemType) {
  // Only video slots of the opened tab count as seen. A bought item has the type Unlocked by then
  // and logs nothing.
  if (storeItemType != storeItem.itemType || buttonType != Enums::StoreButtonTypes::RV) return;
  if (buyItemRVButton) buyItemRVButton->ShowStoreItemRVImpression();
}

}  // namespace qr

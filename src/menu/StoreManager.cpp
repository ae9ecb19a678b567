/*
 * Fits the store's slots to what the player owns, carries out purchases and selections, and shows
 * the choice on the lobby characters. SetUpStore runs its work once over the three slot lists;
 * after that the slots call back through OnBuyButton and OnSelectButton. A purchase takes payment,
 * records ownership, unlocks the slot and then follows the same selection path as a press on an
 * unlocked item. Choices go to MenuData, and colours and walks are also passed to the preview
 * characters.
 */
#include "menu/StoreManager.h"

#include "contestants/CharacterColorChange.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "hud/RVButton.h"
#include "menu/MainUI.h"
#include "menu/MenuData.h"
#include "menu/StoreItemSlot.h"
#include "menu/StoreWalkPreview.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

std::string_view StoreManager::ShopTypeOf(Enums::StoreItemTypes type) {
  switch (type) {
    case Enums::StoreItemTypes::Model:
      return FirebaseEventsManager::kShopSkin;
    case Enums::StoreItemTypes::Animation:
      return FirebaseEventsManager::kShopAnimation;
    case Enums::StoreItemTypes::Color:
      return FirebaseEventsManager::kShopColor;
  }
  return {};
}

void StoreManager::Start() {
  SetUpStore();
}

glm::u8vec4 StoreManager::PaletteColor(int index) const {
  // An index outside the palette gives opaque white: with 5 colours, 0 to 4 are found, while -1
  // and 5 are not. The negative test comes first because the cast would turn -1 into a huge
  // number.
  if (index < 0 || static_cast<size_t>(index) >= colorsToBuy.size()) return glm::u8vec4(255);
  return colorsToBuy[static_cast<size_t>(index)];
}

void StoreManager::SetUpStore() {
  if (_isSetUp) return;
  _isSetUp = true;
  // Only the index is looked up here; the colour is taken from this palette again, so that
  // MenuData's colour agrees with colorsToBuy.
  MenuData::UpdatePlayerCurrentColor(PaletteColor(MenuData::CurrentColorIndex()));
  const int globalStage = MenuData::UntilCurrentLeagueStageCount();

  const auto setUpTab = [&](std::vector<Ref<StoreItemSlot>>& slots, Enums::StoreItemTypes type,
                            int currentIndex) {
    const std::vector<bool> owned = MenuData::OwnedItems(type);
    for (size_t i = 0; i < slots.size(); ++i) {
      StoreItemSlot* slot = slots[i].Get();
      if (slot == nullptr) continue;
      slot->InitializeSlot();
      // Ownership is read by the slot's place in its list, whereas purchases are recorded by
      // itemIndex, so the two must match. A slot beyond the owned list counts as locked: with 4
      // entries, the slot at index 4 is not owned.
      const bool locked = i >= owned.size() || !owned[i];
      slot->SetStoreButton(*this, locked);
      // Must follow SetStoreButton, which ticks every unlocked slot; this leaves the tick on the
      // current item alone.
      slot->SetIsSelected(slot->storeItem.itemIndex == currentIndex);
      // Owned and free slots already became Unlocked in SetStoreButton, so only items still to be
      // bought get here. A requirement of 10 opens at stage 10 but not at 9.
      if (slot->buttonType == Enums::StoreButtonTypes::Locked &&
          globalStage >= slot->tournamentRequiredNumber) {
        slot->SetFromLockedToCoinsButtonType();
      }
    }
  };
  setUpTab(colorSlots, Enums::StoreItemTypes::Color, MenuData::CurrentColorIndex());
  setUpTab(animationSlots, Enums::StoreItemTypes::Animation, MenuData::CurrentWalkAnimIndex());
  setUpTab(modelSlots, Enums::StoreItemTypes::Model, MenuData::CurrentModelIndex());

  ColorPreviewCharacters(PaletteColor(MenuData::CurrentColorIndex()));
  ReanimateWalkOnAllCharacterModels(MenuData::CurrentWalkAnimIndex());
}

void StoreManager::OnOpenStorePanelFromMainUI(Enums::StoreItemTypes storeItemType) {
  // Closing the store greys every video button, and readiness is announced only when it
  // changes: a later visit takes the current readiness, or the FREE buttons would stay dead.
  const auto* services = GetEngine().GetService<PublisherServices>();
  const bool isVideoReady = services != nullptr && services->IsRewardedVideoReady();
  for (auto* slots : {&colorSlots, &animationSlots, &modelSlots}) {
    for (const Ref<StoreItemSlot>& slot : *slots) {
      if (!slot) continue;
      // Video buttons are refreshed in all three tabs, while the slot's own check limits the
      // impression to the opened one.
      if (isVideoReady && slot->buyItemRVButton) slot->buyItemRVButton->OnRvReadyEvent(true);
      slot->OnOpeningStorePanelFomStoreManager(storeItemType);
    }
  }
}

void StoreManager::OnCloseStorePanelFromMainUI() {
  for (auto* slots : {&colorSlots, &animationSlots, &modelSlots}) {
    for (const Ref<StoreItemSlot>& slot : *slots) {
      if (!slot) continue;
      slot->OnClosingStorePanelFomStoreManager();
      if (slot->buyItemRVButton) slot->buyItemRVButton->SetRVButtonInteructible(false);
    }
  }
}

void StoreManager::OnBuyButton(Enums::StoreButtonTypes buttonType, const StoreItemStruct& item,
                               StoreItemSlot& slot) {
  // Only coins are charged here; for a video the slot calls in after it has been watched. A
  // balance equal to the price is enough: 100 coins buy an item of 100 and leave 0.
  if (buttonType == Enums::StoreButtonTypes::Coins) {
    if (MenuData::Coins() < item.price) return;
    PriceCheck(item.price);
  }
  switch (item.itemType) {
    case Enums::StoreItemTypes::Model:
      BuyModel(item.itemIndex);
      break;
    case Enums::StoreItemTypes::Animation:
      BuyAnimation(item.itemIndex);
      break;
    case Enums::StoreItemTypes::Color:
      BuyColor(item.itemIndex);
      break;
    default:
      return;
  }
  const StoreItemStruct bought = item;  // the slot may be changed by what follows
  // Unlocking has to come before selecting: both write the slot's tick and frame, and the selected
  // look must be the one that stays.
  slot.SetIsLocked(false);
  OnSelectButton(bought);
  // Reporting is optional: with no events manager the purchase still stands.
  if (FirebaseEventsManager* events = FirebaseEventsManager::Instance()) {
    events->ShopAction(MenuData::LastMissionID(), ShopTypeOf(bought.itemType), bought.itemName);
  }
}

// Makes no ownership check, so callers must pass an item that is already unlocked. Every slot in
// the item's tab is marked again, which clears the former choice in the same pass; the other two
// tabs are left alone.
void StoreManager::OnSelectButton(const StoreItemStruct& item) {
  const int index = item.itemIndex;
  switch (item.itemType) {
    case Enums::StoreItemTypes::Model:
      // No preview call is needed for a model: the selected slot itself asks mainUI to move the
      // character holder.
      MenuData::UpdatePlayerCurrentModel(index);
      for (const Ref<StoreItemSlot>& slot : modelSlots) {
        if (slot) slot->SetIsSelected(slot->storeItem.itemIndex == index);
      }
      break;
    case Enums::StoreItemTypes::Animation:
      MenuData::UpdatePlayerCurrentWalkAnim(index);
      ReanimateWalkOnAllCharacterModels(index);
      for (const Ref<StoreItemSlot>& slot : animationSlots) {
        if (slot) slot->SetIsSelected(slot->storeItem.itemIndex == index);
      }
      break;
    case Enums::StoreItemTypes::Color: {
      const glm::u8vec4 color = PaletteColor(index);
      MenuData::UpdatePlayerCurrentColorAndIndex(index, color);
      ColorPreviewCharacters(color);
      for (const Ref<StoreItemSlot>& slot : colorSlots) {
        if (slot) slot->SetIsSelected(slot->storeItem.itemIndex == index);
      }
      break;
    }
    default:
      break;
  }
}

void StoreManager::ColorPreviewCharacters(const glm::u8vec4& color) {
  // Palette bytes become fractions of 1, so a channel of 51 turns into 0.2.
  const glm::vec4 rgba = glm::vec4(color) / 255.0f;
  for (const Ref<CharacterColorChange>& script : lobbyCharactersColorScripts) {
    if (script) script->SetNewColor(rgba);
  }
}

// Finds the preview on this object or adds one. The animators are handed over only when it is
// added, so charactersAnimators must be filled before the first call, such as the one that ends
// SetUpStore.
StoreWalkPreview& StoreManager::WalkPreview() {
  if (auto* preview = gameObject().GetComponent<StoreWalkPreview>()) return *preview;
  auto& preview = gameObject().AddComponent<StoreWalkPreview>();
  preview.animators = charactersAnimators;
  return preview;
}

void StoreManager::ToggleWalkAnimationOnAllCharacterModels(bool isWalking) {
  WalkPreview().SetIsWalking(isWalking);
}

void StoreManager::ReanimateWalkOnAllCharacterModels(int animIndex) {
  WalkPreview().SetWalkIndex(animIndex);
}

// Despite the name, it compares nothing: it takes the coins and refreshes the shown balance. The
// caller must have checked that the player can pay, as OnBuyButton does.
void StoreManager::PriceCheck(int price) {
  MenuData::RemoveCoins(price);
  if (mainUI) mainUI->UpdateCoinsText();
}

// Like the two below, it only records ownership; unlocking the slot and selecting the item follow
// in OnBuyButton.
void StoreManager::BuyColor(int index) {
  MenuData::BuyItem(Enums::StoreItemTypes::Color, index);
}

void StoreManager::BuyAnimation(int index) {
  MenuData::BuyItem(Enums::StoreItemTypes::Animation, index);
}

void StoreManager::BuyModel(int index) {
  MenuData::BuyItem(Enums::StoreItemTypes::Model, index);
}

}  // namespace qr

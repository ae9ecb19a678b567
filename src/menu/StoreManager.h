#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "data/StoreItemStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class CharacterColorChange;
class MainUI;
class StoreItemSlot;
class StoreWalkPreview;

// The store of the main menu: the slots of the three tabs (models, colours, walk animations),
// buying and selecting, and the row of preview characters behind the store.
class StoreManager : public Component {
 public:
  // Slot i sells item index i of its kind: ownership is looked up by slot position, selection
  // by the slot's itemIndex.
  std::vector<Ref<StoreItemSlot>> colorSlots;
  std::vector<Ref<StoreItemSlot>> animationSlots;
  std::vector<Ref<StoreItemSlot>> modelSlots;
  std::vector<Ref<Animator>> charactersAnimators;
  std::vector<glm::u8vec4> colorsToBuy;  // entry i is colour item i
  std::vector<Ref<CharacterColorChange>> lobbyCharactersColorScripts;
  Ref<MainUI> mainUI;

  QR_SCENE_REFERENCES(colorSlots, animationSlots, modelSlots, mainUI)

  // Store set-up, once, when the store first becomes active with the menu.
  void Start() override;

  void OnOpenStorePanelFromMainUI(Enums::StoreItemTypes storeItemType);
  void OnCloseStorePanelFromMainUI();
  void OnBuyButton(Enums::StoreButtonTypes buttonType, const StoreItemStruct& item,
                   StoreItemSlot& slot);
  void OnSelectButton(const StoreItemStruct& item);
  // The walk preview of the Animations tab: on, the preview characters play the selected walk
  // as a match plays it; off, they stand idle.
  void ToggleWalkAnimationOnAllCharacterModels(bool isWalking);
  // The walk the preview plays: the store's walk-animation index, 0 to 11.
  void ReanimateWalkOnAllCharacterModels(int animIndex);
  // The component that drives the preview characters' walks (made beside the store, over
  // `charactersAnimators`, when first asked for).
  [[nodiscard]] StoreWalkPreview& WalkPreview();
  void PriceCheck(int price);
  void BuyColor(int index);
  void BuyAnimation(int index);
  void BuyModel(int index);

  // The shop type analytics names a kind by: "skin", "animation" or "color".
  [[nodiscard]] static std::string_view ShopTypeOf(Enums::StoreItemTypes type);

  [[nodiscard]] bool IsSetUp() const { return _isSetUp; }

 private:
  void SetUpStore();
  void ColorPreviewCharacters(const glm::u8vec4& color);
  [[nodiscard]] glm::u8vec4 PaletteColor(int index) const;

  bool _isSetUp = false;
};

}  // namespace qr

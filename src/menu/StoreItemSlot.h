#pragma once

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "data/StoreItemStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/AnalyticsParameters.h"

namespace qr {

class CanvasGroup;
class Image;
class RVButton;
class StoreManager;
class Text;

// One item of the store: its pictures, its frame and tick, and one purchase control (coins, a
// rewarded video, or a lock until a tournament number is reached). Locked -> Coins (at a store
// set-up once the overall stage number reaches the lock) -> Unlocked (bought); RV -> Unlocked
// after a watched video; items with price 0 or less start unlocked.
class StoreItemSlot : public Component {
 public:
  StoreItemStruct storeItem;
  Enums::StoreButtonTypes buttonType = Enums::StoreButtonTypes::Locked;
  int tournamentRequiredNumber = 0;
  Ref<Image> mainImage;
  Ref<Image> rawImage;
  Ref<CanvasGroup> coinsButtonCanvasGroup;
  Ref<CanvasGroup> rvButtonCanvasGroup;
  Ref<CanvasGroup> lockedButtonCanvasGroup;
  glm::vec4 imageLockedColor{0.45f, 0.45f, 0.55f, 1.0f};
  glm::vec4 borderSelectedColor{1.0f, 0.78f, 0.15f, 1.0f};
  Ref<Image> borderImage;
  Ref<Image> checkImage;
  Ref<Text> priceText;
  Ref<Text> tournamentText;
  Ref<RVButton> buyItemRVButton;
  AnalyticsParameters additionalEventParam;
  Ref<StoreManager> storeManager;

  // Slot set-up, once, at its first activation (the store calls it before its own set-up).
  void Start() override;
  void InitializeSlot();

  void SetStoreButton(StoreManager& sm, bool locked);
  void OnSelectButtonPressed();
  void OnBuyButtonPressed();
  void OnBuyRequest();
  void SetFromLockedToCoinsButtonType();
  void SetUnlockedButtonType();
  void OnButtonTypeButtonVisibility(bool isVisible);
  void OnOpeningStorePanelFomStoreManager(Enums::StoreItemTypes storeItemType);
  void OnClosingStorePanelFomStoreManager() {}

  [[nodiscard]] bool IsLocked() const { return _isLocked; }
  void SetIsLocked(bool value);
  [[nodiscard]] bool IsSelected() const { return _isSelected; }
  void SetIsSelected(bool value);

 private:
  void TintPictures(const glm::vec4& color);
  [[nodiscard]] CanvasGroup* ControlOf(Enums::StoreButtonTypes type) const;

  bool _isLocked = true;
  bool _isSelected = false;
  bool _initialized = false;
};

}  // namespace qr

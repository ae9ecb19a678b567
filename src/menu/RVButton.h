#pragma once

#include <string_view>
#include <vector>

#include "app/AnalyticsParameters.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Button;
class CanvasGroup;
class Image;
class Text;

// A rewarded-video button: dimmed and disabled until the publisher services report a video
// ready, with the impression event of its placement. The store's item slots hold one each.
// Grows with the match interface (the match display's offers use the same button).
class RVButton : public Component {
 public:
  Enums::RVButtonsTypes rvButtonType = Enums::RVButtonsTypes::StoreItem;
  std::vector<Ref<Image>> childImages;
  std::vector<Ref<CanvasGroup>> childElementsToHide;
  std::vector<Ref<Text>> childTexts;
  std::vector<Ref<Text>> childRichTexts;
  float buttonImageTine = 1.0f;
  bool isRVActive = false;
  std::vector<float> childImagesTint;
  std::vector<float> childTextsTint;
  std::vector<float> childRichTextsTint;
  AnalyticsParameters additionalEventParam;
  // Found on the same object at creation; either may be missing.
  Ref<Button> button;
  Ref<Image> image;

  // The placement name of a button type ("buyItem" for StoreItem).
  [[nodiscard]] static std::string_view PlacementOf(Enums::RVButtonsTypes type);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitRvButton();
  void OnRvReadyEvent(bool isRvReady);
  void SetRVButtonInteructible(bool isInteractable);
  void ActivateRVButton() { OnRvReadyEvent(true); }
  void DeactivateRVButton() { OnRvReadyEvent(false); }
  // Logs "rvImpression" for this button's placement; nothing for a store button.
  void ShowRVImpression();
  // Logs "rvImpression" at "buyItem", only for a store button.
  void ShowStoreItemRVImpression();

 private:
  void LogImpression(std::string_view placement);

  int _readyListener = 0;
};

}  // namespace qr

#pragma once

#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/AnalyticsParameters.h"

namespace qr {

class Button;
class CanvasGroup;
class Image;
class Text;

// A rewarded-video button: dimmed and disabled while no video is ready, enabled while the
// publisher services report one, and the impression event of its placement each time its offer
// is put on screen. What a click pays is the handler's business (RewardedVideoClick runs the
// common click-and-watch protocol).
class RVButton : public Component {
 public:
  // Opacity of child images and texts while the button is unavailable, and the most its own
  // image shows then.
  static constexpr float kDisabledAlpha = 0.5f;

  // The placement name of each offer; empty for a type without one.
  [[nodiscard]] static std::string_view PlacementOf(Enums::RVButtonsTypes type);

  Enums::RVButtonsTypes rvButtonType = Enums::RVButtonsTypes::SpinAgain;
  std::vector<Ref<Image>> childImages;
  std::vector<Ref<CanvasGroup>> childElementsToHide;
  std::vector<Ref<Text>> childTexts;
  std::vector<Ref<Text>> childRichTexts;
  // Opacity of the button's own image as laid out.
  float buttonImageTine = 1.0f;
  bool isRVActive = false;
  std::vector<float> childImagesTint;
  std::vector<float> childTextsTint;
  std::vector<float> childRichTextsTint;
  AnalyticsParameters additionalEventParam;
  Ref<Button> button;
  Ref<Image> image;

  void Awake() override;
  // Records the laid-out look, starts disabled and subscribes to the readiness notifications.
  void Start() override;
  void OnDestroy() override;

  void InitRvButton();
  void OnRvReadyEvent(bool isRvReady);
  void SetRVButtonInteructible(bool isInteractable);
  void ActivateRVButton() { OnRvReadyEvent(true); }
  void DeactivateRVButton() { OnRvReadyEvent(false); }
  // "rvImpression" for this button's placement (nothing for a store item's button).
  void ShowRVImpression();
  // "rvImpression" for "buyItem", only on a store item's button.
  void ShowStoreItemRVImpression();

 private:
  void LogImpression(std::string_view placement);

  int _readyListenerToken = -1;
};

}  // namespace qr

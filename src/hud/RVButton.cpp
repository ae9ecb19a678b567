/*
 * Switches a rewarded-video button between its enabled and dimmed looks and logs its impressions.
 * Awake finds the Button and Image on the same object, Start records the laid-out opacities and
 * disables the button, and OnRvReadyEvent then follows the readiness reported by the publisher
 * services. The opacities must be recorded before the first dimming, because the enabled look is
 * restored from them.
 */
#include "hud/RVButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/RewardedVideoClick.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

std::string_view RVButton::PlacementOf(Enums::RVButtonsTypes type) {
  using T = Enums::RVButtonsTypes;
  switch (type) {
    case T::SpinAgain:
      return "spinAgainGift";
    case T::Revive:
      return "reviveLevel";
    case T::OpenBonusLevel:
      return "openBonusLevel";
    case T::UnlockNewCharacter:
      return "unlockNewCharacter";
    case T::SurvivalDoubleMoney:
      return "doubleMoneyFinishSurvival";
    case T::LeagueDoubleMoney:
      return "doubleMoneyFinishStage";
    case T::UseClue:
      return "useClue";
    case T::RemoveAnswer:
      return "removeAnswer";
    case T::PrematureLoseSkipRound:
      return "prematureLoseSkipRound";
    case T::RevivableLoseSkipRound:
      return "revivableLoseSkipRound";
    case T::StoreItem:
      return "buyItem";
    case T::MoreTime:
      return "moreTime";
  }
  // Reached only by a value the switch does not list. With no default case, a compiler can warn
  // when a new type is added without a name.
  return {};
}

void RVButton::Awake() {
  button = Ref<Button>(gameObject().GetComponent<Button>());
  image = Ref<Image>(gameObject().GetComponent<Image>());
}

void RVButton::Start() {
  InitRvButton();
  auto* services = GetEngine().GetService<PublisherServices>();
  if (!services) return;
  // The token guards the captured this: a notification that arrives after the component has died
  // does nothing.
  _readyListenerToken = services->AddRewardedReadyListener([life = LifeToken(), this](bool ready) {
    if (life->alive) OnRvReadyEvent(ready);
  });
  // The services announce readiness when it changes; a button made after the last change
  // (a later scene) takes the current state, or it would stay disabled for the whole match.
  if (services->IsRewardedVideoReady()) OnRvReadyEvent(true);
}

void RVButton::OnDestroy() {
  if (_readyListenerToken < 0) return;
  if (auto* services = GetEngine().GetService<PublisherServices>())
    services->RemoveRewardedReadyListener(_readyListenerToken);
  _readyListenerToken = -1;
}

void RVButton::InitRvButton() {
  if (image) buttonImageTine = image->Color().a;
  // One entry per child, 1.0 for an empty reference, keeps each tint on the same index as its
  // child.
  for (const Ref<Image>& child : childImages)
    childImagesTint.push_back(child ? child->Color().a : 1.0f);
  for (const Ref<Text>& child : childTexts)
    childTextsTint.push_back(child ? child->Color().a : 1.0f);
  for (const Ref<Text>& child : childRichTexts)
    childRichTextsTint.push_back(child ? child->Color().a : 1.0f);
  SetRVButtonInteructible(false);
}

// True applies the enabled look even when already active. False acts only after an earlier true,
// since the button starts out disabled.
void RVButton::OnRvReadyEvent(bool isRvReady) {
  if (isRvReady) {
    isRVActive = true;
    SetRVButtonInteructible(true);
  } else if (isRVActive) {
    isRVActive = false;
    SetRVButtonInteructible(false);
  }
}

namespace {

template <class G>
void ApplyTints(const std::vector<Ref<G>>& graphics, const std::vector<float>& tints,
                bool isInteractable) {
  for (size_t i = 0; i < graphics.size(); ++i) {
    if (!graphics[i]) continue;
    // A child added to the list after the tints were recorded has none and counts as opaque.
    const float laidOut = i < tints.size() ? tints[i] : 1.0f;
    graphics[i]->SetAlpha(isInteractable ? laidOut : RVButton::kDisabledAlpha);
  }
}

}  // namespace

void RVButton::SetRVButtonInteructible(bool isInteractable) {
  if (!button) return;
  button->SetInteractable(isInteractable);
  // Disabling never makes the button's own image more opaque: laid out at 0.3 it stays 0.3, at 1.0
  // it drops to 0.5. Children take exactly 0.5 whatever their laid-out opacity.
  if (image)
    image->SetAlpha(isInteractable ? buttonImageTine : std::min(buttonImageTine, kDisabledAlpha));
  ApplyTints(childImages, childImagesTint, isInteractable);
  ApplyTints(childTexts, childTextsTint, isInteractable);
  ApplyTints(childRichTexts, childRichTextsTint, isInteractable);
  for (const Ref<CanvasGroup>& group : childElementsToHide)
    if (group) group->SetAlpha(isInteractable ? 1.0f : 0.0f);
}

void RVButton::ShowRVImpression() {
  if (rvButtonType == Enums::RVButtonsTypes::StoreItem) return;
  LogImpression(PlacementOf(rvButtonType));
}

void RVButton::ShowStoreItemRVImpression() {
  if (rvButtonType != Enums::RVButtonsTypes::StoreItem) return;
  LogImpression("buyItem");
}

// Readiness is read at the moment of logging, so the event tells whether a video was there when
// the offer was shown.
void RVButton::LogImpression(std::string_view placement) {
  auto* services = GetEngine().GetService<PublisherServices>();
  if (!services) return;
  FirebaseEventsManager::RvImpression(*services, additionalEventParam, placement,
                                      services->IsRewardedVideoReady(),
                                      RewardedVideoClick::LastMissionID());
}

}  // namespace qr

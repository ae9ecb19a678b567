/*
 * Keeps a rewarded-video button in step with whether a video can be shown. Awake takes the Button
 * and Image if present; Start records the laid-out alphas and only then subscribes, so a report
 * from that subscription finds the values to restore. Reports run through OnRvReadyEvent, which
 * tracks isRVActive, to SetRVButtonInteructible, which does the dimming. Impressions take a
 * separate path: the button type picks a placement name, and LogImpression sends it with the
 * readiness of that moment.
 */
#include "menu/RVButton.h"

#include <algorithm>

#include "app/PublisherServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuData.h"

namespace qr {

namespace {

constexpr float kDisabledAlpha = 0.5f;

}  // namespace

// There is no default case, so a value that matches no enumerator drops through to the empty name
// at the end.
std::string_view RVButton::PlacementOf(Enums::RVButtonsTypes type) {
  switch (type) {
    case Enums::RVButtonsTypes::SpinAgain:
      return "spinAgainGift";
    case Enums::RVButtonsTypes::Revive:
      return "reviveLevel";
    case Enums::RVButtonsTypes::OpenBonusLevel:
      return "openBonusLevel";
    case Enums::RVButtonsTypes::UnlockNewCharacter:
      return "unlockNewCharacter";
    case Enums::RVButtonsTypes::SurvivalDoubleMoney:
      return "doubleMoneyFinishSurvival";
    case Enums::RVButtonsTypes::LeagueDoubleMoney:
      return "doubleMoneyFinishStage";
    case Enums::RVButtonsTypes::UseClue:
      return "useClue";
    case Enums::RVButtonsTypes::RemoveAnswer:
      return "removeAnswer";
    case Enums::RVButtonsTypes::PrematureLoseSkipRound:
      return "prematureLoseSkipRound";
    case Enums::RVButtonsTypes::RevivableLoseSkipRound:
      return "revivableLoseSkipRound";
    case Enums::RVButtonsTypes::StoreItem:
      return "buyItem";
    case Enums::RVButtonsTypes::MoreTime:
      return "moreTime";
  }
  return {};
}

void RVButton::Awake() {
  if (Button* found = gameObject().GetComponent<Button>()) button = Ref<Button>(*found);
  if (Image* found = gameObject().GetComponent<Image>()) image = Ref<Image>(*found);
}

void RVButton::Start() {
  InitRvButton();
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    _readyListener =
        services->AddRewardedReadyListener([this](bool ready) { OnRvReadyEvent(ready); });
  }
}

void RVButton::OnDestroy() {
  // Zero means there is no subscription to undo, for instance when Start found no services.
  // Resetting the id below makes a second call do nothing.
  if (_readyListener == 0) return;
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    services->RemoveRewardedReadyListener(_readyListener);
  }
  _readyListener = 0;
}

// Must run once, before anything dims the button: it takes the present alphas as the laid-out ones
// and appends to the tint lists without clearing them. An empty child reference still adds 1.0, so
// that tint and child indices stay equal.
void RVButton::InitRvButton() {
  if (image) buttonImageTine = image->Color().a;
  for (const Ref<Image>& child : childImages)
    childImagesTint.push_back(child ? child->Color().a : 1.0f);
  for (const Ref<Text>& child : childTexts)
    childTextsTint.push_back(child ? child->Color().a : 1.0f);
  for (const Ref<Text>& child : childRichTexts) {
    childRichTextsTint.push_back(child ? child->Color().a : 1.0f);
  }
  SetRVButtonInteructible(false);
}

// A ready report is applied even if isRVActive is already true, so it also revives a button greyed
// directly through SetRVButtonInteructible. A not-ready report acts only after a ready one.
void RVButton::OnRvReadyEvent(bool isRvReady) {
  if (isRvReady) {
    isRVActive = true;
    SetRVButtonInteructible(true);
  } else if (isRVActive) {
    isRVActive = false;
    SetRVButtonInteructible(false);
  }
}

void RVButton::SetRVButtonInteructible(bool isInteractable) {
  // Without a Button the children keep their look too, since nothing here could be pressed.
  if (!button) return;
  button->SetInteractable(isInteractable);
  if (image) {
    // The minimum keeps a faint picture from getting brighter when disabled: a laid-out 0.8 drops
    // to 0.5, while 0.3 stays 0.3.
    image->SetAlpha(isInteractable ? buttonImageTine : std::min(buttonImageTine, kDisabledAlpha));
  }
  const auto dim = [isInteractable](auto& list, const std::vector<float>& tints) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      // A child added after InitRvButton has no recorded tint and comes back at full alpha.
      const float laidOut = i < tints.size() ? tints[i] : 1.0f;
      list[i]->SetAlpha(isInteractable ? laidOut : kDisabledAlpha);
    }
  };
  dim(childImages, childImagesTint);
  dim(childTexts, childTextsTint);
  dim(childRichTexts, childRichTextsTint);
  for (const Ref<CanvasGroup>& group : childElementsToHide) {
    if (group) group->SetAlpha(isInteractable ? 1.0f : 0.0f);
  }
}

void RVButton::LogImpression(std::string_view placement) {
  auto* services = GetEngine().GetService<PublisherServices>();
  if (services == nullptr) return;
  additionalEventParam.Clear();
  additionalEventParam.Add("location", placement);
  additionalEventParam.Add("adReady", services->IsRewardedVideoReady());
  additionalEventParam.Add("lastMissionID", static_cast<int32_t>(MenuData::LastMissionID()));
  services->CustomEvent("rvImpression", additionalEventParam);
}

void RVButton::ShowRVImpression() {
  // This guard and the one in ShowStoreItemRVImpression are opposites, so a given button type logs
  // through just one of the two calls.
  if (rvButtonType == Enums::RVButtonsTypes::StoreItem) return;
  LogImpression(PlacementOf(rvButtonType));
}

void RVButton::ShowStoreItemRVImpression() {
  if (rvButtonType != Enums::RVButtonsTypes::StoreItem) return;
  LogImpression(PlacementOf(Enums::RVButtonsTypes::StoreItem));
}

}  // namespace qr

/*
 * Runs the gift wheel from the spin to leaving the panel, and builds the standard panel. A spin
 * ends at an angle, the angle gives a slot index, and that index selects both the slot on the
 * wheel and the gift in _gifts, so slots, angle ranges and gifts must share one order.
 * GiftOpenning pays the gift and shows its card. Collecting the first gift loads a second list and
 * offers one more spin for a rewarded video, while later collecting or skipping leaves the panel.
 * The delayed steps are sequences that test their references again after waiting.
 */
#include "hud/RouletteManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"
#include "hud/HudParts.h"
#include "hud/RVButton.h"
#include "hud/RewardedVideoClick.h"
#include "hud/RouletteGift.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "services/PublisherServices.h"
#include "services/SoundManager.h"

namespace qr {

namespace {

// Whether the profile owns the store item of flat id `itemID` (colours, then walks, then
// models); false for an id outside the lists.
bool IsOwnedStoreItem(const GameManager& profile, int itemID) {
  // Each list that does not hold the id is skipped by taking its length off. With 3 colours and 2
  // walks, id 4 becomes 1 after the colours and reads the second walk.
  for (const std::vector<bool>* list :
       {&profile.GetOwnedColors(), &profile.GetOwnedWalkAnims(), &profile.GetOwnedModels()}) {
    if (itemID < 0) return false;
    if (itemID < static_cast<int>(list->size())) return (*list)[static_cast<size_t>(itemID)];
    itemID -= static_cast<int>(list->size());
  }
  return false;
}

constexpr const char* kGiftIndexParameter = "GiftIndex";
constexpr float kFullTurn = 360.0f;

// The panel fade of the match display: at once not interactive nor hit-testable, then 0.05 of
// opacity every 0.02 s down to exactly 0.
Sequence CanvasGroupHiddenLerp(Ref<CanvasGroup> group) {
  if (!group) co_return;
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  float alpha = group->Alpha();
  while (alpha > 0.0f) {
    co_await Wait(0.02f);
    // The panel can be destroyed during the wait, so the reference is tested again before it is
    // used.
    if (!group) co_return;
    alpha -= 0.05f;
    group->SetAlpha(alpha);
  }
  // The last step can land slightly below 0, so the final value is set outright.
  group->SetAlpha(0.0f);
}

void SetVisible(const Ref<CanvasGroup>& group, bool visible) {
  if (group) group->SetVisible(visible);
}

}  // namespace

// Gives each slot a range of one step centred on its own angle, as x (from) and y (to) in degrees.
// Slot 0 is centred on 0, so its start is moved up by a full turn. With 8 slots the step would be
// 45: slot 0 runs from 337.5 to 22.5 and slot 1 from 22.5 to 67.5.
std::vector<glm::vec2> RouletteManager::StandardGiftsAngles() {
  constexpr float step = kFullTurn / static_cast<float>(kStandardSlotCount);
  std::vector<glm::vec2> angles;
  for (int i = 0; i < kStandardSlotCount; ++i) {
    const float centre = step * static_cast<float>(i);
    float from = centre - step * 0.5f;
    if (from < 0.0f) from += kFullTurn;
    angles.emplace_back(from, centre + step * 0.5f);
  }
  return angles;
}

// Only the first range may wrap past a full turn, so it is tested as two pieces. With 8 slots, 350
// and 10 both give slot 0. A range holds its start but not its end, so 22.5 belongs to slot 1
// alone. An angle outside the ranges, or an empty list, gives 0.
int RouletteManager::GetGiftIndexByAngle(const std::vector<glm::vec2>& angles, float angle) {
  for (size_t i = 0; i < angles.size(); ++i) {
    const glm::vec2& range = angles[i];
    const bool holds =
        i == 0 ? (angle >= range.x && angle <= kFullTurn) || (angle >= 0.0f && angle < range.y)
               : range.x <= angle && angle < range.y;
    if (holds) return static_cast<int>(i);
  }
  return 0;
}

void RouletteManager::Start() {
  // One mark per slot, so rouletteGifts must be filled before Start runs. OnStopArrow drops a stop
  // whose index has no mark.
  opennedGifts.assign(rouletteGifts.size(), false);
}

// Keeps the whole list, because GiftOpenning later pays from it by slot index. Slots beyond the
// end of the list keep their earlier look, and the opened marks are not reset here.
void RouletteManager::RefreshRouletteGifts(const std::vector<RewardStruct>& gifts) {
  _gifts = gifts;
  for (size_t i = 0; i < rouletteGifts.size() && i < gifts.size(); ++i) {
    if (!rouletteGifts[i]) continue;
    const RewardStruct& gift = gifts[i];
    rouletteGifts[i]->SetGiftSlot(gift.rewardType, gift.specificRewardType,
                                  std::to_string(gift.amount), gift.iconSprite);
  }
}

void RouletteManager::OnStartRoulette() {
  // A second start during a spin is ignored, or two sequences would turn the same wheel.
  if (spinningHandle.IsRunning()) return;
  spinningHandle = StartSequence(ArrowSpinningLerp());
}

void RouletteManager::SetSpinningAngle(float degrees) {
  _angle = degrees;
  if (rouletteSpinningPanel)
    rouletteSpinningPanel->transform().SetLocalEulerAngles({0, 0, degrees});
}

Sequence RouletteManager::ArrowSpinningLerp() {
  float z = 0.0f;
  float time = GetRandom().Range(kMinSpin, kMaxSpin) * kSpinScale;
  const float maxTime = time;
  // A longer spin also starts faster. The step then falls in a straight line with the time left:
  // with half of maxTime to go it is half of maxSpeed.
  const float maxSpeed = time * kSpeedPerSecond;  // degrees per frame
  // Calm motion: the same steps are taken frame by frame, so the spin lasts as long and stops
  // where it would, but the wheel is held still and only set at the stopping angle at the end.
  const bool calm = IsCalmMotion(GetEngine());
  while (time > 0.0f) {
    time -= GetTime().DeltaTime();
    const float speed = maxSpeed * time / maxTime;
    // Past a full turn the wheel restarts from the step itself, as the design's wheel does.
    z = z + speed > kFullTurn ? speed : z + speed;
    if (!calm) SetSpinningAngle(z);
    co_await NextFrame();
  }
  if (calm) SetSpinningAngle(z);
  // Stored before OnStopArrow starts, since that sequence works out the slot from it.
  lastStoppedAngle = z;
  StartSequence(OnStopArrow());
}

// Settles a finished spin. With withRefreshGifts a slot can win any number of times and is not
// recoloured. Otherwise each slot pays once: its first win opens the gift and marks it used, and a
// later stop there pays nothing and leaves the panel after a pulse.
Sequence RouletteManager::OnStopArrow() {
  // Clearing the handle lets OnStartRoulette accept the next spin.
  spinningHandle = SequenceHandle{};
  co_await Wait(kStopDelay);
  const int index = GetGiftIndexByAngle(giftsAngles, lastStoppedAngle);
  if (index < 0 || index >= static_cast<int>(opennedGifts.size())) co_return;
  const auto slot = static_cast<size_t>(index);
  if (withRefreshGifts) {
    opennedGifts[slot] = true;
    GiftOpenning(index);
  } else if (opennedGifts[slot]) {
    StartSequence(ArrowStopsOnUnavailableGiftSequence(index));
  } else {
    opennedGifts[slot] = true;
    GiftOpenning(index);
    StartSequence(GiftSpriteToUnavailable(index));
  }
}

// Recolours the picture of a used slot 2 s after the win: even slots turn red and odd ones grey,
// in step with the wheel's alternating wedges. The index is checked after the wait, against the
// slots as they are then.
Sequence RouletteManager::GiftSpriteToUnavailable(int wonIndex) {
  co_await Wait(2.0f);
  if (wonIndex < 0 || wonIndex >= static_cast<int>(rouletteGifts.size())) co_return;
  const Ref<RouletteGift>& gift = rouletteGifts[static_cast<size_t>(wonIndex)];
  if (!gift || !gift->giftImage) co_return;
  const glm::vec4 grey{135.0f / 255.0f, 135.0f / 255.0f, 135.0f / 255.0f, 1.0f};
  const glm::vec4 red{240.0f / 255.0f, 67.0f / 255.0f, 67.0f / 255.0f, 1.0f};
  gift->giftImage->SetColor(wonIndex % 2 == 1 ? grey : red);
}

Sequence RouletteManager::ArrowStopsOnUnavailableGiftSequence(int wonIndex) {
  co_await Wait(0.3f);
  Ref<RouletteGift> gift;
  if (wonIndex >= 0 && wonIndex < static_cast<int>(rouletteGifts.size()))
    gift = rouletteGifts[static_cast<size_t>(wonIndex)];
  // One linear pulse to 1.4 times the slot's laid-out scale and back, in 0.2 s each way,
  // advanced by frame time; it ends exactly on the laid-out scale.
  constexpr float kPulse = 0.2f;
  // Taken before the pulse, so the factors apply to the slot's own scale, which is 1.25 on the
  // standard panel, and do not build up from frame to frame.
  const glm::vec3 laidOut = gift ? gift->transform().LocalScale() : glm::vec3(1.0f);
  // Calm motion: the slot stays its size for the pulse's time.
  const bool calm = IsCalmMotion(GetEngine());
  const float grow = calm ? 0.0f : 0.4f;
  const float peak = calm ? 1.0f : 1.4f;
  // The first half grows and the second shrinks. At 0.1 s into either half k is 0.5 and the factor
  // 1.2; the first ends at 1.4, where the second begins. Capping k at 1 keeps a long frame from
  // overshooting. In calm motion grow is 0 and peak 1, so the factor stays 1.
  for (int half = 0; half < 2; ++half) {
    float t = 0.0f;
    while (t < kPulse) {
      t += GetTime().DeltaTime();
      const float k = std::min(t / kPulse, 1.0f);
      const float factor = half == 0 ? 1.0f + grow * k : peak - grow * k;
      if (gift)
        gift->transform().SetLocalScale({laidOut.x * factor, laidOut.y * factor, laidOut.z});
      co_await NextFrame();
    }
  }
  if (gift) gift->transform().SetLocalScale(laidOut);
  co_await Wait(0.5f);
  // With no gift to collect, the panel closes by itself, after about 1.2 s in all. This happens
  // even when the slot reference is empty.
  FromLeagueGiftPanelByContinue();
}

// Shows the won gift's card and pays the gift. An index outside _gifts does nothing, so a stop on
// a slot without a gift opens no card.
void RouletteManager::GiftOpenning(int giftIndex) {
  if (giftIndex < 0 || giftIndex >= static_cast<int>(_gifts.size())) return;
  // A copy, so the gift stays valid even if a call below leads to _gifts being replaced.
  const RewardStruct gift = _gifts[static_cast<size_t>(giftIndex)];
  UpdateUIGiftRewardByListIndex(giftIndex);
  SetGiftIndexState(1);
  GameManager* profile = GameManager::Instance();
  if (gift.rewardType == Enums::GiftRewardTypes::StoreItem &&
      gift.specificRewardType != Enums::GiftMoreSpecificRewardTypes::None && profile) {
    // The main menu marks the store only when it has something new to show: an item the wheel
    // has just given, not one merely pictured or already owned.
    const bool isNew = !IsOwnedStoreItem(*profile, gift.id);
    profile->UpdatePlayerStoreItemByItemID(gift.id);
    // Ownership is read before and after the grant, so an item already owned or an id outside the
    // lists does not mark the store.
    if (isNew && IsOwnedStoreItem(*profile, gift.id))
      profile->UpdateIsStoreNotificationButton(true);
  }
  if (gift.rewardType == Enums::GiftRewardTypes::Coins) {
    // The coins go to the profile's balance and, separately, to the match's pool if there is a
    // LogicManager.
    if (profile) profile->AddPlayerCoins(gift.amount);
    int pool = gift.amount;
    if (LogicManager* controller = LogicManager::Instance()) {
      pool = controller->CurrentCoinsPool() + gift.amount;
      controller->SetCurrentCoinsPool(pool);
    }
    // The hook gets the pool before the gift, the gift and the pool after it. With 120 in the pool
    // and a gift of 50 that is 120, 50 and 170; without a LogicManager it is 0, 50 and 50.
    if (flyingCoins)
      flyingCoins(Enums::CurrencyFlyingAnimationType::Group, Enums::CurrencyPreAnimationType::None,
                  RewardPictureScreenPoint(), pool - gift.amount, gift.amount, pool);
  }
  // isFirstGiftSpin is still true on the first win, because only FromGiftByCollect clears it. The
  // second win therefore logs no further impression.
  if (isFirstGiftSpin && spinAgainGiftRVButton) spinAgainGiftRVButton->ShowRVImpression();
}

void RouletteManager::UpdateUIGiftRewardByListIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_gifts.size())) return;
  ShowGiftReward(_gifts[static_cast<size_t>(index)]);
}

// Fills the card's picture and amount without showing the card, which is left to
// SetGiftIndexState. Coins, colours and walks use the profile's generic pictures, a model its own.
// A store item without a specific type leaves the card as it was.
void RouletteManager::ShowGiftReward(const RewardStruct& gift) {
  using Specific = Enums::GiftMoreSpecificRewardTypes;
  GameManager* profile = GameManager::Instance();
  PictureSprite picture;
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
  std::string text;
  if (gift.rewardType == Enums::GiftRewardTypes::Coins) {
    picture = profile ? profile->coinsSprite : PictureSprite{};
    position = {0.0f, -26.0f};
    size = {50.0f, 25.0f};
    text = std::to_string(gift.amount);
  } else if (gift.rewardType == Enums::GiftRewardTypes::StoreItem &&
             gift.specificRewardType != Specific::None) {
    switch (gift.specificRewardType) {
      case Specific::Color:
        picture = profile ? profile->colorsSprite : PictureSprite{};
        position = {0.0f, -11.0f};
        size = {75.0f, 65.0f};
        break;
      case Specific::Animation:
        picture = profile ? profile->animationsSprite : PictureSprite{};
        position = {0.0f, -8.0f};
        size = {65.0f, 48.0f};
        break;
      case Specific::Model:
      case Specific::None:
        picture = gift.iconSprite;
        size = {100.0f, 160.0f};
        break;
    }
  } else {
    // Returning here also keeps the zero size from reaching the picture.
    return;
  }
  if (newGiftRewardImage) {
    // With no picture the earlier sprite stays, though position and size still change.
    if (picture) newGiftRewardImage->SetSprite(Sprite::FromTexture(picture));
    RectTransform& rect = newGiftRewardImage->rectTransform();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
  }
  // The text is empty for anything but coins, which clears the amount of an earlier gift.
  if (newGiftRewardText) newGiftRewardText->SetText(text);
}

// State 1 shows the won gift's card and any other value hides it. The canvas group is switched
// here as well, so the card works without an animator.
void RouletteManager::SetGiftIndexState(int index) {
  if (uiAnimator) uiAnimator->SetInteger(kGiftIndexParameter, index);
  SetVisible(giftRewardCanvasGroup, index == 1);
}

// Waits, then gets the next gift list. A createGiftReward hook replaces the built-in
// CreateGiftRewardHere entirely, so the hook must refresh the wheel itself.
Sequence RouletteManager::CreateGiftRewardWithDelay(float delay, bool withDoubleCoins) {
  co_await Wait(delay);
  if (createGiftReward) {
    createGiftReward(withDoubleCoins);
  } else {
    CreateGiftRewardHere(withDoubleCoins);
  }
}

void RouletteManager::CreateGiftRewardHere(bool withDoubleCoins) {
  GameManager* profile = GameManager::Instance();
  if (!profile) return;
  // The same list goes to the LogicManager and to the wheel, so both hold the same gifts. An empty
  // list leaves the card alone but still empties _gifts, after which no slot can pay.
  std::vector<RewardStruct> gifts = profile->GetGiftRewards(withDoubleCoins);
  if (LogicManager* controller = LogicManager::Instance()) controller->giftRewardsStructs = gifts;
  if (!gifts.empty()) ShowGiftReward(gifts.front());
  RefreshRouletteGifts(gifts);
}

void RouletteManager::PlayButtonSound() const {
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlaySound(Enums::SoundType::GeneralButton);
}

// The start point for the coin flight, with z at 0; the origin if there is no picture.
glm::vec3 RouletteManager::RewardPictureScreenPoint() const {
  if (!newGiftRewardImage) return glm::vec3(0.0f);
  const glm::vec2 point = newGiftRewardImage->rectTransform().ScreenPosition();
  return {point.x, point.y, 0.0f};
}

void RouletteManager::FromGiftByOpen() {
  PlayButtonSound();
  // The button is only disabled here and stays in view during the spin. FromGiftByCollect hides it
  // later.
  if (giftOpenButton) giftOpenButton->SetInteractable(false);
  HudParts::SetAlpha(leagueGiftSpinEncouragementCanvasGroup, 0.0f);
  // No leaving while the wheel turns; the skip comes back with the spin-again offer.
  SetVisible(leagueGiftSkipButtonCanvasGroup, false);
  OnStartRoulette();
}

// The first collect turns the panel over to the spin-again offer, and a later one leaves the
// panel.
void RouletteManager::FromGiftByCollect() {
  PlayButtonSound();
  if (!isFirstGiftSpin) {
    FromLeagueGiftPanelByContinue();
    return;
  }
  isFirstGiftSpin = false;
  // In the standard panel SPIN and SPIN AGAIN stand in the same place, so one must go before the
  // other shows.
  SetVisible(leagueGiftOpenButtonCanvasGroup, false);
  SetVisible(leagueGiftSkipButtonCanvasGroup, true);
  SetVisible(leagueGiftSpinAgainButtonCanvasGroup, true);
  SetGiftIndexState(0);
  // A delayed list still pending is stopped first, so that two lists cannot arrive one after the
  // other.
  _newListHandle.Stop();
  _newListHandle = StartSequence(CreateGiftRewardWithDelay(kDoubledWheelDelay, true));
}

// Before the first gift is collected, skipping shows an interstitial and leaves when its callback
// comes. After that, or without publisher services, it leaves at once.
void RouletteManager::FromGiftBySkip() {
  PlayButtonSound();
  if (!isFirstGiftSpin) {
    FromLeagueGiftPanelByContinue();
    return;
  }
  PublisherServices* services = GetEngine().GetService<PublisherServices>();
  if (!services) {
    FromLeagueGiftPanelByContinue();
    return;
  }
  // The callback can come after the panel has gone, so it holds a reference it can test and not a
  // bare this.
  Ref<RouletteManager> self(*this);
  services->ShowInterstitial("skipGift", [self] {
    if (self) self->FromLeagueGiftPanelByContinue();
  });
}

// Asks for a video and spins only when it was watched. No handler is given for an unwatched one,
// so the offer and the skip stay and the player can choose again.
void RouletteManager::FromGiftBySpinAgain() {
  if (_isPaidSpinTaken) return;
  PlayButtonSound();
  Ref<RouletteManager> self(*this);
  RewardedVideoClick::Request(*this, additionalEventParam,
                              RVButton::PlacementOf(Enums::RVButtonsTypes::SpinAgain), [self] {
                                // Tested again here because several taps can each request a video
                                // before the first one reports. Only the first report spins the
                                // wheel.
                                if (!self || self->_isPaidSpinTaken) return;
                                self->_isPaidSpinTaken = true;
                                SetVisible(self->leagueGiftSkipButtonCanvasGroup, false);
                                // One paid spin per wheel.
                                SetVisible(self->leagueGiftSpinAgainButtonCanvasGroup, false);
                                self->OnStartRoulette();
                              });
}

void RouletteManager::FromLeagueGiftPanelByContinue() {
  HudParts::SetAlpha(coinsPanel, 0.0f);
  // The fade runs on by itself: the card is hidden and the hook called without waiting for it to
  // finish.
  StartSequence(CanvasGroupHiddenLerp(winLeagueGiftPanel));
  SetGiftIndexState(0);
  if (fromLeagueCompetitorPanelByContinue) fromLeagueCompetitorPanelByContinue();
}

// ---- The standard panel.

namespace {

// Wedge colours, alternating around the wheel so neighbouring slots read apart.
constexpr glm::vec4 kWedgeA{0.98f, 0.42f, 0.62f, 1.0f};
constexpr glm::vec4 kWedgeB{0.34f, 0.29f, 0.86f, 1.0f};

GameObject& AnchoredElement(Transform& parent, const char* name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
  GameObject& object = parent.gameObject().GetScene().CreateGameObject(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size);
  return object;
}

// Labels take no pointer, so a label on a button does not block the tap meant for the button's
// root.
Text& AddLabel(Transform& parent, const char* name, const std::string& value, float size,
               glm::vec2 position, glm::vec2 box) {
  GameObject& object = AnchoredElement(parent, name, {0.5f, 0.5f}, position, box);
  auto& text = object.AddComponent<Text>();
  text.SetText(value);
  text.SetFontSize(size);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetColor(HudPalette::kWhite);
  text.SetShadow(HudPalette::kShadow, {0.0f, -2.0f});
  text.SetRaycastTarget(false);
  return text;
}

// A chunky button with a darker lip under its face and a label; its own canvas group, so the
// panel can show and hide it.
Button& AddButton(Transform& parent, const char* name, glm::vec2 position, glm::vec2 size,
                  const glm::vec4& color, const std::string& label, CanvasGroup*& group) {
  // Sizes follow the button's height: at 420 x 104 the label is about 40 high and the shine 404 x
  // 43.7. The lip is the same shape in a colour 0.72 as bright, 7 units lower, so only its bottom
  // edge shows.
  const UiSkin& skin = UiSkin::Of(parent.gameObject().GetEngine());
  GameObject& root = AnchoredElement(parent, name, {0.5f, 0.5f}, position, size);
  group = &root.AddComponent<CanvasGroup>();
  // The root takes the pointer; the face is drawn over its lip.
  HudParts::AddImage(root, Sprite{}, glm::vec4(0.0f)).SetRaycastTarget(true);
  GameObject& lip = AnchoredElement(root.transform(), "Lip", {0.5f, 0.5f}, {0.0f, -7.0f}, size);
  HudParts::AddImage(lip, skin.ButtonShape(), glm::vec4(glm::vec3(color) * 0.72f, 1.0f));
  GameObject& faceObject =
      AnchoredElement(root.transform(), "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Image& face = HudParts::AddImage(faceObject, skin.ButtonShape(), color);
  // The same shine across the top as the match display's buttons.
  GameObject& shine = AnchoredElement(faceObject.transform(), "Shine", {0.5f, 1.0f},
                                      {0.0f, -size.y * 0.12f}, {size.x - 16.0f, size.y * 0.42f});
  HudParts::AddImage(shine, skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.16f});
  auto& button = root.AddComponent<Button>();
  button.SetTargetGraphic(face);
  button.SetTransition(Selectable::Transition::Scale);
  button.SetPressedScale(0.92f);
  AddLabel(root.transform(), "Label", label, size.y * 0.385f, {0.0f, 0.0f}, size);
  return button;
}

}  // namespace

// Builds the panel's children back to front, so the order of creation matters: dim, wheel, hub,
// arrow, card, then the buttons. The caller supplies the rest: winLeagueGiftPanel, coinsPanel,
// uiAnimator and the hooks are not set here, and the wheel shows no gifts until
// RefreshRouletteGifts is called.
RouletteManager& RouletteManager::CreateStandardGiftPanel(RectTransform& panel) {
  const UiSkin& skin = UiSkin::Of(panel.gameObject().GetEngine());
  Scene& scene = panel.gameObject().GetScene();
  Transform& root = panel.transform();
  auto& manager = panel.gameObject().AddComponent<RouletteManager>();

  // A dim over the scene, so the wheel reads on any backdrop and the question line under it
  // gives way.
  GameObject& dim = AnchoredElement(root, "GiftDim", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  dim.GetComponent<RectTransform>()->Stretch();
  HudParts::AddImage(dim, Sprite{}, {0.02f, 0.03f, 0.12f, 0.5f});

  // Encouragement above the wheel on a ribbon; it goes transparent once the wheel turns.
  GameObject& encouragement =
      AnchoredElement(root, "SpinEncouragement", {0.5f, 0.5f}, {0.0f, 462.0f}, {620.0f, 104.0f});
  manager.leagueGiftSpinEncouragementCanvasGroup =
      Ref<CanvasGroup>(encouragement.AddComponent<CanvasGroup>());
  HudParts::AddImage(encouragement, skin.Panel(), HudPalette::kNavy);
  AddLabel(encouragement.transform(), "Title", "SPIN FOR A GIFT!", 54.0f, {0.0f, 0.0f},
           {600.0f, 90.0f})
      .SetColor(HudPalette::kGold);

  // The wheel: a gold rim, the turning disc with its wedges and slots, a hub and the arrow.
  const glm::vec2 wheelCentre{0.0f, 80.0f};
  GameObject& rimShadow =
      AnchoredElement(root, "WheelShadow", {0.5f, 0.5f}, wheelCentre + glm::vec2(0, -12),
                      glm::vec2(kWheelDiameter + 60.0f));
  HudParts::AddImage(rimShadow, skin.Disc(), {0.0f, 0.0f, 0.0f, 0.3f});
  GameObject& rim = AnchoredElement(root, "WheelRim", {0.5f, 0.5f}, wheelCentre,
                                    glm::vec2(kWheelDiameter + 40.0f));
  HudParts::AddImage(rim, skin.Disc(), HudPalette::kGold);
  GameObject& rimInner = AnchoredElement(root, "WheelRimInner", {0.5f, 0.5f}, wheelCentre,
                                         glm::vec2(kWheelDiameter + 8.0f));
  HudParts::AddImage(rimInner, skin.Disc(), {0.86f, 0.56f, 0.05f, 1.0f});
  GameObject& spinning = AnchoredElement(root, "RouletteSpinningPanel", {0.5f, 0.5f}, wheelCentre,
                                         glm::vec2(kWheelDiameter));
  HudParts::AddImage(spinning, skin.Disc(), HudPalette::kNavy);
  manager.rouletteSpinningPanel = Ref<GameObject>(spinning);
  // Uses the same slot count and step as the wedges below. The two must agree, or the arrow would
  // point at one slot and another would pay.
  manager.giftsAngles = StandardGiftsAngles();
  constexpr float step = kFullTurn / static_cast<float>(kStandardSlotCount);
  for (int i = 0; i < kStandardSlotCount; ++i) {
    // Slot i sits clockwise by its centre angle, so it comes under the arrow (at the top) when the
    // wheel has turned counter-clockwise by that angle.
    const float centre = step * static_cast<float>(i);
    GameObject& wedge = AnchoredElement(spinning.transform(), "Wedge", {0.5f, 0.5f}, {0.0f, 0.0f},
                                        glm::vec2(kWheelDiameter - 16.0f));
    Image& wedgeImage = HudParts::AddImage(wedge, skin.Disc(), i % 2 == 0 ? kWedgeA : kWedgeB);
    wedgeImage.SetType(Image::Type::Filled);
    wedgeImage.SetFillMethod(Image::FillMethod::Radial360);
    wedgeImage.SetFillOrigin(Image::FillOrigin::Top);
    wedgeImage.SetFillClockwise(true);
    // Each wedge is a whole disc filled clockwise from the top by one slot's share, then turned to
    // its leading edge. With 8 slots, slot 1 is filled by 45 degrees and turned by -22.5, so it
    // covers 22.5 to 67.5. Negative z turns clockwise.
    wedgeImage.SetFillAmount(1.0f / static_cast<float>(kStandardSlotCount));
    wedge.transform().SetLocalEulerAngles({0.0f, 0.0f, -(centre - step * 0.5f)});
    // A white spoke on the wedge's leading edge, so neighbouring slots read apart.
    const float edge = glm::radians(centre - step * 0.5f);
    const float spokeLength = kWheelDiameter * 0.5f - 8.0f;
    GameObject& spoke =
        AnchoredElement(spinning.transform(), "Spoke", {0.5f, 0.5f},
                        {0.5f * spokeLength * std::sin(edge), 0.5f * spokeLength * std::cos(edge)},
                        {6.0f, spokeLength});
    spoke.transform().SetLocalEulerAngles({0.0f, 0.0f, -(centre - step * 0.5f)});
    HudParts::AddImage(spoke, Sprite{}, {1.0f, 1.0f, 1.0f, 0.85f});

    RouletteGift& gift = RouletteGift::CreateStandard(scene, &spinning.transform(),
                                                      "RouletteGift" + std::to_string(i));
    const float radians = glm::radians(centre);
    gift.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
        {kSlotRadius * std::sin(radians), kSlotRadius * std::cos(radians)});
    // The slot leans by its own angle, so it stands upright when the wheel has turned by that
    // angle and brought it under the arrow. A slot at 90 sits to the right of the centre and is
    // turned by -90.
    gift.transform().SetLocalEulerAngles({0.0f, 0.0f, -centre});
    // Drawn larger than laid out, so a slot's picture and amount read at arm's length.
    gift.transform().SetLocalScale({1.25f, 1.25f, 1.0f});
    // The position in this list is the slot index used by giftsAngles, opennedGifts and _gifts, so
    // slots must be added in angle order.
    manager.rouletteGifts.emplace_back(gift);
  }
  // The hub and the arrow are children of the panel and not of the spinning disc, so they stay
  // still while it turns.
  GameObject& hubRing =
      AnchoredElement(root, "WheelHubRing", {0.5f, 0.5f}, wheelCentre, {104.0f, 104.0f});
  HudParts::AddImage(hubRing, skin.Disc(), HudPalette::kWhite);
  GameObject& hub = AnchoredElement(root, "WheelHub", {0.5f, 0.5f}, wheelCentre, {88.0f, 88.0f});
  HudParts::AddImage(hub, skin.Disc(), HudPalette::kGold);
  // The arrow: a big red pointer with a white edge over the rim at the top, pointing down into
  // the wheel: its lower point is on the slot that wins. A stem above makes it read as a
  // pointer rather than a gem.
  const glm::vec2 arrowAt = wheelCentre + glm::vec2(0.0f, kWheelDiameter * 0.5f + 2.0f);
  GameObject& arrowShadow = AnchoredElement(root, "ArrowShadow", {0.5f, 0.5f},
                                            arrowAt + glm::vec2(0, -6), {70.0f, 70.0f});
  arrowShadow.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  HudParts::AddImage(arrowShadow, Sprite{}, {0.0f, 0.0f, 0.0f, 0.3f});
  GameObject& stemEdge = AnchoredElement(root, "ArrowStemEdge", {0.5f, 0.5f},
                                         arrowAt + glm::vec2(0, 44), {48.0f, 56.0f});
  HudParts::AddImage(stemEdge, skin.ButtonShape(), HudPalette::kWhite);
  GameObject& arrowEdge = AnchoredElement(root, "ArrowEdge", {0.5f, 0.5f}, arrowAt, {70.0f, 70.0f});
  arrowEdge.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  HudParts::AddImage(arrowEdge, Sprite{}, HudPalette::kWhite);
  // Created after the white edge of the arrow head, so the red stem covers that edge and runs into
  // the red head without a line between them.
  GameObject& stem =
      AnchoredElement(root, "ArrowStem", {0.5f, 0.5f}, arrowAt + glm::vec2(0, 44), {36.0f, 46.0f});
  HudParts::AddImage(stem, skin.ButtonShape(), HudPalette::kRed);
  // A 58 unit square turned by 45 degrees reaches about 41 from its middle to its point. The
  // middle is 2 above the disc's edge, so the point ends about 39 inside the disc. The 70 unit
  // square behind it leaves a white border of 6.
  GameObject& arrow = AnchoredElement(root, "Arrow", {0.5f, 0.5f}, arrowAt, {58.0f, 58.0f});
  arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  HudParts::AddImage(arrow, Sprite{}, HudPalette::kRed);

  // The won gift's card over the wheel, shown while "GiftIndex" is 1.
  GameObject& card =
      AnchoredElement(root, "GiftRewardCard", {0.5f, 0.5f}, wheelCentre, {460.0f, 500.0f});
  auto& cardGroup = card.AddComponent<CanvasGroup>();
  GameObject& cardShadow =
      AnchoredElement(card.transform(), "Shadow", {0.5f, 0.5f}, {0.0f, -10.0f}, {496.0f, 536.0f});
  HudParts::AddImage(cardShadow, skin.Shadow(), HudPalette::kShadow);
  GameObject& cardFace =
      AnchoredElement(card.transform(), "Face", {0.5f, 0.5f}, {0, 0}, {460.0f, 500.0f});
  HudParts::AddImage(cardFace, skin.Panel(), HudPalette::kNavyLight);
  AddLabel(card.transform(), "Caption", "YOU WON", 50.0f, {0.0f, 190.0f}, {420.0f, 66.0f})
      .SetColor(HudPalette::kGold);
  GameObject& pictureHolder = AnchoredElement(card.transform(), "RewardPicture", {0.5f, 0.5f},
                                              {0.0f, 30.0f}, {160.0f, 160.0f});
  // Scales what ShowGiftReward lays out: the 50 x 25 coin picture is drawn 80 x 40 and the 100 x
  // 160 model 160 x 256.
  pictureHolder.transform().SetLocalScale({1.6f, 1.6f, 1.0f});
  GameObject& pictureObject = AnchoredElement(pictureHolder.transform(), "NewGiftRewardImage",
                                              {0.5f, 0.5f}, {0, 0}, {50, 25});
  Image& picture = HudParts::AddImage(pictureObject, Sprite{}, HudPalette::kWhite);
  picture.SetPreserveAspect(true);
  manager.newGiftRewardImage = Ref<Image>(picture);
  manager.newGiftRewardText = Ref<Text>(
      AddLabel(card.transform(), "NewGiftRewardText", "", 48.0f, {0.0f, -100.0f}, {400.0f, 60.0f}));
  CanvasGroup* collectGroup = nullptr;
  Button& collect = AddButton(card.transform(), "CollectButton", {0.0f, -180.0f}, {320.0f, 96.0f},
                              HudPalette::kGreen, "COLLECT", collectGroup);
  // The card starts hidden and is shown by SetGiftIndexState(1). COLLECT sits on the card, so it
  // comes and goes with it.
  cardGroup.SetVisible(false);
  manager.giftRewardCanvasGroup = Ref<CanvasGroup>(cardGroup);

  // The buttons under the wheel.
  CanvasGroup* openGroup = nullptr;
  Button& open = AddButton(root, "OpenButton", {0.0f, -330.0f}, {420.0f, 104.0f},
                           HudPalette::kOrange, "SPIN", openGroup);
  manager.leagueGiftOpenButtonCanvasGroup = Ref<CanvasGroup>(*openGroup);
  manager.giftOpenButton = Ref<Button>(open);
  CanvasGroup* spinAgainGroup = nullptr;
  Button& spinAgain = AddButton(root, "SpinAgainButton", {0.0f, -330.0f}, {420.0f, 104.0f},
                                HudPalette::kGreen, "SPIN AGAIN", spinAgainGroup);
  spinAgainGroup->SetVisible(false);
  manager.leagueGiftSpinAgainButtonCanvasGroup = Ref<CanvasGroup>(*spinAgainGroup);
  // RVButton looks for its Button and Image on its own object, so it goes on the root made by
  // AddButton. The image there is transparent: its recorded opacity is 0 and stays 0 in both
  // looks, and the badge added below is what shows readiness.
  auto& rv = spinAgain.gameObject().AddComponent<RVButton>();
  rv.rvButtonType = Enums::RVButtonsTypes::SpinAgain;
  // The "AD" badge of every rewarded-video button, hidden while no video is ready.
  GameObject& badge = AnchoredElement(spinAgain.transform(), "SpinAgainAd", {0.0f, 1.0f},
                                      {-10.0f, 16.0f}, {62.0f, 36.0f});
  HudParts::AddImage(badge, skin.Pill(), HudPalette::kWhite);
  AddLabel(badge.transform(), "Text", "AD", 22.0f, {0.0f, 0.0f}, {62.0f, 36.0f})
      .SetColor(HudPalette::kGreen);
  rv.childElementsToHide.emplace_back(badge.AddComponent<CanvasGroup>());
  manager.spinAgainGiftRVButton = Ref<RVButton>(rv);
  CanvasGroup* skipGroup = nullptr;
  Button& skip = AddButton(root, "SkipButton", {0.0f, -450.0f}, {300.0f, 76.0f}, HudPalette::kGrey,
                           "NO, THANKS", skipGroup);
  // Offered from the start: skipping before the first gift is collected goes through the
  // "skipGift" interstitial.
  manager.leagueGiftSkipButtonCanvasGroup = Ref<CanvasGroup>(*skipGroup);

  // The listeners capture a reference that can be tested, so a click after the manager has been
  // destroyed does nothing.
  Ref<RouletteManager> self(manager);
  (void)open.AddClickListener([self] {
    if (self) self->FromGiftByOpen();
  });
  (void)collect.AddClickListener([self] {
    if (self) self->FromGiftByCollect();
  });
  (void)spinAgain.AddClickListener([self] {
    if (self) self->FromGiftBySpinAgain();
  });
  (void)skip.AddClickListener([self] {
    if (self) self->FromGiftBySkip();
  });
  return manager;
}

}  // namespace qr

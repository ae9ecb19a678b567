/*
 * Builds one slot of the progress row from code and switches its look as the round's state
 * changes. CreateStandard makes the child objects first, then adds the slot component to their
 * parent and hands it references to the parts that change. Awake supplies the animator separately,
 * and SetProgressSlotState works through those references, testing each one, so a slot with some
 * parts unset still updates the rest.
 */
#include "hud/BonusProgressSlot.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"

namespace qr {

namespace {

constexpr const char* kCoinTextVisibility = "CoinTextVisibility";

// Gives every child the same 0.5, 0.5 anchoring, so callers pass only an offset and a size.
GameObject& Element(Scene& scene, Transform& parent, const char* name, glm::vec2 position,
                    glm::vec2 size) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, position, size);
  return object;
}

}  // namespace

BonusProgressSlot& BonusProgressSlot::CreateStandard(Scene& scene, Transform* parent,
                                                     int roundIndex) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  GameObject& object = scene.CreateGameObject("BonusProgressSlot", parent);
  object.AddComponent<RectTransform>().SetSizeDelta({kSize, kSize});

  GameObject& panel = Element(scene, object.transform(), "PanelBackground", {0, 0}, {kSize, kSize});
  auto& panelImage = panel.AddComponent<Image>();
  panelImage.SetSprite(skin.Disc());
  panelImage.SetColor(HudPalette::kGrey);
  panelImage.SetRaycastTarget(false);

  // Sizes step inwards from the 72-unit panel: 60 here and 46 for the slot image, which leaves a
  // rim of each layer visible. The states switch the group's alpha between 0 and 1, while the fill
  // keeps its own 0.35.
  GameObject& background =
      Element(scene, object.transform(), "Background", {0, 0}, glm::vec2(kSize - 12.0f));
  auto& backgroundGroup = background.AddComponent<CanvasGroup>();
  backgroundGroup.SetAlpha(0.0f);
  auto& backgroundFill = background.AddComponent<Image>();
  backgroundFill.SetSprite(skin.Disc());
  backgroundFill.SetColor({1.0f, 1.0f, 1.0f, 0.35f});
  backgroundFill.SetRaycastTarget(false);

  GameObject& slotObject =
      Element(scene, object.transform(), "SlotImage", {0, 0}, glm::vec2(kSize - 26.0f));
  auto& slotImage = slotObject.AddComponent<Image>();
  slotImage.SetSprite(skin.RingShape());
  slotImage.SetPreserveAspect(true);
  slotImage.SetRaycastTarget(false);

  // The y offset is -36 - 22 = -58, which puts the text's position 22 units beyond the panel's
  // lower edge.
  GameObject& coinsObject =
      Element(scene, object.transform(), "CoinsText", {0.0f, -kSize * 0.5f - 22.0f}, {120, 36});
  auto& text = coinsObject.AddComponent<Text>();
  // Rewards rise by 15 a round: index 0 reads "+15" and index 2 reads 15 * 2 + 15 = "+45".
  text.SetText("+" + std::to_string(15 * roundIndex + 15));
  text.SetFontSize(28.0f);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  text.SetColor(HudPalette::kGold);
  text.SetShadow(HudPalette::kShadow, {0.0f, -2.0f});
  text.SetRaycastTarget(false);
  // Stays hidden until the Complete state enables it.
  text.SetEnabled(false);

  auto& slot = object.AddComponent<BonusProgressSlot>();
  slot.panelBackgroundImage = Ref<Image>(panelImage);
  slot.backgroundImage = Ref<CanvasGroup>(backgroundGroup);
  slot.slotImage = Ref<Image>(slotImage);
  slot.coinsTextTransform = Ref<RectTransform>(text.rectTransform());
  slot.coinsText = Ref<Text>(text);
  return slot;
}

void BonusProgressSlot::Awake() {
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) animator = &gameObject().AddComponent<Animator>();
  // An animator already on the object may define the trigger itself, so it is added only when
  // absent.
  if (!animator->HasParameter(kCoinTextVisibility)) animator->AddTrigger(kCoinTextVisibility);
  anim = Ref<Animator>(*animator);
}

void BonusProgressSlot::SetProgressSlotState(Enums::BonusProgressSlotStateType stateType,
                                             const Sprite& sprite, const glm::vec4& color) {
  using State = Enums::BonusProgressSlotStateType;
  _state = stateType;
  switch (stateType) {
    case State::Complete:
      if (backgroundImage) backgroundImage->SetAlpha(1.0f);
      if (anim) anim->SetTrigger(kCoinTextVisibility);
      // Enabled directly as well as through the trigger, so the coins show even when no animator
      // is set.
      if (coinsText) coinsText->SetEnabled(true);
      break;
    case State::Failed:
      if (backgroundImage) backgroundImage->SetAlpha(1.0f);
      break;
    case State::Next:
    case State::Current:
      if (backgroundImage) backgroundImage->SetAlpha(0.0f);
      break;
  }
  // An empty sprite leaves the previous picture in place, whereas the colour is applied on each
  // call.
  if (slotImage && sprite) slotImage->SetSprite(sprite);
  if (panelBackgroundImage) panelBackgroundImage->SetColor(color);
}

}  // namespace qr

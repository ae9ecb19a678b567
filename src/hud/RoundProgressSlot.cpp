/*
 * Builds one slot of the round row from three stacked pictures and restyles it as the match moves
 * on. A round change passes through RoundAnimations, which writes the state to the animator,
 * recolours the dot and restarts the pop. OnSpecialRound is a separate path that swaps the ring
 * and dot for the main picture, and nothing here swaps them back. The picture references are
 * checked before use, so a slot with some of them unset still accepts these calls.
 */
#include "hud/RoundProgressSlot.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"

namespace qr {

namespace {

constexpr const char* kStateParameter = "ProgressRoundState";

// Stretches the picture over its parent and then pulls each edge in by `inset`, so its side is the
// parent's side minus twice the inset. On a 36-unit slot an inset of 6 gives a 24-unit dot, and -4
// gives a 44-unit picture that sticks out past the ring. Raycasts are off so that the picture
// takes no taps.
Image& AddImage(Scene& scene, Transform& parent, const char* name, const Sprite& sprite,
                float inset, const glm::vec4& color) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  RectTransform& rect = image.rectTransform();
  rect.Stretch();
  rect.SetOffsetMin({inset, inset});
  rect.SetOffsetMax({-inset, -inset});
  return image;
}

}  // namespace

GameObject& RoundProgressSlot::CreateStandard(Scene& scene, Transform* parent) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  GameObject& object = scene.CreateGameObject(kTemplateName, parent);
  object.AddComponent<RectTransform>().SetSizeDelta({kSize, kSize});
  Image& outline =
      AddImage(scene, object.transform(), "Outline", skin.RingShape(), 0.0f, HudPalette::kWhite);
  Image& dot = AddImage(scene, object.transform(), "Dot", skin.Disc(), 6.0f, HudPalette::kGrey);
  Image& main = AddImage(scene, object.transform(), "Main", skin.Disc(), -4.0f, HudPalette::kWhite);
  main.SetPreserveAspect(true);
  // Hidden until OnSpecialRound enables it; an ordinary round shows the ring and dot.
  main.SetEnabled(false);
  auto& slot = object.AddComponent<RoundProgressSlot>();
  slot.outlineImage = Ref<Image>(outline);
  slot.dotImage = Ref<Image>(dot);
  slot.mainImage = Ref<Image>(main);
  // Has to follow the reference assignments, because ApplyLook returns early while dotImage is
  // unset.
  slot.ApplyLook(Enums::UIProgressRoundAnimTypes::NextRound);
  return object;
}

// An animator already on the object is kept, and the parameter is added just when missing, so a
// prepared controller is not declared twice.
void RoundProgressSlot::Awake() {
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) animator = &gameObject().AddComponent<Animator>();
  if (!animator->HasParameter(kStateParameter)) animator->AddInteger(kStateParameter);
  anim = Ref<Animator>(*animator);
}

// The colour is applied even without an animator. Every call replays the pop from its small start,
// also when the state is unchanged.
void RoundProgressSlot::RoundAnimations(Enums::UIProgressRoundAnimTypes roundType) {
  if (anim) anim->SetInteger(kStateParameter, static_cast<int>(roundType));
  ApplyLook(roundType);
  // Two pops running together would both write the local scale each frame, so the old one ends
  // first.
  StopSequence(_popHandle);
  _popHandle =
      StartSequence(Pop(roundType == Enums::UIProgressRoundAnimTypes::CurrentRound ? 1.25f : 1.0f));
}

void RoundProgressSlot::OnSpecialRound(Enums::ProgressBarImageTypes imageType) {
  if (imageType != Enums::ProgressBarImageTypes::Gift &&
      imageType != Enums::ProgressBarImageTypes::Bonus)
    return;
  if (outlineImage) outlineImage->SetEnabled(false);
  if (dotImage) dotImage->SetEnabled(false);
  if (!mainImage) return;
  mainImage->SetEnabled(true);
  const Sprite& sprite = imageType == Enums::ProgressBarImageTypes::Gift ? giftSprite : bonusSprite;
  if (sprite) {
    mainImage->SetSprite(sprite);
    // A white tint leaves the artwork in its own colours.
    mainImage->SetColor(HudPalette::kWhite);
  } else {
    // No artwork wired: a coloured badge in the gift's or the bonus's colour.
    mainImage->SetColor(imageType == Enums::ProgressBarImageTypes::Gift ? HudPalette::kPink
                                                                        : HudPalette::kPurple);
  }
}

void RoundProgressSlot::ApplyLook(Enums::UIProgressRoundAnimTypes roundType) {
  if (!dotImage) return;
  switch (roundType) {
    case Enums::UIProgressRoundAnimTypes::NextRound:
      dotImage->SetColor(HudPalette::kGrey);
      break;
    case Enums::UIProgressRoundAnimTypes::CurrentRound:
      dotImage->SetColor(HudPalette::kGold);
      break;
    case Enums::UIProgressRoundAnimTypes::CompletedRound:
      dotImage->SetColor(HudPalette::kGreen);
      break;
  }
}

// Maps tween progress k to a scale from 0.6 at k = 0 to `toScale` at k = 1. OutBack carries k
// above 1 before it settles: for a target of 1.25, k = 1.1 gives 0.6 + 0.65 * 1.1 = 1.315.
Sequence RoundProgressSlot::Pop(float toScale) {
  Transform& own = transform();
  // A quick overshooting pop: the slot grows past its new size and settles on it.
  Sequence pop = TweenValue(GetTime(), 0.35f, Ease::OutBack, [&own, toScale](float k) {
    const float scale = 0.6f + (toScale - 0.6f) * k;
    own.SetLocalScale({scale, scale, 1.0f});
  });
  co_await pop;
}

}  // namespace qr

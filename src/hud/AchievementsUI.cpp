#include "hud/AchievementsUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"

namespace qr {

void AchievementsUI::ActivateAchievement(Sprite s) {
  achievementQueue.push_back(std::move(s));
  // An id of 0 means no banner was ever started here; a finished one keeps its id.
  if (achievementHandle.Id() == 0) achievementHandle = StartSequence(ActivateAchievementSequence());
}

void AchievementsUI::SetBannerScale(float scale) {
  // Float steps of 0.01 end a hair beyond either end (0.51 of 0.5 grows to 1.02 for a step, and
  // a negative scale would mirror the badge): the banner stays between nothing and full size.
  transform().SetLocalScale(glm::vec3(std::clamp(scale, 0.0f, 1.0f)));
}

Sequence AchievementsUI::ActivateAchievementSequence() {
  // By index: badges queued while the banner runs are shown too.
  for (size_t i = 0; i < achievementQueue.size(); ++i) {
    while (holdWhile && holdWhile())
      co_await Wait(kStepSeconds);
    if (achievementImage) achievementImage->SetSprite(achievementQueue[i]);
    const float maxTime = kMaxTime;
    float t = kStep;
    SetBannerScale(kStartScale);
    co_await Wait(kStepSeconds);

    while (t < maxTime) {
      t += kStep;
      SetBannerScale(t / maxTime);
      co_await Wait(kStepSeconds);
    }
    SetBannerScale(1.0f);
    co_await Wait(kHoldSeconds);

    t = maxTime;
    while (t > 0.0f) {
      t -= kStep;
      SetBannerScale(t / maxTime);
      co_await Wait(kStepSeconds);
    }
    SetBannerScale(0.0f);
    co_await Wait(kPauseSeconds);
  }
}

namespace {

using P = HudPalette;

}  // namespace

AchievementsUI& AchievementsUI::CreateStandard(Scene& scene, Transform& parent) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  constexpr float kBadge = 200.0f;

  // Pivot at the badge's centre, so the pop grows from the middle of the badge. It stands at
  // the left over the doors, under the picture screen and above the answer platforms and
  // buttons: a badge earned at a round change hides nothing of the next question.
  RectTransform& root = UiBuild::Place(scene, "AchievementBanner", parent, {0.5f, 1.0f},
                                       {-210.0f, -690.0f}, {420, 300});
  root.SetPivot({0.5f, 0.5f});
  RectTransform& card =
      UiBuild::Place(scene, "Card", root.transform(), {0.5f, 0.5f}, {0, 0}, {420, 300});
  card.transform().SetLocalScale(glm::vec3(0.7f));
  Transform& at = card.transform();

  // Opaque layers: translucent gold over the blue sky of the stage reads as olive.
  UiBuild::Shape(UiBuild::Place(scene, "Halo", at, {0.5f, 0.5f}, {0, 14}, glm::vec2(kBadge + 64)),
                 skin.Disc(), P::kShadow);
  UiBuild::Shape(UiBuild::Place(scene, "Glow", at, {0.5f, 0.5f}, {0, 20}, glm::vec2(kBadge + 64)),
                 skin.Disc(), P::kOrange);
  UiBuild::Shape(UiBuild::Place(scene, "Rim", at, {0.5f, 0.5f}, {0, 20}, glm::vec2(kBadge + 64)),
                 skin.RingShape(), {1.0f, 0.93f, 0.60f, 1.0f});
  UiBuild::Shape(UiBuild::Place(scene, "Shadow", at, {0.5f, 0.5f}, {0, 8}, glm::vec2(kBadge + 16)),
                 skin.Disc(), P::kShadow);
  UiBuild::Shape(UiBuild::Place(scene, "Plate", at, {0.5f, 0.5f}, {0, 20}, glm::vec2(kBadge + 16)),
                 skin.Disc(), P::kWhite);
  RectTransform& badge = UiBuild::Place(scene, "AchievementImage", at, {0.5f, 0.5f}, {0, 20},
                                        glm::vec2(kBadge * 0.7f));
  Image& picture = UiBuild::Shape(badge, Sprite{}, P::kWhite);
  picture.SetPreserveAspect(true);
  UiBuild::Shape(UiBuild::Place(scene, "Frame", at, {0.5f, 0.5f}, {0, 20}, glm::vec2(kBadge + 16)),
                 skin.RingShape(), P::kGold);

  RectTransform& ribbon = UiBuild::Place(scene, "Ribbon", at, {0.5f, 0.5f}, {0, -100}, {320, 64});
  UiBuild::Shape(
      UiBuild::Place(scene, "RibbonBase", ribbon.transform(), {0.5f, 0.5f}, {0, -6}, {320, 64}),
      skin.Pill(), P::kPink * glm::vec4(0.6f, 0.6f, 0.68f, 1.0f));
  UiBuild::Shape(
      UiBuild::Place(scene, "RibbonFace", ribbon.transform(), {0.5f, 0.5f}, {0, 0}, {320, 64}),
      skin.Pill(), P::kPink);
  RectTransform& label =
      UiBuild::Place(scene, "Label", ribbon.transform(), {0.5f, 0.5f}, {0, 2}, {300, 56});
  auto& text = label.gameObject().AddComponent<Text>();
  text.SetText("NEW BADGE!");
  text.SetFontSize(36.0f);
  text.SetBold(true);
  text.SetColor(P::kWhite);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  text.SetShadow({0.0f, 0.0f, 0.1f, 0.45f}, {0.0f, -3.0f});

  auto& banner = root.gameObject().AddComponent<AchievementsUI>();
  banner.achievementImage = Ref<Image>(picture);
  root.transform().SetLocalScale(glm::vec3(0.0f));
  return banner;
}

}  // namespace qr

/*
 * Builds the answer card and runs it as a small timer plus a fade. ShowRound fills the texts,
 * marks the card shown and sets a countdown; Hide clears the mark and the countdown. Neither
 * touches the opacity, which Update moves towards shown or hidden, so a card hidden halfway
 * through fading in fades out from the opacity it had reached. CreateStandard wires the references
 * that the other methods look up and skip when empty.
 */
#include "hud/LearnCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudKit.h"
#include "hud/HudPalette.h"

namespace qr {

namespace {

using P = HudPalette;

constexpr glm::vec2 kCardSize{640.0f, 250.0f};

}  // namespace

LearnCard& LearnCard::CreateStandard(HudKit& kit, Transform& parent) {
  RectTransform& rect =
      kit.Rect("LearnCard", &parent, {0.5f, 0.0f}, {0.0f, kBottomOffset}, kCardSize);
  // The pivot is at the bottom centre, so scaling keeps the lower edge in place: 272 + 250 * 0.85
  // puts the top at 484.5.
  rect.transform().SetLocalScale(glm::vec3(kScale));
  // 30 wider and taller than the card and 8 lower, so more of the shadow shows under the bottom
  // edge than above the top.
  RectTransform& shadow =
      kit.Rect("Shadow", &rect.transform(), {0.5f, 0.5f}, {0.0f, -8.0f}, kCardSize + 30.0f);
  kit.Shape(shadow, kit.Skin().Shadow(), P::kShadow);
  RectTransform& face = kit.Fill("Face", &rect.transform());
  kit.Shape(face, kit.Skin().Panel(), P::kNavy);
  RectTransform& band =
      kit.Rect("Band", &face.transform(), {0.5f, 1.0f}, {0.0f, -14.0f}, {kCardSize.x - 28, 58});
  kit.Shape(band, kit.Skin().ButtonShape(), {1.0f, 1.0f, 1.0f, 0.10f});

  auto& card = rect.gameObject().AddComponent<LearnCard>();
  card.titleText = Ref<Text>(
      kit.Label(kit.Rect("Title", &face.transform(), {0.5f, 1.0f}, {0.0f, -16.0f}, {600.0f, 54.0f}),
                kWrongTitle, 30.0f, P::kGold));
  Text& name =
      kit.Label(kit.Rect("Name", &face.transform(), {0.5f, 1.0f}, {0.0f, -74.0f}, {600.0f, 60.0f}),
                "", 46.0f, P::kWhite);
  // Long names ("Bosnia and Herzegovina") and two-line facts shrink to stay on the card.
  name.SetBestFit(true, 28.0f, 46.0f);
  card.nameText = Ref<Text>(name);
  Text& fact =
      kit.Label(kit.Rect("Fact", &face.transform(), {0.5f, 0.0f}, {0.0f, 16.0f}, {590.0f, 100.0f}),
                "", 30.0f, P::kWhite);
  fact.SetBold(false);
  fact.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  fact.SetBestFit(true, 20.0f, 30.0f);
  card.factText = Ref<Text>(fact);
  // A card the player reads, not presses: touches go through to whatever is under it.
  CanvasGroup& group = kit.Panel(rect);
  card.group = Ref<CanvasGroup>(group);
  return card;
}

void LearnCard::ShowRound(const std::string& rightAnswer, const std::string& fact,
                          bool isPlayerCorrect) {
  if (Text* title = titleText.Get()) {
    title->SetText(isPlayerCorrect ? kRightTitle : kWrongTitle);
    title->SetColor(isPlayerCorrect ? HudPalette::kGreen : HudPalette::kGold);
  }
  if (Text* name = nameText.Get()) name->SetText(rightAnswer);
  if (Text* line = factText.Get()) line->SetText(fact);
  _isShown = true;
  _secondsLeft = isPlayerCorrect ? kRightAnswerSeconds : -1.0f;
  Place(kBottomOffset, kScale);
}

void LearnCard::MoveBelowPanels() {
  Place(kBelowPanelsBottomOffset, kBelowPanelsScale);
}

void LearnCard::Place(float bottomOffset, float scale) {
  if (auto* rect = gameObject().GetComponent<RectTransform>()) {
    rect->SetAnchoredPosition({0.0f, bottomOffset});
    rect->transform().SetLocalScale(glm::vec3(scale));
  }
}

void LearnCard::Hide() {
  _isShown = false;
  _secondsLeft = -1.0f;
}

void LearnCard::Update() {
  const float dt = GetTime().DeltaTime();
  // Zero still counts as running: the card hides on the first frame that takes the count below it,
  // and the -1 set by Hide then stops the countdown.
  if (_isShown && _secondsLeft >= 0.0f) {
    _secondsLeft -= dt;
    if (_secondsLeft < 0.0f) Hide();
  }
  // The countdown runs before this check, so it ends even when the group is gone.
  CanvasGroup* shown = group.Get();
  if (!shown) return;
  const float step = kFadePerSecond * dt;
  // At 5 per second a 0.05-second frame moves the alpha by 0.25, so a full fade takes four such
  // frames.
  shown->SetAlpha(std::clamp(shown->Alpha() + (_isShown ? step : -step), 0.0f, 1.0f));
}

}  // namespace qr

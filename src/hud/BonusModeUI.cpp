/*
 * Drives the bonus quiz interface: it lays out a question with one picture or with two
 * alternatives, passes on the chosen answer, reveals the result and ends with a row of stars.
 * SetBonusStage opens a round and stores the question type that FromQuestionToAnswerPanel later
 * uses to pick its panels, so it has to run first; the countdown started by SetBonusRevealTimer
 * belongs between the two. SetCurrentStars keeps the star count that the closing sequence of
 * SetBonusEndType reads. CreateStandardPanels builds the object tree and fills the references and
 * sprites these methods work on.
 */
#include "hud/BonusModeUI.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "access/AccessSettings.h"
#include "data/Levels.h"
#include "data/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/BonusProgressSlot.h"
#include "hud/BonusStar.h"
#include "hud/HudPalette.h"
#include "hud/HudParts.h"
#include "match/LogicManager.h"
#include "match/StageAnswerMarks.h"

namespace qr {

namespace {

constexpr std::string_view kQuestionRoundFormat = "QUESTION {0}";

// "{0}" of a pattern replaced by a decimal integer.
std::string FormatInt(std::string_view pattern, int value) {
  // Replaces the first "{0}" alone: "QUESTION {0}" with 3 gives "QUESTION 3". A pattern without
  // the mark comes back unchanged.
  std::string text(pattern);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
  // An index outside the list and an empty reference both give null, so callers can pass the slot
  // after the last round or walk two lists of different lengths.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

void SetActiveAt(const std::vector<Ref<GameObject>>& list, int index, bool on) {
  if (GameObject* object = At(list, index)) object->SetActive(on);
}

}  // namespace

Enums::BonusStarsStateType BonusModeUI::GetBonusStarsStateByCount(int correctRounds) {
  // 0 or less gives no stars, 1 and 2 give some, and 3 or more give the full state, whose texts
  // SetCurrentStars fills from the third star on.
  if (correctRounds <= 0) return Enums::BonusStarsStateType::NoStars;
  if (correctRounds < 3) return Enums::BonusStarsStateType::SomeStars;
  return Enums::BonusStarsStateType::FullStars;
}

// Cuts at each ';' and keeps empty pieces: "A;B" gives "A" and "B", "A;" gives "A" and an empty
// string. A text without ';' comes back as one piece, so the list is never empty.
std::vector<std::string> BonusModeUI::SplitResult(const std::string& result) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = result.find(';', start);
    if (at == std::string::npos) {
      parts.push_back(result.substr(start));
      return parts;
    }
    parts.push_back(result.substr(start, at - start));
    start = at + 1;
  }
}

void BonusModeUI::Start() {
  Ref<BonusModeUI> self(*this);
  for (size_t i = 0; i < answerButtons.size(); ++i) {
    if (!answerButtons[i]) continue;
    // The listener copies the index, so each button reports its own place in the list. A missing
    // button is skipped without shifting the numbers of those after it.
    const int index = static_cast<int>(i);
    _buttonListenerTokens.push_back(answerButtons[i]->AddClickListener([self, index] {
      if (self) self->OnBonusAnswerButton(index);
    }));
  }
  AccessSettings* access = GetEngine().GetService<AccessSettings>();
  if (!access) return;
  // Applies the present option at once, since the subscription below is there for later changes.
  // Without the settings service the badges stay as they were built.
  SetAnswerMarkersVisible(access->Current().answerMarkers);
  _accessToken = access->Changed().Add([self](const AccessOptions& options) {
    if (self) self->SetAnswerMarkersVisible(options.answerMarkers);
  });
}

void BonusModeUI::OnDestroy() {
  // The settings are an engine service and outlive every scene object.
  if (AccessSettings* access = GetEngine().GetService<AccessSettings>(); access && _accessToken) {
    // The token is empty when Start found no service or has not run, and then there is nothing to
    // remove. Without the removal the service would keep a dead listener after each bonus scene.
    access->Changed().Remove(_accessToken);
  }
}

void BonusModeUI::SetAnswerMarkersVisible(bool isVisible) {
  for (size_t d = 0; d < answerButtonsBadges.size(); ++d)
    SetActiveAt(answerButtonsBadges, static_cast<int>(d), isVisible);
}

void BonusModeUI::SetBonusStage(const Levels& level, int roundID) {
  const std::vector<std::string> parts = SplitResult(level.result);
  // Two or more pieces in the result text make this a two-alternative question. That is also what
  // allows parts[1] to be read further down; a third piece would not be shown.
  _currentQuestionType = parts.size() > 1 ? Enums::BonusQuestionType::FindTheDifference
                                          : Enums::BonusQuestionType::Normal;
  // The number is printed as given, with no offset, so it has to be the one the player should
  // read.
  SetText(questionRoundText, FormatInt(kQuestionRoundFormat, roundID));

  // The whole of the picture's main texture, pivot at its centre.
  Sprite picture;
  if (level.zoomInPicture) {
    // Done before the texture is fetched from the material on the next line. A level with no
    // picture leaves the sprite empty, which also clears the picture of the previous round.
    if (pictures) (void)pictures->EnsureLoaded(*level.zoomInPicture);
    picture = Sprite::FromTexture(level.zoomInPicture->GetTexture("_MainTex"));
  }
  // Gives an empty string past the last answer, so the four button texts can be filled in one loop
  // even when a level has just two answers.
  const auto answer = [&level](int index) -> std::string {
    return index < level.answers.Count() ? level.answers[static_cast<size_t>(index)]
                                         : std::string();
  };

  // Each branch hides the other layout by its outer panel, then puts its own inner pair back to
  // question shown and answer hidden, undoing the reveal of the round before. The answer texts are
  // written now, while their panel is still invisible, so the reveal just has to swap the two.
  if (_currentQuestionType == Enums::BonusQuestionType::FindTheDifference) {
    HudParts::SetAlpha(onePicturePanel, 0.0f);
    HudParts::SetAlpha(twoPicturesPanel, 1.0f);
    HudParts::SetAlpha(twoPicturesQuestionPanel, 1.0f);
    HudParts::SetAlpha(twoPicturesAnswerPanel, 0.0f);
    if (twoPicturesQuestionImage) twoPicturesQuestionImage->SetSprite(picture);
    SetText(twoPicturesQuestionText, level.question);
    SetText(twoPicturesQuestionOptionsText, answer(0) + " or " + answer(1));
    SetText(twoPicturesAnswerText, level.answer);
    SetText(twoPicturesUpperAnswerText, parts[0]);
    SetText(twoPicturesLowerAnswerText, parts[1]);
  } else {
    HudParts::SetAlpha(onePicturePanel, 1.0f);
    HudParts::SetAlpha(twoPicturesPanel, 0.0f);
    HudParts::SetAlpha(onePictureQuestionPanel, 1.0f);
    HudParts::SetAlpha(onePictureAnswerPanel, 0.0f);
    if (onePictureQuestionImage) onePictureQuestionImage->SetSprite(picture);
    SetText(onePictureQuestionText, level.question);
    SetText(onePictureAnswerText, level.answer);
  }

  // Takes away the pressed, right and wrong looks left on the buttons by the previous round.
  for (size_t d = 0; d < answerButtonsImages.size(); ++d)
    if (answerButtonsImages[d]) answerButtonsImages[d]->SetSprite(unpressedAnswerButtonSprite);
  // Runs to the longer of the two lists; SetActiveAt ignores an index that the shorter one lacks.
  for (size_t d = 0; d < std::max(answerButtonsTicks.size(), answerButtonsCrosses.size()); ++d) {
    SetActiveAt(answerButtonsTicks, static_cast<int>(d), false);
    SetActiveAt(answerButtonsCrosses, static_cast<int>(d), false);
  }
  for (size_t d = 0; d < answerButtonsTexts.size(); ++d)
    SetText(answerButtonsTexts[d], answer(static_cast<int>(d)));
  ShowAnswerButtons(level.answers.Count());

  // Shows a full bar but does not start it: the countdown begins with SetBonusRevealTimer.
  if (timerSlider) timerSlider->SetValue(1.0f);
  HudParts::SetAlpha(timerPanel, 1.0f);
}

void BonusModeUI::ShowAnswerButtons(int count) {
  // Two by two: a lone button of an odd count stands centred on the lower row, and a single
  // row stands in the middle of the panel.
  constexpr float kColumn = 165.0f;
  constexpr float kRow = 58.0f;
  // Rounds up, so 1 or 2 answers take one row and 3 or 4 take two.
  const int rows = (count + 1) / 2;
  for (size_t d = 0; d < answerButtons.size(); ++d) {
    Button* button = answerButtons[d].Get();
    if (!button) continue;
    const int i = static_cast<int>(d);
    button->gameObject().SetActive(i < count);
    if (i >= count) continue;
    // With three answers, buttons 0 and 1 stand at x -165 and 165 on the upper row (y 58), and
    // button 2 is alone at x 0 on the lower one (y -58). A single answer ends up at 0, 0.
    const bool alone = i == count - 1 && count % 2 == 1;
    const float x = alone ? 0.0f : (i % 2 == 0 ? -kColumn : kColumn);
    const float y = rows <= 1 ? 0.0f : (i < 2 ? kRow : -kRow);
    if (auto* rect = button->gameObject().GetComponent<RectTransform>()) {
      rect->SetAnchoredPosition({x, y});
    }
  }
}

void BonusModeUI::OnBonusAnswerButton(int answerIndex) {
  // A callback set from outside takes the click entirely, and the match logic is then not told.
  // Without a callback the click goes to the LogicManager, or nowhere if there is none.
  if (answerSelected) {
    answerSelected(answerIndex);
    return;
  }
  if (LogicManager* controller = LogicManager::Instance())
    controller->CheckStartOfPhaseFromPlayerByButton(answerIndex);
}

void BonusModeUI::TrySetButtonAsPressed(int answerIndex) {
  // Changes the look of this one button and leaves the others alone. The pressed sprite stays
  // until the reveal or the next SetBonusStage replaces it.
  if (Image* image = At(answerButtonsImages, answerIndex))
    image->SetSprite(pressedAnswerButtonSprite);
}

void BonusModeUI::SetBonusRevealTimer(float timer) {
  // An earlier countdown is stopped first; otherwise two sequences would write different values to
  // the same slider each frame.
  _timerHandle.Stop();
  _timerHandle = StartSequence(BonusRevealTimer(timer));
}

Sequence BonusModeUI::BonusRevealTimer(float timer) {
  float remaining = timer;
  // A time of 0 or less skips the loop, so the division by `timer` is never reached with 0 and the
  // bar goes straight to empty. With 10 seconds, the bar stands at 0.75 after 2.5.
  while (remaining > 0.0f) {
    remaining -= GetTime().DeltaTime();
    if (timerSlider) timerSlider->SetValue(remaining / timer);
    co_await NextFrame();
  }
  // The last frame usually takes `remaining` a little below 0, so the end value is written
  // exactly.
  if (timerSlider) timerSlider->SetValue(0.0f);
}

void BonusModeUI::FromQuestionToAnswerPanel(int currentRoundIndex, int correntAnswerIndex,
                                            bool isPlayerCorrect) {
  // Has to come before the slider is refilled below, or the running countdown would overwrite the
  // full bar on the next frame.
  _timerHandle.Stop();
  HudParts::SetAlpha(timerPanel, 0.0f);
  if (timerSlider) timerSlider->SetValue(1.0f);

  // Relies on the type stored by the last SetBonusStage; the result text and both panels are
  // picked by it.
  const bool isTwo = _currentQuestionType == Enums::BonusQuestionType::FindTheDifference;
  const Ref<Text>& result =
      isTwo ? twoPicturesAnswerPlayerResultText : onePictureAnswerPlayerResultText;
  if (result) {
    result->SetText(isPlayerCorrect ? kCorrectText : kIncorrectText);
    result->SetColor(isPlayerCorrect ? kCorrectColor : kIncorrectColor);
  }
  HudParts::SetAlpha(isTwo ? twoPicturesQuestionPanel : onePictureQuestionPanel, 0.0f);
  HudParts::SetAlpha(isTwo ? twoPicturesAnswerPanel : onePictureAnswerPanel, 1.0f);

  // A round outside the slot list changes neither slots nor coins, but the result text and the
  // marks on the buttons still appear.
  if (currentRoundIndex >= 0 && currentRoundIndex < static_cast<int>(progressSlots.size())) {
    if (isPlayerCorrect) {
      SetSlot(currentRoundIndex, Enums::BonusProgressSlotStateType::Complete);
      const int coins = LogicManager::GetBonusCoinsRewardByRound(currentRoundIndex);
      BonusProgressSlot* slot = At(progressSlots, currentRoundIndex);
      // The flight needs both a callback and a slot to start from. Without them the coins are
      // still added to the total below.
      if (flyingCoins && slot) {
        // Stays at the origin when the slot has no coin text to start from.
        glm::vec3 from(0.0f);
        if (slot->coinsTextTransform) {
          const glm::vec2 point = slot->coinsTextTransform->ScreenPosition();
          from = {point.x, point.y, 0.0f};
        }
        // Passes the total before, the gain and the total after: with 10 coins so far and 5 won,
        // that is 10, 5 and 15. The running total must therefore be raised after this call and not
        // before it.
        flyingCoins(Enums::CurrencyFlyingAnimationType::Projectile,
                    Enums::CurrencyPreAnimationType::None, from, currentlyRewardedCoins, coins,
                    currentlyRewardedCoins + coins);
      }
      currentlyRewardedCoins += coins;
    } else {
      SetSlot(currentRoundIndex, Enums::BonusProgressSlotStateType::Failed);
    }
    // After the last round this index is one past the end, for example 3 with three slots, and
    // SetSlot then does nothing.
    SetSlot(currentRoundIndex + 1, Enums::BonusProgressSlotStateType::Current);
  }
  SetCorrectBonusButtonIndicators(correntAnswerIndex);
}

void BonusModeUI::SetSlot(int index, Enums::BonusProgressSlotStateType state) {
  BonusProgressSlot* slot = At(progressSlots, index);
  if (!slot) return;
  using State = Enums::BonusProgressSlotStateType;
  switch (state) {
    case State::Next:
      slot->SetProgressSlotState(state, nextRoundSprite, nextRoundColor);
      break;
    case State::Current:
      slot->SetProgressSlotState(state, currentRoundSprite, currentRoundColor);
      break;
    case State::Complete:
      slot->SetProgressSlotState(state, completedRoundSprite, completedRoundColor);
      break;
    case State::Failed:
      slot->SetProgressSlotState(state, failedRoundSprite, failedRoundColor);
      break;
  }
}

void BonusModeUI::SetCorrectBonusButtonIndicators(int correctIndex) {
  // Marks the right button and gives the wrong look to all others, pressed or not, so the player's
  // choice no longer stands out by its sprite. An index that matches no button, such as -1, marks
  // them all wrong.
  for (size_t i = 0; i < answerButtonsImages.size(); ++i) {
    if (!answerButtonsImages[i]) continue;
    answerButtonsImages[i]->SetSprite(
        static_cast<int>(i) == correctIndex ? correctAnswerButtonSprite : wrongAnswerButtonSprite);
  }
  for (size_t d = 0; d < std::max(answerButtonsTicks.size(), answerButtonsCrosses.size()); ++d) {
    const bool isCorrect = static_cast<int>(d) == correctIndex;
    SetActiveAt(answerButtonsTicks, static_cast<int>(d), isCorrect);
    SetActiveAt(answerButtonsCrosses, static_cast<int>(d), !isCorrect);
  }
}

void BonusModeUI::UpdateBonusEarnedCoinsText(const std::string& text) {
  SetText(bonusEarnedCoinsText, text);
}

void BonusModeUI::SetCurrentStars(int value) {
  // A repeated count returns here, so the same star is not animated twice and the special sequence
  // is not started again.
  if (value <= 0 || value == _currentStars) return;
  _currentStars = value;
  // The third star fills the texts of the full-stars panel and the fourth replaces them. Lower
  // counts leave them alone, because that panel is not the one shown for one or two stars.
  if (value == 4) {
    SetText(fullStarsCoinsText, "+60");
    SetText(fullStarsText, "Genius Prize");
  } else if (value == 3) {
    SetText(fullStarsCoinsText, "+30");
    SetText(fullStarsText, "Special Reward");
  }
  // Lights just the star that belongs to this count: a value of 3 lights index 2. Callers
  // therefore need to raise the count one at a time, as a jump from 1 to 3 would leave index 1
  // dark.
  if (BonusStar* star = At(inGameStarsImages, value - 1)) star->ActivateStar(true);
  if (value > 3) StartSequence(InGameSpecialStarsAnimations());
}

Sequence BonusModeUI::InGameSpecialStarsAnimations() {
  co_await Wait(kSpecialStarsDelay);
  // There is no wait inside the loop, so after the delay all in-play stars change together, unlike
  // the end stars, which go one by one.
  for (const Ref<BonusStar>& star : inGameStarsImages)
    if (star) star->ActivateSpecialStar();
}

void BonusModeUI::SetBonusEndType(Enums::BonusStarsStateType value) {
  _bonusEndType = value;
  HudParts::SetAlpha(onePicturePanel, 0.0f);
  HudParts::SetAlpha(twoPicturesPanel, 0.0f);
  if (answersButtonsPanel) {
    // Both input flags are dropped along with the alpha, so the invisible answer buttons do not go
    // on taking clicks under the end panels.
    answersButtonsPanel->SetAlpha(0.0f);
    answersButtonsPanel->SetInteractable(false);
    answersButtonsPanel->SetBlocksRaycasts(false);
  }
  using Stars = Enums::BonusStarsStateType;
  // The three tests exclude one another, so at most one outcome panel is visible, and a later call
  // with another value swaps them.
  HudParts::SetAlpha(completedStarsPanel, value == Stars::FullStars ? 1.0f : 0.0f);
  HudParts::SetAlpha(partlyStarsPanel, value == Stars::SomeStars ? 1.0f : 0.0f);
  HudParts::SetAlpha(failedStarsPanel, value == Stars::NoStars ? 1.0f : 0.0f);
  StartSequence(EndGameStarsAnimations());
}

Sequence BonusModeUI::EndGameStarsAnimations() {
  co_await Wait(kEndStarsDelay);
  for (size_t i = 0; i < starsImages.size(); ++i) {
    // The skip comes before the wait, so unlit stars cost no time: with 2 stars of 5, indices 0
    // and 1 light up one step apart and the rest pass at once. The count is read on every turn,
    // after the opening delay, not when the sequence was started.
    if (static_cast<int>(i) >= _currentStars) continue;
    if (starsImages[i]) starsImages[i]->ActivateStar(false);
    co_await Wait(kEndStarStep);
  }
  // Three stars or fewer end here; from four on, a second pass gives the lit stars their special
  // look in the same order.
  if (_currentStars < 4) co_return;
  for (size_t i = 0; i < starsImages.size(); ++i) {
    if (static_cast<int>(i) >= _currentStars) continue;
    if (starsImages[i]) starsImages[i]->ActivateSpecialStar();
    co_await Wait(kEndStarStep);
  }
}

// ---- The standard panels.

namespace {

// Dark text for the pale button faces; its red of 0.10 also keeps BonusLabel from adding a shadow.
constexpr glm::vec4 kInk{0.10f, 0.13f, 0.32f, 1.0f};

// A copy of `base` with its pixels multiplied by `color`: the button and slot looks are sprites,
// so each state gets its own tinted copy of the stock shape.
Sprite TintedSprite(const Sprite& base, const glm::vec4& color, const std::string& name) {
  // Without a texture there are no pixels to tint, so the sprite is returned as it is.
  if (!base.texture) return base;
  // Works on a copy, because the stock shape's texture is shared with other parts of the
  // interface.
  std::vector<uint8_t> pixels = base.texture->Pixels();
  // Four bytes make one pixel, and the test on i + 3 keeps the inner loop inside the data. Adding
  // 0.5 rounds to the nearest value: 255 times 0.92 is 234.6, which becomes 235. The factors must
  // lie between 0 and 1, as a larger one could exceed what a byte holds.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    for (size_t c = 0; c < 4; ++c)
      pixels[i + c] = static_cast<uint8_t>(
          static_cast<float>(pixels[i + c]) * color[static_cast<int>(c)] + 0.5f);
  // Keeps everything but the texture from `base`, so the tinted shape is laid out like the stock
  // one.
  Sprite sprite = base;
  sprite.texture = std::make_shared<Texture>(name, base.texture->Width(), base.texture->Height(),
                                             std::move(pixels));
  return sprite;
}

GameObject& CentredElement(Transform& parent, const std::string& name, glm::vec2 position,
                           glm::vec2 size) {
  GameObject& object = parent.gameObject().GetScene().CreateGameObject(name, &parent);
  // Anchored at the parent's centre, so the positions passed in throughout the panel code are
  // offsets from the middle, with y growing upward.
  object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, position, size);
  return object;
}

CanvasGroup& Group(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  return CentredElement(parent, name, position, size).AddComponent<CanvasGroup>();
}

Text& BonusLabel(Transform& parent, const std::string& name, const std::string& value, float size,
                 glm::vec2 position, glm::vec2 box, const glm::vec4& color = HudPalette::kWhite) {
  auto& text = CentredElement(parent, name, position, box).AddComponent<Text>();
  text.SetText(value);
  text.SetFontSize(size);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetColor(color);
  // Only the red channel decides: light text gets a shadow, while dark ink would just look smeared
  // by one.
  if (color.r > 0.5f) text.SetShadow(HudPalette::kShadow, {0.0f, -2.0f});
  text.SetRaycastTarget(false);
  return text;
}

// A navy rounded plate under a line of text, so white text reads on the bonus scene's pale
// board.
void Plate(Transform& parent, const UiSkin& skin, glm::vec2 position, glm::vec2 size) {
  GameObject& plate = CentredElement(parent, "Plate", position, size);
  HudParts::AddImage(plate, skin.Panel(), {0.10f, 0.13f, 0.32f, 0.9f});
}

// A card with the question's picture, fitted without distortion.
Image& PictureCard(Transform& parent, const UiSkin& skin, glm::vec2 position, glm::vec2 size) {
  // The card is 24 units larger than the picture in both directions, which leaves a white border
  // of 12 on each side. A 440 x 360 picture gets a 464 x 384 card.
  GameObject& card = CentredElement(parent, "PictureCard", position, size + glm::vec2(24.0f));
  HudParts::AddImage(card, skin.Panel(), HudPalette::kWhite);
  GameObject& picture = CentredElement(card.transform(), "QuestionImage", {0, 0}, size);
  Image& image = HudParts::AddImage(picture, Sprite{}, HudPalette::kWhite);
  image.SetPreserveAspect(true);
  return image;
}

}  // namespace

BonusModeUI& BonusModeUI::CreateStandardPanels(RectTransform& playArea, RectTransform& endArea,
                                               int rounds) {
  Scene& scene = playArea.gameObject().GetScene();
  const UiSkin& skin = UiSkin::Of(playArea.gameObject().GetEngine());
  Transform& play = playArea.transform();
  // Start walks `answerButtons` to attach its listeners, so the buttons made further down must be
  // in the list by the time it runs.
  auto& ui = playArea.gameObject().AddComponent<BonusModeUI>();

  // The state sprites and colours come first, because SetSlot reads them when the progress row is
  // built below and the answer buttons take the unpressed sprite as their face.
  ui.unpressedAnswerButtonSprite =
      TintedSprite(skin.ButtonShape(), HudPalette::kWhite, "BonusUnpressed");
  ui.pressedAnswerButtonSprite =
      TintedSprite(skin.ButtonShape(), {0.62f, 0.80f, 1.0f, 1.0f}, "BonusPressed");
  ui.correctAnswerButtonSprite =
      TintedSprite(skin.ButtonShape(), {0.55f, 0.92f, 0.62f, 1.0f}, "BonusCorrect");
  ui.wrongAnswerButtonSprite =
      TintedSprite(skin.ButtonShape(), {1.0f, 0.62f, 0.64f, 1.0f}, "BonusWrong");
  ui.nextRoundSprite = TintedSprite(skin.RingShape(), HudPalette::kWhite, "BonusSlotNext");
  ui.currentRoundSprite = TintedSprite(skin.RingShape(), HudPalette::kGold, "BonusSlotCurrent");
  ui.completedRoundSprite = TintedSprite(skin.Disc(), HudPalette::kWhite, "BonusSlotComplete");
  ui.failedRoundSprite =
      TintedSprite(skin.RingShape(), {1.0f, 0.85f, 0.85f, 1.0f}, "BonusSlotFailed");
  ui.nextRoundColor = HudPalette::kGrey;
  ui.currentRoundColor = HudPalette::kNavyLight;
  ui.completedRoundColor = HudPalette::kGreen;
  ui.failedRoundColor = HudPalette::kRed;

  ui.questionRoundText =
      Ref<Text>(BonusLabel(play, "QuestionRound", "QUESTION 1", 44.0f, {0, 480}, {600, 60}));

  // The progress row: one slot per round, the first in play.
  constexpr float slotSpacing = 96.0f;
  // Centres the row: five rounds start at -192 and run through -96, 0 and 96 to 192. The star rows
  // below use the same formula with their own spacing.
  const float firstSlot = -0.5f * slotSpacing * static_cast<float>(rounds - 1);
  for (int i = 0; i < rounds; ++i) {
    BonusProgressSlot& slot = BonusProgressSlot::CreateStandard(scene, &play, i);
    slot.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
        {firstSlot + slotSpacing * static_cast<float>(i), 390.0f});
    ui.progressSlots.emplace_back(slot);
    // Comes after the slot has been added, since SetSlot finds it by its index in the list.
    ui.SetSlot(i, i == 0 ? Enums::BonusProgressSlotStateType::Current
                         : Enums::BonusProgressSlotStateType::Next);
  }
  // The in-play stars, in a row above the picture on a plate of their own.
  // One star per round: every right answer lights one. The row sits between the slots' coin
  // texts and the top of the picture.
  constexpr float kInGameStarsY = 285.0f;
  constexpr float inGameStarSpacing = 60.0f;
  const float firstInGameStar = -0.5f * inGameStarSpacing * static_cast<float>(rounds - 1);
  // Five rounds give a plate 330 wide, while the stars, 44 wide and centred from -120 to 120,
  // reach 142 on either side of the middle, so 23 units stay free at each end.
  Plate(play, skin, {0.0f, kInGameStarsY},
        {inGameStarSpacing * static_cast<float>(rounds) + 30.0f, 60.0f});
  for (int i = 0; i < rounds; ++i) {
    BonusStar& star = BonusStar::CreateStandard(scene, &play, "InGameStar", 44.0f);
    star.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
        {firstInGameStar + inGameStarSpacing * static_cast<float>(i), kInGameStarsY});
    ui.inGameStarsImages.emplace_back(star);
  }

  // One picture: the question (picture and line), then the answer (result and answer line).
  CanvasGroup& one = Group(play, "OnePicturePanel", {0, 20}, {680, 520});
  ui.onePicturePanel = Ref<CanvasGroup>(one);
  Transform& oneRoot = one.transform();
  ui.onePictureQuestionImage = Ref<Image>(PictureCard(oneRoot, skin, {0, 40}, {440, 360}));
  CanvasGroup& oneQuestion = Group(oneRoot, "QuestionPanel", {0, -200}, {680, 100});
  ui.onePictureQuestionPanel = Ref<CanvasGroup>(oneQuestion);
  Plate(oneQuestion.transform(), skin, {0, 0}, {680, 96});
  ui.onePictureQuestionText =
      Ref<Text>(BonusLabel(oneQuestion.transform(), "QuestionText", "", 36.0f, {0, 0}, {650, 88}));
  ui.onePictureQuestionText->SetBestFit(true, 20.0f, 36.0f);
  CanvasGroup& oneAnswer = Group(oneRoot, "AnswerPanel", {0, -200}, {680, 110});
  // Question and answer panels share one place under the picture, so one of them has to be
  // invisible at any time. The answer starts hidden, and the reveal swaps the two.
  oneAnswer.SetAlpha(0.0f);
  ui.onePictureAnswerPanel = Ref<CanvasGroup>(oneAnswer);
  Plate(oneAnswer.transform(), skin, {0, 0}, {680, 116});
  ui.onePictureAnswerPlayerResultText =
      Ref<Text>(BonusLabel(oneAnswer.transform(), "PlayerResult", "", 44.0f, {0, 26}, {660, 56}));
  ui.onePictureAnswerText =
      Ref<Text>(BonusLabel(oneAnswer.transform(), "AnswerText", "", 32.0f, {0, -30}, {660, 50}));

  // Two alternatives: the question with "A or B", then the answer with its two explanation lines.
  CanvasGroup& two = Group(play, "TwoPicturesPanel", {0, 20}, {680, 520});
  // This layout stands in the same place as the one-picture panel and stays hidden until a
  // two-alternative question is set.
  two.SetAlpha(0.0f);
  ui.twoPicturesPanel = Ref<CanvasGroup>(two);
  Transform& twoRoot = two.transform();
  ui.twoPicturesQuestionImage = Ref<Image>(PictureCard(twoRoot, skin, {0, 60}, {520, 320}));
  CanvasGroup& twoQuestion = Group(twoRoot, "QuestionPanel", {0, -190}, {680, 120});
  ui.twoPicturesQuestionPanel = Ref<CanvasGroup>(twoQuestion);
  Plate(twoQuestion.transform(), skin, {0, 0}, {680, 120});
  ui.twoPicturesQuestionText =
      Ref<Text>(BonusLabel(twoQuestion.transform(), "QuestionText", "", 34.0f, {0, 24}, {660, 56}));
  ui.twoPicturesQuestionText->SetBestFit(true, 18.0f, 34.0f);
  ui.twoPicturesQuestionOptionsText = Ref<Text>(BonusLabel(
      twoQuestion.transform(), "OptionsText", "", 30.0f, {0, -28}, {660, 46}, HudPalette::kGold));
  // The two answers joined by " or " can be long, so the line may shrink to 16 before it leaves
  // its plate.
  ui.twoPicturesQuestionOptionsText->SetBestFit(true, 16.0f, 30.0f);
  CanvasGroup& twoAnswer = Group(twoRoot, "AnswerPanel", {0, -190}, {680, 150});
  twoAnswer.SetAlpha(0.0f);
  ui.twoPicturesAnswerPanel = Ref<CanvasGroup>(twoAnswer);
  Transform& twoAnswerRoot = twoAnswer.transform();
  Plate(twoAnswerRoot, skin, {0, -5}, {680, 160});
  ui.twoPicturesAnswerPlayerResultText =
      Ref<Text>(BonusLabel(twoAnswerRoot, "PlayerResult", "", 40.0f, {0, 52}, {660, 50}));
  ui.twoPicturesAnswerText =
      Ref<Text>(BonusLabel(twoAnswerRoot, "AnswerText", "", 30.0f, {0, 8}, {660, 40}));
  ui.twoPicturesUpperAnswerText =
      Ref<Text>(BonusLabel(twoAnswerRoot, "UpperAnswerText", "", 24.0f, {0, -30}, {660, 34}));
  ui.twoPicturesLowerAnswerText =
      Ref<Text>(BonusLabel(twoAnswerRoot, "LowerAnswerText", "", 24.0f, {0, -62}, {660, 34}));

  // Long answers and explanations shrink to stay on their plates.
  for (const Ref<Text>& line :
       {ui.onePictureAnswerPlayerResultText, ui.onePictureAnswerText, ui.twoPicturesAnswerText,
        ui.twoPicturesUpperAnswerText, ui.twoPicturesLowerAnswerText})
    if (line) line->SetBestFit(true, 14.0f, line->FontSize());

  // The timer bar between the question and the answers.
  CanvasGroup& timer = Group(play, "TimerPanel", {0, -270}, {520, 24});
  ui.timerPanel = Ref<CanvasGroup>(timer);
  HudParts::AddImage(timer.gameObject(), skin.Pill(), {0.0f, 0.0f, 0.0f, 0.35f});
  GameObject& fillArea = CentredElement(timer.transform(), "FillArea", {0, 0}, {520, 24});
  GameObject& fill = CentredElement(fillArea.transform(), "Fill", {0, 0}, {520, 24});
  HudParts::AddImage(fill, skin.Pill(), HudPalette::kGold);
  auto& slider = timer.gameObject().AddComponent<Slider>();
  // The bar is for display only: the countdown moves it, and the player must not be able to drag
  // it.
  slider.SetInteractable(false);
  slider.SetFillRect(*fill.GetComponent<RectTransform>());
  slider.SetValue(1.0f);
  ui.timerSlider = Ref<Slider>(slider);

  // Four answer buttons, two by two; each with its slot's badge at its left and room at its right
  // for the tick or cross, the text between.
  CanvasGroup& buttons = Group(play, "AnswersButtonsPanel", {0, -420}, {680, 240});
  ui.answersButtonsPanel = Ref<CanvasGroup>(buttons);
  constexpr float kMark = 54.0f;
  // Half the 310-unit button, less a margin of 10 and half the mark, which gives 118. Badges stand
  // at -118, ticks and crosses at 118.
  constexpr float kMarkX = 155.0f - 10.0f - kMark * 0.5f;
  Font* font = FontLibrary::Of(scene.GetEngine()).DefaultFont();
  // Tick and cross are made once and shared by the four buttons; the badge differs by slot and is
  // made inside the loop.
  const Sprite tick = Sprite::FromTexture(StageAnswerMarks::Tick());
  const Sprite cross = Sprite::FromTexture(StageAnswerMarks::Cross());
  for (int i = 0; i < 4; ++i) {
    // The four-answer layout, with the same offsets as ShowAnswerButtons. That method moves the
    // buttons again for each question, so the two sets of numbers have to be changed together.
    const glm::vec2 position{i % 2 == 0 ? -165.0f : 165.0f, i < 2 ? 58.0f : -58.0f};
    GameObject& buttonObject = CentredElement(
        buttons.transform(), "AnswerButton" + std::to_string(i), position, {310, 100});
    Image& face =
        HudParts::AddImage(buttonObject, ui.unpressedAnswerButtonSprite, HudPalette::kWhite);
    face.SetRaycastTarget(true);
    auto& button = buttonObject.AddComponent<Button>();
    button.SetTargetGraphic(face);
    button.SetTransition(Selectable::Transition::Scale);
    button.SetPressedScale(0.94f);
    // Leaves the text 310 - 40 - 108 = 162 units, so it ends 81 from the middle while the marks
    // begin at 91, a gap of 10 on each side.
    Text& text = BonusLabel(buttonObject.transform(), "Text", "", 30.0f, {0, 0},
                            {310.0f - 4.0f * 10.0f - 2.0f * kMark, 90}, kInk);
    text.SetBestFit(true, 16.0f, 30.0f);
    const auto mark = [&](const char* name, const Sprite& sprite, float x) -> Ref<GameObject> {
      GameObject& object = CentredElement(buttonObject.transform(), name, {x, 0}, {kMark, kMark});
      HudParts::AddImage(object, sprite, HudPalette::kWhite);
      return Ref<GameObject>(object);
    };
    ui.answerButtonsBadges.push_back(
        mark("AnswerBadge", Sprite::FromTexture(StageAnswerMarks::Badge(i, font)), -kMarkX));
    ui.answerButtonsTicks.push_back(mark("AnswerTick", tick, kMarkX));
    ui.answerButtonsCrosses.push_back(mark("AnswerCross", cross, kMarkX));
    // Both marks start switched off and come on at the reveal. The badges stay on until Start
    // applies the player's setting.
    ui.answerButtonsTicks.back()->SetActive(false);
    ui.answerButtonsCrosses.back()->SetActive(false);
    // The button, face, text and mark lists grow together in this loop, so one index means the
    // same answer in all of them.
    ui.answerButtons.emplace_back(button);
    ui.answerButtonsImages.emplace_back(face);
    ui.answerButtonsTexts.emplace_back(text);
  }

  // The end panels: a shared row of a star per round and the coins earned, and one panel per
  // outcome. The row keeps within the 620-unit card.
  Transform& end = endArea.transform();
  // The inner max avoids a division by 0 when there are no rounds. Three rounds keep the full
  // spacing of 120 and stars of 96. Six rounds shrink to about 93 and 81, which makes a row about
  // 548 wide.
  const float endStarSpacing = std::min(120.0f, 560.0f / static_cast<float>(std::max(rounds, 1)));
  const float endStarSize = std::min(96.0f, endStarSpacing - 12.0f);
  const float firstEndStar = -0.5f * endStarSpacing * static_cast<float>(rounds - 1);
  for (int i = 0; i < rounds; ++i) {
    BonusStar& star = BonusStar::CreateStandard(scene, &end, "EndStar", endStarSize);
    star.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
        {firstEndStar + endStarSpacing * static_cast<float>(i), 190.0f});
    // Added from left to right, the order in which the closing sequence lights them.
    ui.starsImages.emplace_back(star);
  }
  // The coins earned on a pill with a coin at its left.
  GameObject& earned = CentredElement(end, "BonusEarned", {0, -30}, {260, 76});
  HudParts::AddImage(earned, skin.Pill(), {0.10f, 0.13f, 0.32f, 0.9f});
  GameObject& coin = CentredElement(earned.transform(), "Coin", {-90, 0}, {64, 64});
  HudParts::AddImage(coin, skin.Disc(), {0.86f, 0.56f, 0.05f, 1.0f});
  GameObject& coinFace = CentredElement(coin.transform(), "Face", {0, 0}, {50, 50});
  HudParts::AddImage(coinFace, skin.Disc(), HudPalette::kGold);
  BonusLabel(coin.transform(), "Mark", "$", 36.0f, {0, 0}, {64, 64});
  // Reads "0" until UpdateBonusEarnedCoinsText is called; `currentlyRewardedCoins` is not copied
  // here by itself.
  ui.bonusEarnedCoinsText = Ref<Text>(BonusLabel(earned.transform(), "BonusEarnedCoins", "0", 56.0f,
                                                 {36, 0}, {170, 80}, HudPalette::kGold));
  // The three outcome panels lie on the same spot and start invisible, and SetBonusEndType raises
  // the one that fits.
  CanvasGroup& completed = Group(end, "CompletedStarsPanel", {0, 70}, {680, 140});
  completed.SetAlpha(0.0f);
  ui.completedStarsPanel = Ref<CanvasGroup>(completed);
  // This text and the coin line after it are empty until SetCurrentStars reaches 3, so the count
  // must be passed on before the full-stars panel is shown.
  ui.fullStarsText =
      Ref<Text>(BonusLabel(completed.transform(), "FullStarsText", "", 52.0f, {0, 30}, {660, 70}));
  ui.fullStarsCoinsText = Ref<Text>(BonusLabel(completed.transform(), "FullStarsCoins", "", 40.0f,
                                               {0, -34}, {300, 56}, HudPalette::kGold));
  CanvasGroup& partly = Group(end, "PartlyStarsPanel", {0, 70}, {680, 140});
  partly.SetAlpha(0.0f);
  ui.partlyStarsPanel = Ref<CanvasGroup>(partly);
  BonusLabel(partly.transform(), "Title", "WELL DONE!", 52.0f, {0, 0}, {660, 70});
  CanvasGroup& failed = Group(end, "FailedStarsPanel", {0, 70}, {680, 140});
  failed.SetAlpha(0.0f);
  ui.failedStarsPanel = Ref<CanvasGroup>(failed);
  BonusLabel(failed.transform(), "Title", "NO STARS THIS TIME", 46.0f, {0, 30}, {660, 70});
  ui.noStarsCoinsText = Ref<Text>(BonusLabel(failed.transform(), "NoStarsCoins", "+5", 40.0f,
                                             {0, -34}, {300, 56}, HudPalette::kGold));
  return ui;
}

}  // namespace qr

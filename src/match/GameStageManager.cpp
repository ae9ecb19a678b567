/*
 * Builds the stage for the answer count once, then drives the timer bar, texts, screen frame and
 * sky around the picture. BuildStage picks a template, shares the resulting stage with the other
 * match components, and only as its last step lets LogicManager begin the match. A timer run is a
 * sequence held in revealTimerHandle: each frame it writes the bar through SetTimerSliderValue,
 * which in the special look also derives the coin multiplier. Texts, bar value and panel alpha are
 * kept in fields too, so they can be read without their UI components.
 */
#include "match/GameStageManager.h"

#include <algorithm>

#include "contestants/AIManager.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/Changer.h"
#include "match/GameAnimations.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"
#include "match/StageWinningManager.h"

namespace qr {

namespace {

// Entry `n - 2` for `n` answers; an index beyond `count` falls back to entry 0.
size_t LayoutIndex(int answers, size_t count) {
  // Two answers give 0 and four give 2; with only two entries, 2 is out of range and becomes 0.
  // The result is 0 for an empty list as well, so callers check for that before indexing.
  const int index = answers - 2;
  return index >= 0 && static_cast<size_t>(index) < count ? static_cast<size_t>(index) : 0;
}

void SetGroupAlpha(const Ref<CanvasGroup>& group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

}  // namespace

void GameStageManager::Awake() {
  if (!changer) changer = gameObject().GetComponent<Changer>();
  if (!gameAnimations) gameAnimations = gameObject().GetComponent<GameAnimations>();
}

void GameStageManager::Start() {
  BuildStage();
}

void GameStageManager::BuildStage() {
  // A second call would instantiate another stage and start the match again.
  if (_isBuilt) return;
  _isBuilt = true;
  const GameDatabase* database = GameDatabase::Instance();
  const int answers = database ? database->answersAmount : 2;

  const size_t layout = LayoutIndex(answers, stageTemplates.size());
  if (layout < stageTemplates.size()) {
    GameObject* object = GetEngine().Templates().Instantiate(stageTemplates[layout],
                                                             gameObject().GetScene(), &transform());
    // If no object or no Stage component comes back, currentStage keeps the value it had, so a
    // stage assigned beforehand stays in use.
    if (Stage* stage = object ? object->GetComponent<Stage>() : nullptr) currentStage = *stage;
  }
  if (beachLand && !landPositionsByEnum.empty()) {
    beachLand->transform().SetLocalPosition(
        landPositionsByEnum[LayoutIndex(answers, landPositionsByEnum.size())]);
  }
  if (picturesScreen && !screenPositionByEnum.empty()) {
    picturesScreen->transform().SetLocalPosition(
        screenPositionByEnum[LayoutIndex(answers, screenPositionByEnum.size())]);
  }

  Stage* stage = currentStage.Get();
  if (logicManager) logicManager->currentStage = currentStage;
  if (stageWinningManager) stageWinningManager->currentStage = currentStage;
  if (changer) changer->currentStage = currentStage;
  if (stage) {
    if (gameAnimations) gameAnimations->answerDoorsFromLeftToRight = stage->answerDoors;
    if (aiManager) aiManager->UpdateAISpotsList(stage->aiSpots);
  }

  AddListenerToAnswerButtons();
  if (stage) stage->CreateSurpriseDoorObjects(surpriseDoorObjectType);
  SetAnswerButtonsDefaultTexture();

  if (stage && player && stage->playerSpot) {
    player->transform().SetPosition(stage->playerSpot->transform().Position());
  }
  // Must hold the scale of the frame while it is not highlighted, because both frame methods set
  // their scale from this value.
  if (screenFrameRenderer) screenFrameDefaultScale = screenFrameRenderer->transform().LocalScale();
  if (const RenderSettings* settings = RenderSettings::Find(GetEngine())) {
    if (const Material* sky = settings->Skybox()) defaultSkyMaterial = *sky;
  }

  // Comes last because AfterStageCreated requests the first question and reads the stage for its
  // answer count and the player for its position, all of which are set above.
  if (logicManager) logicManager->AfterStageCreated();
}

void GameStageManager::AddListenerToAnswerButtons() {
  Stage* stage = currentStage.Get();
  if (!stage) return;
  for (size_t i = 0; i < stage->answerButtons.size(); ++i) {
    Button* button = stage->answerButtons[i].Get();
    if (!button) continue;
    button->RemoveAllClickListeners();
    const int index = static_cast<int>(i);
    Ref<LogicManager> logic = logicManager;
    (void)button->AddClickListener([logic, index] {
      if (logic) logic->CheckStartOfPhaseFromPlayerByButton(index);
    });
  }
}

void GameStageManager::SetAnswerButtonsDefaultTexture() {
  const GameDatabase* database = GameDatabase::Instance();
  Stage* stage = currentStage.Get();
  if (!stage) return;
  const auto theme = static_cast<size_t>(database ? database->GetCurrentStageThemeType()
                                                  : Enums::SceneThemeTypes::Beach);
  std::shared_ptr<Texture> texture;
  if (!sceneTexturesByEnum.empty()) {
    // Without themed doors entry 0 serves every theme; the inside-door materials below follow the
    // theme either way.
    texture = isThemedDoors && theme < sceneTexturesByEnum.size() ? sceneTexturesByEnum[theme]
                                                                  : sceneTexturesByEnum[0];
  }
  stage->SetDoorsAndAnswersCosmetics(std::move(texture));
  if (!sceneInsideDoorMaterialsByEnum.empty()) {
    const size_t entry = theme < sceneInsideDoorMaterialsByEnum.size() ? theme : 0;
    stage->UpdateInsideDoorsMaterials(&sceneInsideDoorMaterialsByEnum[entry]);
  }
}

void GameStageManager::SetTimerSliderValue(float value) {
  _timerSliderValue = std::clamp(value, 0.0f, 1.0f);
  if (timerSlider) timerSlider->SetValueWithoutNotify(_timerSliderValue);
  // Outside the special look the state and its multiplier keep their last values.
  if (!isSpecialRevealOrSidesReveal) return;
  int state = 3;
  // The bounds are exclusive: 0.7 gives state 1, 0.66 gives state 2 and 0.33 gives state 3, so the
  // multiplier falls from 3 to 1 as the bar empties.
  if (_timerSliderValue > kFirstThirdAbove) {
    state = 1;
  } else if (_timerSliderValue > kSecondThirdAbove) {
    state = 2;
  }
  if (state != _currentTimerStateIndex) SetCurrentTimerStateIndex(state);
}

void GameStageManager::SetCurrentTimerStateIndex(int value) {
  // GetTimerMultiplier reads this field, so it is written before the multiplier and its text are
  // refreshed.
  _currentTimerStateIndex = value;
  timerMultiplier = GetTimerMultiplier();
  UpdateTimerMultiplierText();
  if (value != kTimerStateNone && gameAnimations) {
    gameAnimations->SetIsTimerCoinsBagExpendTextTrigger();
  }
}

int GameStageManager::GetTimerMultiplier() const {
  switch (_currentTimerStateIndex) {
    case 1:
      return 3;
    case 2:
      return 2;
    default:
      return 1;
  }
}

void GameStageManager::UpdateTimerMultiplierText() {
  if (timerMultiplierText) timerMultiplierText->SetText(std::to_string(GetTimerMultiplier()));
}

void GameStageManager::OnSpecialRevealCheck(bool isSpecial) {
  // Beyond the look set here, the flag makes the bar drive the multiplier and keeps the timer
  // visible after it runs out.
  isSpecialRevealOrSidesReveal = isSpecial;
  const float specialAlpha = isSpecial ? 1.0f : 0.0f;
  SetGroupAlpha(timerSliderHandlerImage, specialAlpha);
  SetGroupAlpha(timerFillBackground, specialAlpha);
  SetGroupAlpha(timerSeperatorsPanel, specialAlpha);
  if (timerFill) timerFill->SetEnabled(!isSpecial);
  if (timerImagePanel) timerImagePanel->SetActive(!isSpecial);
  if (timerCoinImagePanel) timerCoinImagePanel->SetActive(isSpecial);
}

void GameStageManager::OnRevealTimer(float timer) {
  OnRevealTimer(timer, kPaceStretch);
}

void GameStageManager::OnRevealTimer(float timer, float stretch) {
  StopSequence(revealTimerHandle);
  revealTimerHandle = StartSequence(RevealTimer(timer, stretch));
}

void GameStageManager::OnStopRevealTimer() {
  StopSequence(revealTimerHandle);
  revealTimerHandle = {};
}

void GameStageManager::MoreTimeToTimer() {
  // Starts again from the full last length instead of adding to what is left: a run of 10 with 4
  // remaining goes back to 10. The new run follows the race's pace even if the last one had a
  // fixed stretch.
  OnRevealTimer(lastUsedMaxTimerTime);
}

void GameStageManager::SetTimerVisibility(bool isVisible) {
  SetTimerAlpha(isVisible ? 1.0f : 0.0f);
  if (gameAnimations) gameAnimations->SetIsTimerAppears(isVisible);
}

void GameStageManager::SetTimerVisibilityWithLerp(bool isVisible) {
  if (gameAnimations) gameAnimations->SetIsTimerAppears(isVisible);
  (void)StartSequence(TimerVisibilityWithLerp(isVisible));
}

void GameStageManager::UpdateQuestionAndTriviaHintText(const std::string& question,
                                                       const std::string& hint) {
  _questionLine = question.empty() ? std::string(kEmptyQuestionText) : question;
  _hintLine = kHintPrefix + hint;
  if (questionText) questionText->SetText(_questionLine);
  if (hintText) hintText->SetText(_hintLine);
}

void GameStageManager::OnScreenFrameActivated() {
  if (!screenFrameRenderer) return;
  screenFrameRenderer->SetMaterial(activeScreenFrameMaterial);
  // Scaling the remembered default rather than the current scale keeps repeated calls from growing
  // the frame: 0.1 becomes 0.105 each time.
  screenFrameRenderer->transform().SetLocalScale(screenFrameDefaultScale * 1.05f);
}

void GameStageManager::OnScreenFrameDeactivated() {
  if (!screenFrameRenderer) return;
  screenFrameRenderer->SetMaterial(defaultScreenFrameMaterial);
  screenFrameRenderer->transform().SetLocalScale(screenFrameDefaultScale);
}

void GameStageManager::SetIsLoseSkyVisibility(bool isTrue) {
  RenderSettings* settings = RenderSettings::Find(GetEngine());
  if (!settings) return;
  const std::optional<Material>& sky = isTrue ? loseSkyMaterial : defaultSkyMaterial;
  if (sky) settings->SetSkybox(*sky);
}

Sequence GameStageManager::RevealTimer(float timer, float stretch) {
  lastUsedMaxTimerTime = timer;
  // Seconds at the game's own pace; a frame takes off its duration divided by the stretch
  // (exactly its duration at 1).
  float remaining = timer;
  SetTimerVisibility(true);
  while (remaining > 0.0f) {
    // Asked anew each frame so that a change of race takes effect mid-run. At a pace of 1.5 a
    // frame of 0.03 s takes off 0.02, so a timer of 8 lasts 12 s.
    const float pace = stretch > 0.0f ? stretch : ChoiceTimeStretch(GetEngine());
    remaining -= GetTime().DeltaTime() / pace;
    SetTimerSliderValue(lastUsedMaxTimerTime > 0.0f ? remaining / lastUsedMaxTimerTime : 0.0f);
    co_await NextFrame();
  }
  // Also covers a timer of zero or less, for which the loop never runs.
  SetTimerSliderValue(0.0f);
  if (!isSpecialRevealOrSidesReveal) {
    Sequence fade = TimerVisibilityWithLerp(false);
    co_await fade;
  }
  revealTimerHandle = {};
}

Sequence GameStageManager::TimerVisibilityWithLerp(bool isVisible) {
  const float alpha = TimerAlpha();
  // Starts from the current alpha, so a fade-out begun at 0.4 starts with t at 0.6 and needs only
  // 0.4 s. t counts seconds and alpha progress alike, which fits because kTimerFadeSeconds is 1.
  float t = isVisible ? alpha : 1.0f - alpha;
  while (t < kTimerFadeSeconds) {
    t += GetTime().DeltaTime();
    SetTimerAlpha(isVisible ? std::min(t, 1.0f) : std::max(1.0f - t, 0.0f));
    co_await NextFrame();
  }
  SetTimerAlpha(isVisible ? 1.0f : 0.0f);
}

float GameStageManager::TimerAlpha() const {
  return timerPanel ? timerPanel->Alpha() : _timerAlphaWithoutPanel;
}

void GameStageManager::SetTimerAlpha(float alpha) {
  _timerAlphaWithoutPanel = alpha;
  if (timerPanel) timerPanel->SetAlpha(alpha);
}

}  // namespace qr

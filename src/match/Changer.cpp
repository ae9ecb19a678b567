/*
 * Puts a question on the stage's screen and runs the animation that uncovers or zooms its picture.
 * ChangeByLevelStruct must come first: it stores the question and mode, writes the texts and picks
 * a painted material, a mask over the screen or the plain zoomed-in picture.
 * OnActivateSpecialReveal then starts the matching timed sequence, OnStopSpecialReveal halts it,
 * and ChangeToZoomOutPicture shows the zoomed-out picture. A clue either speeds up the reveal or
 * zooms the picture out a little.
 */
#include "match/Changer.h"

#include <algorithm>

#include "access/RoundReader.h"
#include "data/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"
#include "services/MatchSounds.h"

namespace qr {

namespace {

using RevealTypes = Enums::RevealTypes;

bool IsRevealMode(Enums::ModesTypes mode) {
  return mode == Enums::ModesTypes::LeaguesMode || mode == Enums::ModesTypes::TutorialMode;
}

}  // namespace

void Changer::Awake() {
  if (!gameStageManager) gameStageManager = gameObject().GetComponent<GameStageManager>();
}

// Asked once when the question is set up and again, with the stored mode, when the reveal starts.
// The flags and the question must stay the same in between for both answers to agree.
bool Changer::IsAnimatedRevealQuestion(Enums::ModesTypes modeType) const {
  return (isSpecialReveal || isSidesReveal) && IsRevealMode(modeType) &&
         currentLevelStruct.revealType != RevealTypes::None;
}

// With isSidesReveal every type but None goes through the mask; otherwise only the four directions
// do, and Sketched and Painted are drawn on the screen itself.
bool Changer::GetIsUsingRevealMask(RevealTypes revealType) const {
  if (isSidesReveal) return revealType != RevealTypes::None;
  return revealType == RevealTypes::LeftToRight || revealType == RevealTypes::RightToLeft ||
         revealType == RevealTypes::UpToDown || revealType == RevealTypes::DownToUp;
}

std::optional<Material> Changer::GetRevealMaterial(RevealTypes revealType) const {
  // A list too short for the index gives no material, and ChangeByLevelStruct then falls through
  // to the plain zoomed-in picture.
  const auto entry = [this](size_t index) -> std::optional<Material> {
    if (index >= revealMaterialsList.size()) return std::nullopt;
    return revealMaterialsList[index];
  };
  std::optional<Material> material;
  switch (revealType) {
    case RevealTypes::Sketched:
    case RevealTypes::Painted:
      material = entry(1);
      if (material) material->SetInt(kIsPaintingStyle, revealType == RevealTypes::Painted ? 1 : 0);
      break;
    case RevealTypes::LeftToRight:
    case RevealTypes::RightToLeft:
      // One material serves all four directions through two flags, side-to-side and reversed:
      // LeftToRight is 1 and 0, RightToLeft 1 and 1, DownToUp 0 and 0, UpToDown 0 and 1.
      material = entry(2);
      if (material) {
        material->SetInt(kIsSideToSide, 1);
        material->SetInt(kIsReversed, revealType == RevealTypes::RightToLeft ? 1 : 0);
      }
      break;
    case RevealTypes::UpToDown:
    case RevealTypes::DownToUp:
      material = entry(2);
      if (material) {
        material->SetInt(kIsSideToSide, 0);
        material->SetInt(kIsReversed, revealType == RevealTypes::UpToDown ? 1 : 0);
      }
      break;
    default:
      break;
  }
  return material;
}

void Changer::ChangeByLevelStruct(const Levels& levelStruct, Enums::ModesTypes modeType) {
  // Kept because the reveal starts in a later call, which reads the type, start value and mode
  // from here.
  currentLevelStruct = levelStruct;
  _currentModeType = modeType;
  if (pictures) {
    // Both pictures are loaded now: the painted look takes its texture from the zoomed-out one
    // further down, and ChangeToZoomOutPicture needs it later. A failed load does not stop the
    // question.
    if (levelStruct.zoomInPicture) (void)pictures->EnsureLoaded(*levelStruct.zoomInPicture);
    if (levelStruct.zoomOutPicture) (void)pictures->EnsureLoaded(*levelStruct.zoomOutPicture);
  }
  GameStageManager* stageManager = gameStageManager.Get();
  if (stageManager) {
    stageManager->UpdateQuestionAndTriviaHintText(levelStruct.question, levelStruct.result);
    stageManager->SetTimerSliderValue(1.0f);
  }
  // The words just written, and the answers below, spoken for the players who want them.
  RoundReader::Of(GetEngine()).RoundOpened(levelStruct);
  zoomOutMat = levelStruct.zoomOutPicture;

  if (Stage* stage = currentStage.Get()) {
    const int answerCount = levelStruct.answers.Count();
    for (size_t d = 0; d < stage->optionsBalls.size(); ++d) {
      Text* label = stage->optionsBalls[d].Get();
      if (!label) continue;
      const int index = static_cast<int>(d);
      // Labels beyond the answer count are emptied, so no text of the previous question stays:
      // with two answers and three labels, the third goes blank.
      label->SetText(index < answerCount ? levelStruct.answers[index] : std::string());
    }
  }

  // Decides for the whole question which of the two sequences the later start and stop calls act
  // on.
  isMaskedReveal = GetIsUsingRevealMask(levelStruct.revealType);

  bool specialLook = false;
  if (IsAnimatedRevealQuestion(modeType)) {
    if (std::optional<Material> material = GetRevealMaterial(levelStruct.revealType)) {
      revealMat = std::move(material);
      revealMat->SetInt(kIsFading, IsCalmMotion(GetEngine()) ? 1 : 0);
      if (!isMaskedReveal) {
        if (stageManager && stageManager->getReadyPanel)
          stageManager->getReadyPanel->SetAlpha(1.0f);
        // Set before the material goes on the screen, so the picture does not show ahead of its
        // reveal.
        revealMat->SetFloat(kPositionValue, kRevealHidden);
        SetMaskActive(false);
        if (MeshRenderer* screen = rend.Get()) {
          Material painted = *revealMat;
          if (zoomOutMat)
            painted.SetTexture(kPaintTexture, zoomOutMat->GetTexture(Material::kMainTexture));
          screen->SetMaterial(std::move(painted));
        }
        if (stageManager) stageManager->OnSpecialRevealCheck(true);
        // Leaves before the zoomed-in picture is set below, which would replace the painted
        // material.
        return;
      }
      // The mask's value runs opposite to the painted one: it starts at kRevealFull and falls to
      // kRevealHidden as the picture beneath is uncovered.
      revealMat->SetFloat(kPositionValue, kRevealFull);
      SetMaskActive(true);
      if (MeshRenderer* mask = maskRend.Get()) mask->SetMaterial(*revealMat);
      specialLook = true;
    }
  }

  if (stageManager) stageManager->OnSpecialRevealCheck(specialLook);
  MeshRenderer* screen = rend.Get();
  if (screen && levelStruct.zoomInPicture) screen->SetMaterial(*levelStruct.zoomInPicture);

  if (modeType == Enums::ModesTypes::BonusMode || specialLook) {
    if (screen) {
      // Bonus questions and masked reveals show the picture whole, so any zoom held in the
      // material's scale and offset is cleared.
      screen->GetMaterial().SetTextureOffset(Material::kMainTexture, {0.0f, 0.0f});
      screen->GetMaterial().SetTextureScale(Material::kMainTexture, {1.0f, 1.0f});
    }
    // Returns with the mask still active; the other looks go on to switch it off.
    if (specialLook) return;
  }
  SetMaskActive(false);
}

void Changer::OnActivateSpecialReveal() {
  GameStageManager* stageManager = gameStageManager.Get();
  if (!IsAnimatedRevealQuestion(_currentModeType)) {
    if (stageManager) stageManager->SetTimerVisibility(false);
    return;
  }
  if (stageManager && stageManager->getReadyPanel) stageManager->getReadyPanel->SetAlpha(0.0f);
  if (auto* sounds = GetEngine().GetService<MatchSounds>()) {
    sounds->PlaySound(Enums::SoundType::TimerStandOnAnswer);
  }
  // The timer gets the same length the reveal sequences count up to.
  if (stageManager) stageManager->OnRevealTimer(specialRevealTimerCount);
  OnUnknownSpecialReveal(true);
}

// True plays the reveal from its start; false jumps to the finished look, with the mask at
// kRevealHidden or the painted screen at kRevealFull.
void Changer::OnUnknownSpecialReveal(bool isActivating) {
  if (isMaskedReveal) {
    OnRevealAnimatedMask(isActivating);
  } else {
    OnPaintedReveal(isActivating);
  }
}

void Changer::OnRevealAnimatedMask(bool isActivating) {
  // A run still going is stopped first, or two sequences would write the same value in turn.
  StopSequence(maskRevealHandle);
  if (isActivating) {
    maskRevealHandle = StartSequence(AnimatedMaskRevealLerp());
  } else {
    SetMaskPositionValue(kRevealHidden);
  }
}

void Changer::OnPaintedReveal(bool isActivating) {
  StopSequence(paintRevealHandle);
  if (isActivating) {
    paintRevealHandle = StartSequence(PaintedRevealLerp());
  } else {
    SetScreenPositionValue(kRevealFull);
  }
}

// Halts the reveal at its current value and writes no final one, so a partly uncovered picture
// stays that way.
void Changer::OnStopSpecialReveal() {
  if (isMaskedReveal) {
    OnRevealAnimatedMaskStop();
  } else {
    OnPaintedRevealStop();
  }
}

void Changer::OnRevealAnimatedMaskStop() {
  StopSequence(maskRevealHandle);
}

void Changer::OnPaintedRevealStop() {
  StopSequence(paintRevealHandle);
}

void Changer::ChangeToZoomOutPicture(bool isChangePictureByLerp) {
  if (!zoomOutMat) return;
  // The material has to be in place before the sequence starts, because ZoomPictureLerp takes its
  // starting scale and offset from the screen.
  if (MeshRenderer* screen = rend.Get()) screen->SetMaterial(*zoomOutMat);
  // Calm motion: the whole picture at once, without the zoom.
  if (isChangePictureByLerp && !IsCalmMotion(GetEngine())) {
    StopSequence(_zoomHandle);
    _zoomHandle = StartSequence(ZoomPictureLerp());
  }
}

void Changer::OnClueZoomOut() {
  if (logicManager && logicManager->GetIsSpecialRevealOrSideReveal()) {
    // An animated reveal has no zoom to loosen, so the clue speeds it up: the part still to come
    // takes two thirds of its time, 4 seconds instead of 6. Each new reveal sets the multiplier
    // back to 1.
    specialRevealTimerSpeedMultiplier = 1.5f;
    return;
  }
  StopSequence(_clueZoomHandle);
  _clueZoomHandle = StartSequence(ZoomPictureLerpByClue());
}

Sequence Changer::AnimatedMaskRevealLerp() {
  SetMaskPositionValue(kRevealFull);
  specialRevealTimerSpeedMultiplier = 1.0f;
  float t = 0.0f;
  while (t < specialRevealTimerCount) {
    // Falls evenly from 1.2 above kRevealHidden at the start, through 0.6 above it at half time.
    // The last frame seldom lands exactly on the end, so the final value is written after the
    // loop.
    SetMaskPositionValue(kRevealHidden + 1.2f * (1.0f - t / specialRevealTimerCount));
    co_await NextFrame();
    t += RevealStep();
  }
  SetMaskPositionValue(kRevealHidden);
  specialRevealTimerSpeedMultiplier = 0.0f;
}

Sequence Changer::PaintedRevealLerp() {
  // A question may begin partly painted. A start midway between hidden and full leaves half the
  // range for the same time, so the paint spreads at half the speed.
  const float start = std::clamp(currentLevelStruct.revealStartTime, kRevealHidden, kRevealFull);
  SetScreenPositionValue(kRevealHidden);
  specialRevealTimerSpeedMultiplier = 1.0f;
  float t = 0.0f;
  // A count of zero or less skips the loop, so there is no division by zero and the picture is
  // complete at once.
  while (t < specialRevealTimerCount) {
    SetScreenPositionValue(start + (kRevealFull - start) * t / specialRevealTimerCount);
    co_await NextFrame();
    t += RevealStep();
  }
  SetScreenPositionValue(kRevealFull);
  specialRevealTimerSpeedMultiplier = 0.0f;
}

Sequence Changer::ZoomPictureLerp() {
  if (!rend) co_return;
  const glm::vec2 s0 = rend->GetMaterial().GetTextureScale(Material::kMainTexture);
  const glm::vec2 o0 = rend->GetMaterial().GetTextureOffset(Material::kMainTexture);
  // Whole steps, so float sums never add or drop one.
  const int steps = static_cast<int>(kZoomOutLength / kZoomStep + 0.5f);
  for (int step = 1; step <= steps; ++step) {
    // Checked again after each wait, since the screen may have gone while the sequence slept.
    if (!rend) co_return;
    const float f = static_cast<float>(step) * kZoomStep / kZoomOutLength;
    Material& material = rend->GetMaterial();
    // Scale moves evenly to 1 and offset to 0, which is the whole picture. From scale 0.5 and
    // offset 0.2, the halfway step gives 0.75 and 0.1.
    material.SetTextureScale(Material::kMainTexture, s0 + (glm::vec2{1.0f} - s0) * f);
    material.SetTextureOffset(Material::kMainTexture, o0 - o0 * f);
    co_await Wait(kZoomStep);
  }
  if (!rend) co_return;
  rend->GetMaterial().SetTextureScale(Material::kMainTexture, {1.0f, 1.0f});
  rend->GetMaterial().SetTextureOffset(Material::kMainTexture, {0.0f, 0.0f});
}

// The screen frame is highlighted for as long as the zoom steps run; without a screen it is
// switched on and straight off again.
Sequence Changer::ZoomPictureLerpByClue() {
  if (gameStageManager) gameStageManager->OnScreenFrameActivated();
  if (rend) {
    const glm::vec2 s0 = rend->GetMaterial().GetTextureScale(Material::kMainTexture);
    const glm::vec2 o0 = rend->GetMaterial().GetTextureOffset(Material::kMainTexture);
    const auto clamp01 = [](const glm::vec2& v) {
      return glm::vec2{Mathf::Clamp01(v.x), Mathf::Clamp01(v.y)};
    };
    // The zoom stops once its progress passes a tenth: 150 steps of 0.01.
    const int steps = static_cast<int>(kClueZoomLength * kClueZoomShare / kZoomStep + 0.5f);
    for (int step = 1; step <= steps && rend; ++step) {
      // Calm motion: the clue's whole zoom shows at the first step; the frame stays highlighted
      // as long as ever.
      const int shown = IsCalmMotion(GetEngine()) ? steps : step;
      const float f = static_cast<float>(shown) * kZoomStep / kClueZoomLength;
      Material& material = rend->GetMaterial();
      // At the last step a tenth of the zoom is undone: scale 0.5 becomes 0.55 and offset 0.2
      // becomes 0.18. Clamping keeps both within 0 to 1.
      material.SetTextureScale(Material::kMainTexture, clamp01(s0 + f * (glm::vec2{1.0f} - s0)));
      material.SetTextureOffset(Material::kMainTexture, clamp01(o0 - f * o0));
      co_await Wait(kZoomStep);
    }
  }
  if (gameStageManager) gameStageManager->OnScreenFrameDeactivated();
}

// Reveal time gained in one frame: 0.02 seconds at multiplier 1.5 and a stretch of 2 adds 0.015.
float Changer::RevealStep() const {
  // Read every frame, so a race made relaxed mid-reveal slows the rest of it (as its timer).
  return GetTime().DeltaTime() * specialRevealTimerSpeedMultiplier / ChoiceTimeStretch(GetEngine());
}

void Changer::SetMaskActive(bool active) const {
  if (MeshRenderer* mask = maskRend.Get()) mask->gameObject().SetActive(active);
}

void Changer::SetScreenPositionValue(float value) const {
  if (MeshRenderer* screen = rend.Get()) SetRevealValue(screen->GetMaterial(), value);
}

void Changer::SetMaskPositionValue(float value) const {
  if (MeshRenderer* mask = maskRend.Get()) SetRevealValue(mask->GetMaterial(), value);
}

void Changer::SetRevealValue(Material& material, float value) const {
  material.SetFloat(kPositionValue, value);
  // Calm motion is read with every step, so switching it shows at once on a running reveal.
  material.SetInt(kIsFading, IsCalmMotion(GetEngine()) ? 1 : 0);
}

}  // namespace qr

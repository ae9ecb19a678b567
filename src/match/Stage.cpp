/*
 * Keeps the look of the doors, answer buttons and outlines in step with the answer state, and runs
 * the stage's hazards and answer marks. SetDoorsAndAnswersCosmetics stores the default textures
 * that the None state later puts back, so it comes before UpdateDoorsAndAnswersCosmetics. That
 * method picks a look per door, and ShowLook both applies it to the scene objects and records it
 * in _looks, which GetDoorLook reads. Hazards must be created before they can be activated. Badges
 * follow the access settings from Start until OnDestroy.
 */
#include "match/Stage.h"

#include "access/AccessSettings.h"
#include "contestants/Ball.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/RoundWinningManager.h"
#include "match/SurpriseDoorObject.h"

namespace qr {

namespace {

// Converts to float before dividing, as whole-number division would turn anything below 255 into
// 0; 42 becomes about 0.165.
glm::vec4 ToUnitColor(glm::u8vec4 color) {
  return glm::vec4(color) / 255.0f;
}

Image* ButtonImage(const Ref<Button>& button) {
  return button ? button->gameObject().GetComponent<Image>() : nullptr;
}

}  // namespace

void Stage::Awake() {
  if (!roundWinningManager) roundWinningManager = gameObject().GetComponent<RoundWinningManager>();
}

void Stage::Start() {
  AccessSettings* access = GetEngine().GetService<AccessSettings>();
  if (!access) return;
  SetAnswerMarkersVisible(access->Current().answerMarkers);
  // The callback holds a Ref rather than `this`, so it can test whether the stage still exists.
  const Ref<Stage> self(*this);
  _accessToken = access->Changed().Add([self](const AccessOptions& options) {
    if (Stage* stage = self.Get()) stage->SetAnswerMarkersVisible(options.answerMarkers);
  });
}

void Stage::OnDestroy() {
  // The settings are an engine service and outlive every scene object.
  if (AccessSettings* access = GetEngine().GetService<AccessSettings>(); access && _accessToken) {
    // A token of 0 means Start found no settings and added no callback, so there is nothing to
    // remove.
    access->Changed().Remove(_accessToken);
  }
}

void Stage::SetAnswerMarkersVisible(bool isVisible) {
  _markersVisible = isVisible;
  for (const AnswerMarks& marks : answerMarks) {
    for (const Ref<GameObject>* badge : {&marks.buttonBadge, &marks.ballBadge, &marks.doorBadge}) {
      if (GameObject* object = badge->Get()) object->SetActive(isVisible);
    }
  }
}

// Each mark is set on or off, so a new verdict clears the old one and None hides all four.
void Stage::ShowVerdict(size_t index, Verdict verdict) {
  if (index >= answerMarks.size()) return;
  const AnswerMarks& marks = answerMarks[index];
  const auto show = [](const Ref<GameObject>& mark, bool on) {
    if (GameObject* object = mark.Get()) object->SetActive(on);
  };
  show(marks.buttonTick, verdict == Verdict::Correct);
  show(marks.doorTick, verdict == Verdict::Correct);
  show(marks.buttonCross, verdict == Verdict::Wrong);
  show(marks.doorCross, verdict == Verdict::Wrong);
}

void Stage::CreateSurpriseDoorObjects(Enums::SurpriseDoorObjectType doorObjectsType) {
  const int type = static_cast<int>(doorObjectsType);
  if (doorObjectsType == Enums::SurpriseDoorObjectType::None ||
      type - 1 >= static_cast<int>(surpriseDoorObjectsTemplates.size())) {
    return;
  }
  const std::string& name = surpriseDoorObjectsTemplates[static_cast<size_t>(type - 1)];
  for (const Ref<GameObject>& anchor : surpriseDoorObjectsTransforms) {
    if (!anchor) continue;
    GameObject* object =
        GetEngine().Templates().Instantiate(name, gameObject().GetScene(), &anchor->transform());
    SurpriseDoorObject* hazard = object ? object->GetComponent<SurpriseDoorObject>() : nullptr;
    if (hazard) surpriseDoorObjects.emplace_back(*hazard);
  }
}

// With three hazards and a correct index of 1, hazards 0 and 2 start; -1 matches none, so all of
// them start.
void Stage::ActivateSurpriseDoorObject(int correctAnswerByIndex) {
  for (size_t i = 0; i < surpriseDoorObjects.size(); ++i) {
    if (static_cast<int>(i) == correctAnswerByIndex) continue;
    if (SurpriseDoorObject* hazard = surpriseDoorObjects[i].Get()) hazard->ObjectAnimActivation();
  }
}

void Stage::SetDoorsAndAnswersCosmetics(std::shared_ptr<Texture> texture) {
  defaultDoorTexture = std::move(texture);
  // The first button's present texture becomes the default for all, so call this while that button
  // still has its default look.
  if (!answerButtons.empty()) {
    if (const Image* image = ButtonImage(answerButtons.front())) {
      defaultAnswerButtonSprite = image->GetSprite().texture;
    }
  }
  for (const Ref<Ball>& ball : ballsAnswers) {
    if (ball) ball->UpdateDoorTexture(defaultDoorTexture);
  }
  _looks.resize(ballsAnswers.size());
  for (DoorLook& look : _looks)
    look.doorTexture = defaultDoorTexture;
}

void Stage::UpdateDoorsAndAnswersCosmetics(int doorIndex, Enums::AnswerStateType answerState) {
  using AnswerStateType = Enums::AnswerStateType;
  // With three doors and index 1, Correct marks door 1 correct and doors 0 and 2 wrong, while
  // Wrong and Pressed touch door 1 alone. None resets all doors and ignores the index.
  for (size_t d = 0; d < ballsAnswers.size(); ++d) {
    const bool isDoor = static_cast<int>(d) == doorIndex;
    switch (answerState) {
      case AnswerStateType::None:
        ShowLook(d, &defaultDoorTexture, Verdict::None, defaultAnswerButtonSprite,
                 defaultOutlineColor);
        break;
      case AnswerStateType::Pressed:
        if (isDoor) {
          ShowLook(d, nullptr, Verdict::None, pressedAnswerButtonSprite, pressedOutlineColor);
        }
        break;
      case AnswerStateType::Correct:
        if (isDoor) {
          ShowLook(d, &correctAnswerTexture, Verdict::Correct, correctAnswerButtonSprite,
                   correctOutlineColor);
        } else {
          ShowLook(d, &wrongAnswerTexture, Verdict::Wrong, wrongAnswerButtonSprite,
                   wrongOutlineColor);
        }
        break;
      case AnswerStateType::Wrong:
        if (isDoor) {
          ShowLook(d, &wrongAnswerTexture, Verdict::Wrong, wrongAnswerButtonSprite,
                   wrongOutlineColor);
        }
        break;
    }
  }
}

void Stage::ShowLook(size_t index, const std::shared_ptr<Texture>* doorTexture, Verdict verdict,
                     const std::shared_ptr<Texture>& buttonSprite, glm::u8vec4 outlineColor) {
  // Makes room for the records when a look is shown before the cosmetics were set.
  if (_looks.size() < ballsAnswers.size()) _looks.resize(ballsAnswers.size());
  DoorLook& look = _looks[index];
  // Tests the pointer, not the texture behind it: an empty default texture still counts, so the
  // None state clears the verdict even then.
  if (doorTexture) {
    look.doorTexture = *doorTexture;
    if (Ball* ball = ballsAnswers[index].Get()) ball->UpdateDoorTexture(*doorTexture);
    look.verdict = verdict;
    ShowVerdict(index, verdict);
  }
  look.buttonSprite = buttonSprite;
  look.outlineColor = outlineColor;
  if (index < answerButtons.size()) {
    if (Image* image = ButtonImage(answerButtons[index])) {
      // Changes a copy of the current sprite, so its other fields stay as they were.
      Sprite sprite = image->GetSprite();
      sprite.texture = buttonSprite;
      image->SetSprite(std::move(sprite));
    }
  }
  if (index < ballsOutlineRenderers.size()) {
    if (MeshRenderer* outline = ballsOutlineRenderers[index].Get()) {
      outline->GetMaterial().SetColor(kOutlineColorProperty, ToUnitColor(outlineColor));
    }
  }
}

void Stage::UpdateInsideDoorsMaterials(const Material* mat) {
  // Returns before the loop, so without a material the inside renderers' objects are not switched
  // on either.
  if (!mat) return;
  for (const Ref<MeshRenderer>& inside : insideDoorsRenderers) {
    if (!inside) continue;
    inside->gameObject().SetActive(true);
    inside->SetMaterial(*mat);
  }
}

Stage::DoorLook Stage::GetDoorLook(int index) const {
  // An index out of range, or one asked for before any look was recorded, gives an empty look: no
  // textures, no verdict, colour 0.
  if (index < 0 || index >= static_cast<int>(_looks.size())) return {};
  return _looks[static_cast<size_t>(index)];
}

void Stage::SetAnswerButtonsVisible(bool isVisible) {
  if (CanvasGroup* group = answerButtonsGroup.Get()) group->SetVisible(isVisible);
}

}  // namespace qr

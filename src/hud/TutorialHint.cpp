/*
 * Builds the tutorial's hint card and fades it according to the tutorial state. The card and the
 * tutorial manager share one animator: the manager holds a reference to it, and Update polls its
 * state parameter each frame, so neither calls the other. Visibility is purely the canvas group's
 * opacity; the object itself stays active.
 */
#include "hud/TutorialHint.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"
#include "match/TutoriaManager.h"

namespace qr {

TutorialHint& TutorialHint::CreateStandard(Scene& scene, Transform& parent,
                                           TutoriaManager& tutorial) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  // Above the answer buttons and the tutorial's round slots, clear of the player's pawn.
  RectTransform& rect =
      UiBuild::Place(scene, "TutorialHint", &parent, {0.5f, 0.0f}, {0, 330}, {600.0f, 124.0f});
  // Scales the opacity alone, to 92 percent of the palette colour's.
  UiBuild::Shape(rect, skin.Pill(), HudPalette::kNavy * glm::vec4(1.0f, 1.0f, 1.0f, 0.92f));
  UiBuild::Label(
      UiBuild::Place(scene, "Text", &rect.transform(), {0.5f, 1.0f}, {0, -8}, {560.0f, 66.0f}),
      kText, 34.0f, HudPalette::kWhite, HudPalette::kShadow)
      .SetBestFit(true, 20.0f, 34.0f);
  UiBuild::Label(
      UiBuild::Place(scene, "CrowdText", &rect.transform(), {0.5f, 0.0f}, {0, 12}, {540.0f, 40.0f}),
      kCrowdText, 24.0f, {0.80f, 0.92f, 1.0f, 1.0f}, HudPalette::kShadow)
      .SetBestFit(true, 16.0f, 24.0f);
  auto& group = rect.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  // The card must not catch taps, whether visible or faded out, since it sits close to the answer
  // buttons.
  group.SetBlocksRaycasts(false);
  auto& animator = rect.gameObject().AddComponent<Animator>();
  // Supplies the state parameter that Update reads, before the animator is handed to the tutorial.
  animator.SetController(TutoriaManager::CreateHintController());
  auto& hint = rect.gameObject().AddComponent<TutorialHint>();
  hint.animator = Ref<Animator>(animator);
  hint.group = Ref<CanvasGroup>(group);
  tutorial.tutorialAnim = Ref<Animator>(animator);
  return hint;
}

void TutorialHint::Update() {
  CanvasGroup* shown = group.Get();
  const Animator* states = animator.Get();
  if (!shown || !states) return;
  const bool wanted = states->GetInteger(TutoriaManager::kTutorialStateParameter) ==
                      TutoriaManager::kStageCreatedState;
  // Scaling by frame time keeps the fade equally long at any frame rate: at 4 per second a full
  // fade takes a quarter of a second, about 0.067 per frame at 60 frames per second. A state
  // change midway turns the fade round from its current opacity, and the clamp holds it at either
  // end.
  const float step = kFadePerSecond * GetTime().DeltaTime();
  shown->SetAlpha(std::clamp(shown->Alpha() + (wanted ? step : -step), 0.0f, 1.0f));
}

}  // namespace qr

/*
 * Builds a round speaker button and ties it to the engine's RoundReader. CreateStandard leaves the
 * button hidden, and Update shows it while the reader holds words. A click plays the button sound
 * and asks the reader to read again, and destroying the component closes the reader.
 */
#include "hud/ReadAloudButton.h"

#include "access/RoundReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"
#include "services/SoundManager.h"

namespace qr {

ReadAloudButton& ReadAloudButton::CreateStandard(Scene& scene, Transform& parent) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  RectTransform& rect = UiBuild::Place(scene, "ReadAloudButton", &parent, {0.0f, 1.0f},
                                       {14.0f, -150.0f}, {kDiameter, kDiameter});
  Image& face = UiBuild::Shape(rect, skin.Disc(), HudPalette::kNavy, true);
  const Sprite speaker = ProceduralSprites::Speaker();
  UiBuild::Shape(UiBuild::Place(scene, "Icon", &rect.transform(), {0.5f, 0.5f}, {0, 0},
                                {kDiameter * 0.66f, kDiameter * 0.66f}),
                 speaker, HudPalette::kWhite);
  auto& button = rect.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(face);
  button.SetTransition(Selectable::Transition::Scale);
  button.SetPressedScale(0.9f);
  auto& shown = rect.gameObject().AddComponent<CanvasGroup>();
  // Hidden until Update first finds words, so the button does not flash up in a scene without a
  // round.
  shown.SetVisible(false);
  auto& reader = rect.gameObject().AddComponent<ReadAloudButton>();
  reader.group = Ref<CanvasGroup>(shown);
  (void)button.AddClickListener([target = Ref<ReadAloudButton>(reader)] {
    if (target) target->OnReadAloudButton();
  });
  return reader;
}

void ReadAloudButton::OnReadAloudButton() {
  // The sound is optional: without a SoundManager the reading still goes ahead.
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlaySound(Enums::SoundType::GeneralButton);
  RoundReader::Of(GetEngine()).ReadAgain();
}

void ReadAloudButton::Update() {
  CanvasGroup* shown = group.Get();
  if (!shown) return;
  const RoundReader* reader = GetEngine().GetService<RoundReader>();
  const bool wanted = reader != nullptr && !reader->Words().empty();
  // Interactable() serves as the record of the current state, so SetVisible is called only when
  // the wanted state differs from it and not every frame.
  if (shown->Interactable() != wanted) shown->SetVisible(wanted);
}

void ReadAloudButton::OnDestroy() {
  if (auto* reader = GetEngine().GetService<RoundReader>()) reader->Close();
}

}  // namespace qr

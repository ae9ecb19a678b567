/*
 * Asks the player for a name: a request starts a delayed opening, and the OK button takes the
 * result and closes the panel. ToggleFirstTimeNameRequestPanel keeps the opening sequence in
 * `_openHandle`, so a later call replaces or cancels one still waiting. OnNewNameButton reads the
 * field, passes the name to the profile and the pawn, then closes through the same toggle.
 * CreateStandard builds the widgets and puts the component on the display's object, not on the
 * panel it switches on and off.
 */
#include "hud/NewInGameName.h"

#include <string>

#include "contestants/Player.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"
#include "hud/GameUI.h"
#include "hud/HudPalette.h"
#include "match/LogicManager.h"
#include "services/SoundManager.h"

namespace qr {

// Leaves `gameUI` as it is when the object has no GameUI; CreateStandard also sets the reference
// itself after adding the component.
void NewInGameName::Awake() {
  if (GameUI* found = gameObject().GetComponent<GameUI>()) gameUI = Ref<GameUI>(*found);
}

void NewInGameName::ToggleFirstTimeNameRequestPanel(bool isVisible) {
  // Stopped on both paths: a second request restarts the one-second wait, and a close during the
  // wait keeps the panel from opening afterwards.
  StopSequence(_openHandle);
  if (!isVisible) {
    if (namePanel) namePanel->SetActive(false);
    return;
  }
  // Set before the wait, so the flag stands even if the opening is cancelled.
  if (GameManager* profile = GameManager::Instance())
    profile->UpdateIsPlayerNameAlreadyChanged(true);
  _openHandle = StartSequence(OpenPanelSequence());
}

// The saved name is read after the wait, so a change made during that second shows in the field,
// and the field is filled before the panel becomes visible.
Sequence NewInGameName::OpenPanelSequence() {
  co_await Wait(kOpenDelaySeconds);
  if (newNameInputField) {
    if (const GameManager* profile = GameManager::Instance()) {
      newNameInputField->SetText(profile->GetPlayerName());
    }
  }
  if (namePanel) namePanel->SetActive(true);
}

// The panel closes on every path, including an empty field or a missing profile. Without a profile
// a typed name still goes to the pawn but is not stored.
void NewInGameName::OnNewNameButton() {
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->PlaySound(Enums::SoundType::GeneralButton);
  }
  GameManager* profile = GameManager::Instance();
  const std::string typed = newNameInputField ? newNameInputField->GetText() : std::string();
  if (typed.empty()) {
    // Puts the saved name back, so the field does not stay empty.
    if (newNameInputField && profile) newNameInputField->SetText(profile->GetPlayerName());
  } else {
    std::string name = typed;
    // "Maximilianus" has 12 units and is cut to "Maximilia"; the field is rewritten to match the
    // name being stored.
    if (Strings::Utf16Length(typed) > kMaxNameLength) {
      name = Strings::TruncateUtf16(typed, kMaxNameLength);
      if (newNameInputField) newNameInputField->SetText(name);
    }
    if (profile) profile->UpdatePlayerName(name);
    ShowNameOnPlayer(name);
  }
  ToggleFirstTimeNameRequestPanel(false);
}

// Does nothing when the display, its logic manager or the player is missing, so a name can be
// confirmed without a pawn to show it on.
void NewInGameName::ShowNameOnPlayer(const std::string& name) {
  if (!gameUI || !gameUI->logicManager) return;
  if (Player* player = gameUI->logicManager->player.Get()) player->SetNewNameCosmetically(name);
}

namespace {

// The shadow is dark, so the name field's own texts, which sit on a light face, are made without
// it.
Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
            bool shadow = true) {
  return UiBuild::Label(
      rect, value, size, color,
      shadow ? std::optional<glm::vec4>(glm::vec4{0.0f, 0.0f, 0.1f, 0.45f}) : std::nullopt);
}

using P = HudPalette;

}  // namespace

NewInGameName& NewInGameName::CreateStandard(Scene& scene, GameUI& gameUI, Transform& panelParent) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  constexpr glm::vec2 kCard{600.0f, 460.0f};
  constexpr glm::vec4 kInk{0.10f, 0.13f, 0.32f, 1.0f};

  // The whole screen: a dim layer that takes every touch, so the match below waits.
  RectTransform& screen = UiBuild::Fill(scene, "NewInGameNamePanel", panelParent);
  UiBuild::Shape(screen, Sprite{}, {0.05f, 0.06f, 0.18f, 0.6f}, true);
  Transform& at = screen.transform();

  UiBuild::Shape(
      UiBuild::Place(scene, "CardShadow", at, {0.5f, 0.5f}, {0, 70}, kCard + glm::vec2(36)),
      skin.Shadow(), P::kShadow);
  RectTransform& card = UiBuild::Place(scene, "Card", at, {0.5f, 0.5f}, {0, 80}, kCard);
  UiBuild::Shape(card, skin.Panel(), P::kNavy);
  Transform& cardAt = card.transform();
  UiBuild::Shape(UiBuild::Place(scene, "Band", cardAt, {0.5f, 1.0f}, {0, -20}, {kCard.x - 40, 100}),
                 skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.10f});
  Label(UiBuild::Place(scene, "Title", cardAt, {0.5f, 1.0f}, {0, -25}, {560, 90}),
        "WHAT'S YOUR NAME?", 44.0f, P::kGold);

  // The field: a light rounded box with an inner lip.
  RectTransform& field =
      UiBuild::Place(scene, "NameField", cardAt, {0.5f, 0.5f}, {0, 20}, {480, 96});
  UiBuild::Shape(UiBuild::Place(scene, "Lip", field.transform(), {0.5f, 0.5f}, {0, -5}, {480, 96}),
                 skin.ButtonShape(), {0.62f, 0.66f, 0.85f, 1.0f});
  RectTransform& face = UiBuild::Fill(scene, "Face", field.transform());
  UiBuild::Shape(face, skin.ButtonShape(), {0.95f, 0.96f, 1.0f, 1.0f}, true);
  auto& input = field.gameObject().AddComponent<InputField>();
  // The Shape call on `face` has to come first: it adds the Image that this lookup dereferences
  // without a check.
  input.SetTargetGraphic(*face.gameObject().GetComponent<Image>());
  input.SetTextComponent(
      Label(UiBuild::Fill(scene, "Text", face.transform()), "", 46.0f, kInk, false));
  Text& placeholder = Label(UiBuild::Fill(scene, "Placeholder", face.transform()), "Your name",
                            40.0f, {0.55f, 0.58f, 0.72f, 1.0f}, false);
  input.SetPlaceholder(placeholder);

  // OK: a chunky green button, its face over a darker lip.
  constexpr glm::vec2 kButton{260.0f, 96.0f};
  RectTransform& ok = UiBuild::Place(scene, "OkButton", cardAt, {0.5f, 0.0f}, {0, 50}, kButton);
  // Fully transparent: it is there to take the pointer for the whole button, since the visible
  // parts below do not ask for hits.
  UiBuild::Shape(ok, Sprite{}, {1.0f, 1.0f, 1.0f, 0.0f}, true);
  UiBuild::Shape(UiBuild::Place(scene, "Base", ok.transform(), {0.5f, 0.5f}, {0, -7}, kButton),
                 skin.ButtonShape(), P::kGreen * glm::vec4(0.6f, 0.6f, 0.68f, 1.0f));
  RectTransform& okFace = UiBuild::Fill(scene, "Face", ok.transform());
  Image& okImage = UiBuild::Shape(okFace, skin.ButtonShape(), P::kGreen);
  UiBuild::Shape(UiBuild::Place(scene, "Shine", okFace.transform(), {0.5f, 1.0f}, {0, -12},
                                {kButton.x - 16, 40}),
                 skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.16f});
  Label(UiBuild::Fill(scene, "Label", okFace.transform()), "OK", 44.0f, P::kWhite);
  auto& button = ok.gameObject().AddComponent<Button>();
  button.SetTransition(Selectable::Transition::Scale);
  button.SetTargetGraphic(okImage);

  auto& widget = gameUI.gameObject().AddComponent<NewInGameName>();
  widget.gameUI = Ref<GameUI>(gameUI);
  widget.namePanel = Ref<GameObject>(screen.gameObject());
  widget.newNameInputField = Ref<InputField>(input);
  // The click listener holds a Ref and tests it, so a click after the component is gone does
  // nothing.
  const Ref<NewInGameName> self(widget);
  (void)button.AddClickListener([self] {
    if (self) self->OnNewNameButton();
  });
  screen.gameObject().SetActive(false);
  return widget;
}

}  // namespace qr

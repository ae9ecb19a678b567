/*
 * Turns a long press on a control into the opening of a hidden confirmation panel, and builds
 * both. The control's pointer listeners lead to SetButtonPressed, which owns the single timer
 * sequence; letting go early stops that sequence, so the panel stays shut. CreateStandard makes
 * the panel first, because its buttons and the trophy component all reach it through the same
 * reference.
 */
#include "menu/TrophyButton.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"
#include "services/MenuSounds.h"

namespace qr {

void TrophyButton::Awake() {
  Selectable* control = gameObject().GetComponent<Selectable>();
  // Without a control nothing is subscribed, and the empty _control makes OnDestroy do nothing.
  if (!control) return;
  _control = Ref<Selectable>(*control);
  // The listeners are stored in the control, so they test a Ref instead of relying on a bare this
  // that may be gone when they are called.
  const Ref<TrophyButton> self(*this);
  _downToken = control->AddPointerDownListener([self] {
    if (self) self->OnPointerDown();
  });
  _upToken = control->AddPointerUpListener([self] {
    if (self) self->OnPointerUp();
  });
}

void TrophyButton::OnDestroy() {
  // The control may have been destroyed first, and its listeners with it.
  if (Selectable* control = _control.Get()) {
    control->RemovePointerDownListener(_downToken);
    control->RemovePointerUpListener(_upToken);
  }
}

void TrophyButton::OnPointerDown() {
  SetButtonPressed(true);
}

void TrophyButton::OnPointerUp() {
  SetButtonPressed(false);
}

void TrophyButton::SetButtonPressed(bool value) {
  // A second press event during a hold must not set the timer back to zero.
  if (value == _buttonPressed) return;
  _buttonPressed = value;
  // Stopped on both edges: a release cancels the hold, and a press drops the handle of an earlier
  // one before a new timer takes its place.
  StopSequence(buttonPressedHandle);
  if (_buttonPressed) buttonPressedHandle = StartSequence(ButtonPressedSequence());
}

Sequence TrophyButton::ButtonPressedSequence() {
  co_await Wait(kHoldSeconds);
  // The flag is not checked again here: a release would have stopped the sequence during the wait,
  // so getting this far means the hold lasted.
  if (resetPanel) resetPanel->SetActive(true);
}

namespace {

using UiBuild::Fill;
using UiBuild::Place;
using UiBuild::Shape;

Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
            bool shadow = true) {
  // An empty optional asks for no shadow; the dark text on the light card uses that.
  return UiBuild::Label(
      rect, value, size, color,
      shadow ? std::optional<glm::vec4>(glm::vec4{0.12f, 0.06f, 0.30f, 0.45f}) : std::nullopt);
}

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.26f, 0.18f, 0.50f, 1.0f};
constexpr glm::vec4 kRed{0.95f, 0.30f, 0.36f, 1.0f};
constexpr glm::vec4 kGrey{0.62f, 0.62f, 0.70f, 1.0f};

// A chunky rounded button: a darker lip under a face with a shine and the label.
Button& ChunkyButton(Scene& scene, const UiSkin& skin, const std::string& name, Transform& parent,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color,
                     const std::string& label) {
  // The position is measured from the middle of the parent's bottom edge. The root carries only a
  // clear shape that takes the touches; the visible parts are its children.
  RectTransform& rect = Place(scene, name, parent, {0.5f, 0.0f}, position, size);
  Shape(rect, Sprite{}, {1.0f, 1.0f, 1.0f, 0.0f}, true);
  // The same shape in about 0.6 of the colour, 7 units lower. It is made before the face, which
  // covers all of it but the lip at the bottom.
  Shape(Place(scene, "Base", rect.transform(), {0.5f, 0.5f}, {0, -7}, size), skin.ButtonShape(),
        color * glm::vec4(0.6f, 0.6f, 0.68f, 1.0f));
  RectTransform& face = Fill(scene, "Face", rect.transform());
  Image& faceImage = Shape(face, skin.ButtonShape(), color);
  // For a 240 by 92 button the shine is 224 wide and about 39 high, offset 11 units down from the
  // top edge.
  Shape(Place(scene, "Shine", face.transform(), {0.5f, 1.0f}, {0, -size.y * 0.12f},
              {size.x - 16, size.y * 0.42f}),
        skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.16f});
  Label(Fill(scene, "Label", face.transform()), label, 34.0f, kWhite);
  auto& button = rect.gameObject().AddComponent<Button>();
  button.SetTransition(Selectable::Transition::Scale);
  button.SetTargetGraphic(faceImage);
  return button;
}

}  // namespace

TrophyButton& TrophyButton::CreateStandard(Scene& scene, Transform& holdArea,
                                           Transform& panelParent, std::function<void()> onReset) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());

  // The hidden panel, over the whole menu; its dim layer takes every touch below it.
  RectTransform& screen = Fill(scene, "ResetPanel", panelParent);
  Shape(screen, Sprite{}, {0.10f, 0.05f, 0.30f, 0.55f}, true);
  constexpr glm::vec2 kCard{600.0f, 420.0f};
  // 36 units larger than the card and centred 10 lower, so the shadow shows 18 units at each side,
  // 8 above and 28 below.
  Shape(
      Place(scene, "CardShadow", screen.transform(), {0.5f, 0.5f}, {0, 30}, kCard + glm::vec2(36)),
      skin.Shadow(), {0.12f, 0.06f, 0.30f, 0.35f});
  RectTransform& card = Place(scene, "Card", screen.transform(), {0.5f, 0.5f}, {0, 40}, kCard);
  Shape(card, skin.Panel(), {1.0f, 1.0f, 1.0f, 0.97f});
  Label(Place(scene, "Title", card.transform(), {0.5f, 1.0f}, {0, -70}, {540, 70}),
        "RESET PROGRESS?", 44.0f, kInk, false);
  Label(Place(scene, "Hint", card.transform(), {0.5f, 1.0f}, {0, -150}, {520, 90}),
        "Coins, leagues and items start over.", 28.0f, {0.45f, 0.40f, 0.62f, 1.0f}, false);
  // With centres at -135 and 135 and widths of 240, the two buttons leave a gap of 30 units.
  Button& reset = ChunkyButton(scene, skin, "ResetButton", card.transform(), {-135, 50}, {240, 92},
                               kRed, "RESET");
  Button& cancel = ChunkyButton(scene, skin, "CancelButton", card.transform(), {135, 50}, {240, 92},
                                kGrey, "CANCEL");
  const Ref<GameObject> panel(screen.gameObject());
  (void)reset.AddClickListener([panel, onReset = std::move(onReset)] {
    // The panel closes before the callback runs, so onReset already finds it hidden. An empty
    // onReset just closes it.
    if (panel) panel->SetActive(false);
    if (onReset) onReset();
  });
  // The listener outlives this call, so it keeps a pointer to the engine, which must live as long
  // as the button.
  Engine* engine = &scene.GetEngine();
  (void)cancel.AddClickListener([panel, engine] {
    MenuSounds::Play(*engine, Enums::SoundType::GeneralButton);
    if (panel) panel->SetActive(false);
  });
  // From here on the panel waits for the hold timer to activate it.
  screen.gameObject().SetActive(false);

  // The control: an invisible hit area over the trophy (a secret: nothing shows the hold).
  RectTransform& area = Fill(scene, "TrophyButton", holdArea);
  Image& hit = Shape(area, Sprite{}, {1.0f, 1.0f, 1.0f, 0.0f}, true);
  auto& control = area.gameObject().AddComponent<Button>();
  control.SetTransition(Selectable::Transition::None);
  control.SetTargetGraphic(hit);
  // Added after the Button, so that the control is already on the object when Awake looks for it.
  auto& trophy = area.gameObject().AddComponent<TrophyButton>();
  trophy.resetPanel = panel;
  return trophy;
}

}  // namespace qr

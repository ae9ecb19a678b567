/*
 * Builds a complete sample match screen under one new canvas, from the backdrop to the round
 * slots. A local Builder creates the rects and attaches images and texts, and Build calls it
 * section by section, adding buttons, a slider, an input field and a canvas group on top. The skin
 * has to be set on the Builder before cards or labelled buttons are made. The values shown are
 * fixed samples, and no click handlers are attached here.
 */
#include "engine/ui/UiShowcase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"

namespace qr {

namespace {

constexpr glm::vec4 kNavy{0.10f, 0.13f, 0.30f, 1.0f};
constexpr glm::vec4 kSky{0.33f, 0.67f, 0.98f, 1.0f};
constexpr glm::vec4 kGold{1.00f, 0.78f, 0.18f, 1.0f};
constexpr glm::vec4 kCoral{1.00f, 0.42f, 0.40f, 1.0f};
constexpr glm::vec4 kMint{0.30f, 0.85f, 0.55f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kShadow{0.02f, 0.03f, 0.12f, 0.45f};

// Holds references to the scene and the canvas root, so it must not outlive them; Build uses it as
// a local. The skin pointer starts null, and Card and ButtonWithLabel dereference it without a
// check, so SetSkin comes first.
class Builder {
 public:
  Builder(Scene& scene, Transform& root) : _scene(scene), _root(root), _skin(nullptr) {}

  void SetSkin(const UiSkin& skin) { _skin = &skin; }

  RectTransform& Rect(const std::string& name, Transform* parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size) {
    // A null parent means the canvas root, so top-level elements pass nullptr.
    GameObject& object = _scene.CreateGameObject(name, parent ? parent : &_root);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
  }

  // Leaves the image's raycast setting as the component has it; callers turn it off on decoration
  // that must not take the pointer.
  Image& Shape(RectTransform& rect, const Sprite& sprite, glm::vec4 color) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetType(sprite.HasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image.SetColor(color);
    return image;
  }

  Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
              TextAnchor alignment = TextAnchor::MiddleCenter, bool shadow = true) {
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    // Keeps a label from taking the pointer meant for the button or field behind it.
    text.SetRaycastTarget(false);
    if (shadow) text.SetShadow({0.0f, 0.0f, 0.1f, 0.35f}, {0.0f, -2.5f});
    return text;
  }

  // A card: soft shadow under a rounded panel; returns the panel.
  RectTransform& Card(const std::string& name, Transform* parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    // Made before the panel so that it comes first among the siblings and lies beneath it. The 36
    // extra units of width put 18 past each side of a centred card, which matches the fade of the
    // skin's shadow sprite.
    RectTransform& shadow =
        Rect(name + "Shadow", parent, anchor, position + glm::vec2(0, -8), size + glm::vec2(36));
    Shape(shadow, _skin->Shadow(), kShadow).SetRaycastTarget(false);
    RectTransform& panel = Rect(name, parent, anchor, position, size);
    Shape(panel, _skin->Panel(), color);
    return panel;
  }

  Button& ButtonWithLabel(const std::string& name, Transform* parent, glm::vec2 position,
                          glm::vec2 size, glm::vec4 color, const std::string& label) {
    // The same shape and size, 6 units lower and darker, shows as a lip under the button. Blue is
    // darkened least: kSky (0.33, 0.67, 0.98) becomes about (0.20, 0.42, 0.69). It is a sibling of
    // the button rather than a child, so scaling the button leaves it alone.
    RectTransform& shadow = Rect(name + "Shadow", parent, {0.5f, 0.5f}, position + glm::vec2(0, -6),
                                 size + glm::vec2(0, 0));
    // The lip must not take the pointer; only the button's own shape should.
    Shape(shadow, _skin->ButtonShape(), color * glm::vec4(0.62f, 0.62f, 0.7f, 1.0f))
        .SetRaycastTarget(false);
    RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, position, size);
    Shape(rect, _skin->ButtonShape(), color);
    auto& button = rect.gameObject().AddComponent<Button>();
    button.SetTransition(Selectable::Transition::Scale);
    // A child of the button's rect, so the text moves and scales with it.
    RectTransform& text = Rect(name + "Label", &rect.transform(), {0.5f, 0.5f}, {0, 2}, size);
    text.Stretch();
    Label(text, label, 34.0f, kWhite);
    return button;
  }

 private:
  Scene& _scene;
  Transform& _root;
  const UiSkin* _skin;
};

}  // namespace

// Each call creates another canvas in the scene. The numbers in the section comments count images
// and texts and add up to 2 + 8 + 6 + 9 + 5 + 12 + 8 + 10 = 60, the value of kGraphicCount; adding
// or removing a graphic means changing both.
Canvas& UiShowcase::Build(Scene& scene) {
  GameObject& root = scene.CreateGameObject("ShowcaseCanvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  Builder ui(scene, root.transform());
  // Fetches the engine's shared skin, creating it if this is its first use.
  ui.SetSkin(UiSkin::Of(scene.GetEngine()));
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());

  // Backdrop: two stacked bands, deep navy to sky.  (2)
  RectTransform& sky = ui.Rect("Sky", nullptr, {0, 0}, {0, 0}, {0, 0});
  sky.Stretch();
  ui.Shape(sky, Sprite{}, {0.16f, 0.36f, 0.78f, 1.0f}).SetRaycastTarget(false);
  // Made after Sky so that it covers the upper part of it, hanging 520 units down from the top
  // edge.
  RectTransform& band = ui.Rect("Band", nullptr, {0.5f, 1.0f}, {0, 0}, {720, 520});
  ui.Shape(band, Sprite{}, {0.12f, 0.24f, 0.60f, 1.0f}).SetRaycastTarget(false);

  // Top bar: stage title, round line, coins and stars pills.  (2 + 2x3 = 8)
  RectTransform& title = ui.Rect("StageText", nullptr, {0.5f, 1.0f}, {0, -150}, {560, 70});
  ui.Label(title, "TOURNAMENT 3", 56.0f, kWhite);
  RectTransform& round = ui.Rect("RoundText", nullptr, {0.5f, 1.0f}, {0, -212}, {560, 50});
  // The rich-text tag colours only the 2; the rest keeps the label's white.
  ui.Label(round, "ROUND <color=#ffd23f>2</color>/4", 36.0f, kWhite).SetBold(false);
  const char* counters[2] = {"1250", "38"};
  for (int i = 0; i < 2; ++i) {
    // The two pills mirror each other: the first is anchored to the top left and inset 30 units,
    // the second to the top right and inset -30.
    RectTransform& pill =
        ui.Rect(std::string("Counter") + std::to_string(i), nullptr, {i == 0 ? 0.0f : 1.0f, 1.0f},
                {i == 0 ? 30.0f : -30.0f, -40.0f}, {190, 58});
    ui.Shape(pill, skin.Pill(), {0.05f, 0.08f, 0.22f, 0.55f});
    // A 50-unit disc in a 58-unit pill leaves 4 units above and below, the same as its inset from
    // the left.
    RectTransform& icon = ui.Rect("Icon", &pill.transform(), {0.0f, 0.5f}, {4, 0}, {50, 50});
    icon.SetPivot({0.0f, 0.5f});
    ui.Shape(icon, skin.Disc(), i == 0 ? kGold : kCoral);
    RectTransform& value = ui.Rect("Value", &pill.transform(), {0, 0}, {0, 0}, {0, 0});
    value.Stretch();
    // Set after Stretch, so the text spans the pill except for its first 60 units. The icon ends
    // at 4 + 50 = 54, which leaves a gap of 6.
    value.SetOffsetMin({60, 0});
    ui.Label(value, counters[i], 34.0f, kWhite, TextAnchor::MiddleLeft);
  }

  // Question card with a picture slot and a radial timer.  (2 + 1 + 2 + 1 = 6)
  RectTransform& card =
      ui.Card("QuestionCard", nullptr, {0.5f, 1.0f}, {0, -280}, {640, 300}, kWhite);
  RectTransform& question =
      ui.Rect("Question", &card.transform(), {0.5f, 1.0f}, {0, -46}, {580, 60});
  ui.Label(question, "What is in the picture?", 38.0f, kNavy, TextAnchor::MiddleCenter, false);
  RectTransform& picture = ui.Rect("Picture", &card.transform(), {0.5f, 0.0f}, {0, 26}, {520, 170});
  picture.SetPivot({0.5f, 0.0f});
  ui.Shape(picture, skin.ButtonShape(), {0.90f, 0.93f, 1.0f, 1.0f});
  // Anchored to the card's top right corner and raised 10 units, so the timer sticks out above the
  // card's edge.
  RectTransform& timerRing = ui.Rect("Timer", &card.transform(), {1.0f, 1.0f}, {-10, 10}, {84, 84});
  ui.Shape(timerRing, skin.Disc(), kNavy);
  // A 70-unit disc centred on the 84-unit one leaves a navy rim of 7 units.
  auto& timer =
      ui.Shape(ui.Rect("TimerFill", &timerRing.transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}),
               skin.Disc(), kGold);
  // Shape has already chosen a type from the sprite's borders, so Filled has to be set after it.
  // An amount of 0.65 sweeps 0.65 x 360 = 234 degrees, starting at the top.
  timer.SetType(Image::Type::Filled);
  timer.SetFillMethod(Image::FillMethod::Radial360);
  timer.SetFillOrigin(Image::FillOrigin::Top);
  timer.SetFillAmount(0.65f);

  // Power-up buttons: disc, ring, label.  (3 x 3 = 9)
  const char* powers[3] = {"?", "-1", "+5"};
  const glm::vec4 powerColors[3] = {kMint, kCoral, kSky};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at x = -180, 0 and 180; discs 110 wide leave gaps of 70.
    RectTransform& disc = ui.Rect(std::string("Power") + powers[i], nullptr, {0.5f, 0.5f},
                                  {-180.0f + 180.0f * static_cast<float>(i), -70}, {110, 110});
    ui.Shape(disc, skin.Disc(), powerColors[i]);
    // The Button sits on the disc's object. The ring and label cover the disc but ignore the
    // pointer, so the disc's image is what gets hit.
    disc.gameObject().AddComponent<Button>().SetTransition(Selectable::Transition::Scale);
    ui.Shape(ui.Rect("Ring", &disc.transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}), skin.RingShape(),
             {1, 1, 1, 0.85f})
        .SetRaycastTarget(false);
    ui.Label(ui.Rect("Label", &disc.transform(), {0.5f, 0.5f}, {0, 2}, {110, 110}), powers[i],
             46.0f, kWhite);
  }

  // Competitors bar: caption, track, fill, handle, count.  (5)
  RectTransform& caption = ui.Rect("Announcement", nullptr, {0.5f, 0.5f}, {0, -140}, {600, 44});
  ui.Label(caption, "COMPETITORS", 30.0f, {1, 1, 1, 0.9f});
  RectTransform& track =
      ui.Rect("CompetitorsSlider", nullptr, {0.5f, 0.5f}, {-30, -188}, {520, 30});
  ui.Shape(track, skin.Pill(), {0.05f, 0.08f, 0.22f, 0.5f});
  // The slider lives on the track, with the fill and handle as the track's children.
  auto& slider = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = ui.Rect("Fill", &track.transform(), {0, 0}, {0, 0}, {0, 0});
  fill.Stretch();
  ui.Shape(fill, skin.Pill(), kGold);
  RectTransform& handle = ui.Rect("Handle", &track.transform(), {0, 0.5f}, {0, 0}, {44, 44});
  ui.Shape(handle, skin.Disc(), kWhite);
  // Both rects are handed over before the value, so they are known when 0.62 is applied.
  slider.SetFillRect(fill);
  slider.SetHandleRect(handle);
  slider.SetValue(0.62f);
  // Plain text with no link to the slider; changing the slider's value does not update it.
  ui.Label(ui.Rect("Count", nullptr, {0.5f, 0.5f}, {270, -188}, {90, 44}), "31", 34.0f, kWhite);

  // Answer buttons: shadow, shape, label.  (4 x 3 = 12)
  const char* answers[4] = {"Giraffe", "Zebra", "Elephant", "Penguin"};
  const glm::vec4 answerColors[4] = {kSky, kCoral, kMint, kGold};
  for (int i = 0; i < 4; ++i) {
    // Even indices go left and indices below 2 go in the upper row, so 0 to 3 read left to right,
    // top to bottom. Buttons 300 wide at x = -160 and 160 leave 20 units between columns. Rows 105
    // apart leave 9 between buttons 96 tall, of which the lip takes 6.
    const float x = i % 2 == 0 ? -160.0f : 160.0f;
    const float y = i < 2 ? -280.0f : -385.0f;
    (void)ui.ButtonWithLabel(std::string("Answer") + std::to_string(i), nullptr, {x, y}, {300, 96},
                             answerColors[i], answers[i]);
  }

  // Name field in a small panel: card (2), field shape, text, placeholder, confirm button (3).
  // (2 + 3 + 3 = 8)
  RectTransform& namePanel =
      ui.Card("NamePanel", nullptr, {0.5f, 0.0f}, {0, 40}, {640, 150}, {0.97f, 0.98f, 1.0f, 1.0f});
  // The field spans x = -290 to 70 from the panel's centre and the OK button 110 to 290, leaving
  // 40 between them and 30 to each side of the 640-unit panel.
  RectTransform& fieldRect =
      ui.Rect("NameField", &namePanel.transform(), {0.5f, 0.5f}, {-110, 0}, {360, 84});
  ui.Shape(fieldRect, skin.ButtonShape(), {0.88f, 0.91f, 0.98f, 1.0f});
  auto& field = fieldRect.gameObject().AddComponent<InputField>();
  RectTransform& fieldText = ui.Rect("Text", &fieldRect.transform(), {0, 0}, {0, 0}, {0, 0});
  fieldText.Stretch();
  fieldText.SetOffsetMin({24, 0});
  Text& typed = ui.Label(fieldText, "", 36.0f, kNavy, TextAnchor::MiddleLeft, false);
  // Uses the same stretch, inset, size and alignment as the typed text, so the hint appears
  // exactly where typing will start.
  RectTransform& hint = ui.Rect("Placeholder", &fieldRect.transform(), {0, 0}, {0, 0}, {0, 0});
  hint.Stretch();
  hint.SetOffsetMin({24, 0});
  Text& placeholder =
      ui.Label(hint, "Your name", 36.0f, {0.45f, 0.5f, 0.65f, 1.0f}, TextAnchor::MiddleLeft, false);
  // The field works on these two Text components, so both must exist before they are assigned.
  field.SetTextComponent(typed);
  field.SetPlaceholder(placeholder);
  field.SetCharacterLimit(9);
  (void)ui.ButtonWithLabel("NameOk", &namePanel.transform(), {200, 0}, {180, 84}, kMint, "OK");

  // Round slots under the card, dimmed by a canvas group.  (10)
  RectTransform& slots = ui.Rect("Slots", nullptr, {0.5f, 1.0f}, {0, -596}, {600, 40});
  // The group's opacity multiplies into its children: a slot at 0.35 ends up at 0.35 x 0.9 =
  // 0.315.
  slots.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.9f);
  for (int i = 0; i < 10; ++i) {
    // Slots step by 60 units, from x = 30 for the first to 570 for the tenth; the first three are
    // gold and the others faint white.
    RectTransform& slot = ui.Rect("Slot" + std::to_string(i), &slots.transform(), {0.0f, 0.5f},
                                  {30.0f + 60.0f * static_cast<float>(i), 0}, {34, 34});
    ui.Shape(slot, skin.Disc(), i < 3 ? kGold : glm::vec4(1, 1, 1, 0.35f));
  }
  return canvas;
}

}  // namespace qr

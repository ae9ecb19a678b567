/*
 * Builds the whole interface in code and fades one canvas group a little each frame. Build makes a
 * canvas with a card at the top and a panel at the bottom, and adds the component to the panel
 * with references to the card's group and the slider. A click on the button only changes the
 * fade's target, and Update then moves the group's alpha towards it. The slider bypasses the
 * component: its listener turns the sun directly.
 */
#include "showcase/ShowcasePanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"

namespace qr {

namespace {

GameObject& Element(Scene& scene, const char* name, Transform& parent, const glm::vec2& anchor,
                    const glm::vec2& position, const glm::vec2& size) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto* rect = object.GetComponent<RectTransform>();
  // Add a RectTransform only when the new object did not come with one, so it is never given a
  // second.
  if (!rect) rect = &object.AddComponent<RectTransform>();
  rect->Place(anchor, position, size);
  return object;
}

// Images start out sliced. The reference is returned so that a caller can still change that, as
// the slider's handle does.
Image& AddImage(GameObject& object, const Sprite& sprite, const glm::vec4& color) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

Text& AddText(GameObject& object, const char* text, float size, const glm::vec4& color) {
  auto& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(TextAnchor::MiddleCenter);
  return label;
}

}  // namespace

void ShowcasePanel::Build(Scene& scene) {
  Engine& engine = scene.GetEngine();
  const UiSkin& skin = UiSkin::Of(engine);
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  // The sizes and offsets below are in units of this portrait canvas, not in screen pixels.
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetMatchWidthOrHeight(0.5f);
  Transform& root = canvasObject.transform();

  // The hint card at the top, the canvas group the button fades.
  GameObject& card =
      Element(scene, "HintCard", root, {0.5f, 1.0f}, {0.0f, -40.0f}, {560.0f, 110.0f});
  auto& cardGroup = card.AddComponent<CanvasGroup>();
  // The shadow is 36 units wider and taller than the card, so 18 stick out on each side before the
  // shift of 6 downwards. The panel's shadow keeps the same margin.
  GameObject& cardShadow =
      Element(scene, "Shadow", card.transform(), {0.5f, 0.5f}, {0.0f, -6.0f}, {596.0f, 146.0f});
  AddImage(cardShadow, skin.Shadow(), {0.1f, 0.05f, 0.3f, 0.35f});
  GameObject& cardBack =
      Element(scene, "Back", card.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 110.0f});
  AddImage(cardBack, skin.Panel(), {1.0f, 1.0f, 1.0f, 0.95f});
  GameObject& cardText =
      Element(scene, "Question", card.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 100.0f});
  AddText(cardText, "What is in the picture?", 44.0f, {0.28f, 0.22f, 0.55f, 1.0f});

  // The control panel at the bottom.
  GameObject& panel = Element(scene, "Panel", root, {0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 230.0f});
  // The component sits on the panel, which is a sibling of the card and not its child, so the
  // button stays visible while the card is faded out.
  auto& controller = panel.AddComponent<ShowcasePanel>();
  controller.fadingGroup = Ref<CanvasGroup>(cardGroup);
  GameObject& panelShadow =
      Element(scene, "Shadow", panel.transform(), {0.5f, 0.5f}, {0.0f, -8.0f}, {676.0f, 266.0f});
  AddImage(panelShadow, skin.Shadow(), {0.1f, 0.05f, 0.3f, 0.4f});
  GameObject& panelBack =
      Element(scene, "Back", panel.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 230.0f});
  AddImage(panelBack, skin.Panel(), {1.0f, 1.0f, 1.0f, 0.94f});
  GameObject& title =
      Element(scene, "Label", panel.transform(), {0.5f, 1.0f}, {0.0f, -42.0f}, {600.0f, 56.0f});
  AddText(title, "Sun angle", 36.0f, {0.30f, 0.25f, 0.50f, 1.0f});

  GameObject& sliderObject =
      Element(scene, "Slider", panel.transform(), {0.5f, 0.5f}, {-90.0f, 0.0f}, {380.0f, 34.0f});
  AddImage(sliderObject, skin.Pill(), {0.86f, 0.84f, 0.95f, 1.0f});
  auto& slider = sliderObject.AddComponent<Slider>();
  GameObject& fill =
      Element(scene, "Fill", sliderObject.transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {380.0f, 34.0f});
  fill.GetComponent<RectTransform>()->Stretch();
  AddImage(fill, skin.Pill(), {0.55f, 0.42f, 0.98f, 1.0f});
  GameObject& handle = Element(scene, "Handle", sliderObject.transform(), {0.0f, 0.5f},
                               {0.0f, 0.0f}, {56.0f, 56.0f});
  AddImage(handle, skin.Disc(), {1.0f, 1.0f, 1.0f, 1.0f}).SetType(Image::Type::Simple);
  slider.SetFillRect(*fill.GetComponent<RectTransform>());
  slider.SetHandleRect(*handle.GetComponent<RectTransform>());
  // Set before the listener below is added, so this call does not turn the sun: the light keeps
  // the scene's own angle until the slider next changes.
  slider.SetValue(0.45f);
  controller.sunSlider = Ref<Slider>(slider);
  Engine* enginePtr = &engine;
  (void)slider.AddValueChangedListener([enginePtr](float value) {
    // The sun is looked up at each change instead of being captured, so a scene without one is
    // simply left alone.
    if (Light* sun = Light::Sun(*enginePtr)) {
      // Only the yaw follows the slider: 0 gives -90 degrees, 0.5 gives -25 and 1 gives 40.
      sun->transform().SetEulerAngles({48.0f, -90.0f + 130.0f * value, 0.0f});
    }
  });

  GameObject& buttonObject = Element(scene, "FadeButton", panel.transform(), {0.5f, 0.5f},
                                     {210.0f, -10.0f}, {170.0f, 84.0f});
  auto& buttonImage = AddImage(buttonObject, skin.ButtonShape(), {1.0f, 0.55f, 0.35f, 1.0f});
  auto& button = buttonObject.AddComponent<Button>();
  button.SetTargetGraphic(buttonImage);
  GameObject& buttonText =
      Element(scene, "Text", buttonObject.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 70.0f});
  AddText(buttonText, "Fade", 38.0f, {1.0f, 1.0f, 1.0f, 1.0f})
      .SetShadow({0.5f, 0.2f, 0.1f, 0.5f}, {0.0f, -3.0f});
  (void)button.AddClickListener([panelRef = Ref<ShowcasePanel>(controller)] {
    // The reference is tested first because a click may arrive when the component no longer
    // exists.
    if (panelRef) panelRef->ToggleFade();
  });
}

// Flips the target, not the alpha, so a click in the middle of a fade turns it round from where it
// stands, without a jump.
void ShowcasePanel::ToggleFade() {
  _target = _target > 0.5f ? 0.0f : 1.0f;
}

void ShowcasePanel::Update() {
  CanvasGroup* group = fadingGroup.Get();
  if (!group) return;
  // The share of a full fade that fits in this frame: at 0.45 s and 60 frames a second about
  // 0.037, so 27 frames from end to end. The lower bound keeps a fadeSeconds of zero from dividing
  // by zero.
  const float step = GetTime().DeltaTime() / std::max(fadeSeconds, 1e-3f);
  const float alpha = group->Alpha();
  // The min and max stop the last step at the target: 0.98 + 0.037 becomes 1, not 1.017. Once
  // there, the second branch keeps returning the target.
  group->SetAlpha(alpha < _target ? std::min(alpha + step, _target)
                                  : std::max(alpha - step, _target));
}

}  // namespace qr

/*
 * Builds the HUD's widgets in code from a few small makers. Rect creates an object with a
 * RectTransform, and Shape, Label and Panel each add one component to such a rect; cards, buttons,
 * counters and bars are put together from these. Back layers are created before front ones, so the
 * order of calls inside a maker matters. Pictures come from the skin, apart from the star and glow
 * shapes prepared in the constructor. Button handlers are GameUI member functions, called through
 * a Ref.
 */
#include "hud/HudKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/GameUI.h"
#include "hud/RVButton.h"

namespace qr {

namespace {

using P = HudPalette;

// A white picture of `size` x `size` pixels whose alpha is `alpha(x, y)` at each pixel centre
// (pixels, rows from the top).
template <typename AlphaAt>
Sprite WhiteShape(const std::string& name, int size, AlphaAt alpha) {
  // All bytes start at 255, so the colour stays white and only each fourth byte, the alpha, is
  // written below. Being white, the shape takes on whatever colour the image is given. Alpha is
  // clamped to 0..1 before scaling, so the rounded value always fits into a byte.
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(
              std::clamp(alpha(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f,
                         1.0f) *
              255.0f));
  return Sprite::FromTexture(std::make_shared<Texture>(name, size, size, std::move(rgba)));
}

// A round glow, full in the middle and fading to nothing at the rim: the halos behind prizes.
Sprite GlowSprite() {
  constexpr int kSize = 128;
  return WhiteShape("hud-glow", kSize, [](float x, float y) {
    // Distance from the centre in units of the half size: 0 in the middle, 1 at the rim and more
    // than 1 in the corners, where the clamp below makes the glow fully transparent.
    const float r = glm::length(glm::vec2(x, y) - glm::vec2(kSize * 0.5f)) / (kSize * 0.5f);
    const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
    // A smooth step that is flat at both ends, so neither the middle nor the rim shows an edge.
    // Half way out t is 0.5 and the alpha 0.5; a quarter of the way out t is 0.75 and the alpha
    // about 0.84.
    return t * t * (3.0f - 2.0f * t);
  });
}

}  // namespace

HudKit::HudKit(Scene& scene, Transform& root, GameUI& ui)
    : _scene(scene),
      _root(root),
      _skin(UiSkin::Of(scene.GetEngine())),
      _ui(ui),
      _star(ProceduralSprites::Star()),
      _glow(GlowSprite()) {}

const UiSkin& HudKit::Skin() const {
  return _skin;
}

const Sprite& HudKit::StarShape() const {
  return _star;
}

RectTransform& HudKit::Rect(const std::string& name, Transform* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
  // A null parent means the kit's root, which is how CardPanel makes its full-screen rects.
  GameObject& object = _scene.CreateGameObject(name, parent ? parent : &_root);
  auto& rect = object.AddComponent<RectTransform>();
  rect.Place(anchor, position, size);
  return rect;
}

RectTransform& HudKit::Fill(const std::string& name, Transform* parent) {
  // The zero position and size are only placeholders, as Stretch then ties the rect to its
  // parent's edges. Callers that need a margin set the offsets afterwards, as Counter and Bar do.
  RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rect.Stretch();
  return rect;
}

Image& HudKit::Shape(RectTransform& rect, const Sprite& sprite, glm::vec4 color, bool hits) {
  auto& image = rect.gameObject().AddComponent<Image>();
  image.SetSprite(sprite);
  // Sprites with a border are sliced, so their corners keep their shape at any size; the others
  // are simply scaled.
  image.SetType(sprite.HasBorder() ? Image::Type::Sliced : Image::Type::Simple);
  image.SetColor(color);
  image.SetRaycastTarget(hits);
  return image;
}

Text& HudKit::Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
                    TextAnchor alignment) {
  auto& text = rect.gameObject().AddComponent<Text>();
  text.SetText(value);
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetBold(true);
  text.SetAlignment(alignment);
  // Text takes no pointer hits, so a label lying on a button doesn't catch the tap meant for the
  // button.
  text.SetRaycastTarget(false);
  text.SetShadow({0.0f, 0.0f, 0.1f, 0.45f}, {0.0f, -3.0f});
  return text;
}

Text& HudKit::TextAt(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                     const std::string& value, float fontSize, glm::vec4 color) {
  return Label(Rect(name, &parent, {0.5f, 0.5f}, position, size), value, fontSize, color);
}

CanvasGroup& HudKit::Panel(RectTransform& rect, bool visible) {
  auto& group = rect.gameObject().AddComponent<CanvasGroup>();
  group.SetVisible(visible);
  return group;
}

// The shadow is a sibling made before the card, 36 units larger each way and 10 lower: a 600 x 400
// card gets a 636 x 436 shadow. The band is a child of the card. The card's own transform is
// returned, so contents are placed relative to the card; moving it later leaves the shadow behind.
Transform& HudKit::Card(const std::string& name, Transform& parent, glm::vec4 color, glm::vec2 size,
                        float y) {
  RectTransform& shadow =
      Rect(name + "Shadow", &parent, {0.5f, 0.5f}, {0, y - 10}, size + glm::vec2(36));
  Shape(shadow, _skin.Shadow(), P::kShadow);
  RectTransform& card = Rect(name + "Card", &parent, {0.5f, 0.5f}, {0, y}, size);
  Shape(card, _skin.Panel(), color);
  RectTransform& band =
      Rect(name + "Band", &card.transform(), {0.5f, 1.0f}, {0, -20}, {size.x - 40, 100});
  Shape(band, _skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.10f});
  return card.transform();
}

Transform& HudKit::CardPanel(const std::string& name, Ref<CanvasGroup>& field, glm::vec4 cardColor,
                             glm::vec2 size, float y, float dim) {
  RectTransform& screen = Fill(name, nullptr);
  // The caller's field receives the group of the whole screen rect, so fading it takes the dim
  // layer, the shadow and the card together.
  field = Ref<CanvasGroup>(Panel(screen));
  // Made before the card so that it lies behind it. With dim at 0 no layer is created at all.
  if (dim > 0.0f)
    Shape(Fill(name + "Dim", &screen.transform()), Sprite{}, {0.02f, 0.03f, 0.12f, dim});
  return Card(name, screen.transform(), cardColor, size, y);
}

Text& HudKit::Title(Transform& card, const std::string& value, glm::vec4 color) {
  return Label(Rect("Title", &card, {0.5f, 1.0f}, {0, -25}, {560, 90}), value, 50.0f, color);
}

Button& HudKit::BigButton(Transform& parent, const std::string& name, glm::vec2 position,
                          glm::vec2 size, glm::vec4 color, const std::string& label,
                          Handler handler, float fontSize) {
  RectTransform& rect = Rect(name, &parent, {0.5f, 0.5f}, position, size);
  // A fully transparent image on the root that takes the pointer hits, so the tap area is the
  // button's full size whatever the visible layers look like.
  Shape(rect, Sprite{}, {1.0f, 1.0f, 1.0f, 0.0f}, true);
  RectTransform& base = Rect("Base", &rect.transform(), {0.5f, 0.5f}, {0, -7}, size);
  // The same colour darkened and set 7 units lower, which shows as a thick lower edge under the
  // face.
  Shape(base, _skin.ButtonShape(), color * glm::vec4(0.6f, 0.6f, 0.68f, 1.0f));
  RectTransform& faceRect = Fill("Face", &rect.transform());
  Image& face = Shape(faceRect, _skin.ButtonShape(), color);
  // Sizes follow the button: at a height of 100 the shine is 42 high and sits 12 below the top. It
  // is a child of the face, as is the label, so both move with it.
  RectTransform& shine = Rect("Shine", &faceRect.transform(), {0.5f, 1.0f}, {0, -size.y * 0.12f},
                              {size.x - 16, size.y * 0.42f});
  Shape(shine, _skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.16f});
  auto& button = rect.gameObject().AddComponent<Button>();
  button.SetTransition(Selectable::Transition::Scale);
  button.SetTargetGraphic(face);
  Label(Fill("Label", &faceRect.transform()), label, fontSize, P::kWhite);
  // With a null handler the button is left without a listener, and the caller can bind one later.
  if (handler) Bind(button, handler);
  return button;
}

void HudKit::Bind(Button& button, Handler handler) {
  // The listener keeps a Ref and tests it at each click, so a click after the GameUI is gone does
  // nothing instead of calling into a dead object.
  const Ref<GameUI> ui(_ui);
  (void)button.AddClickListener([ui, handler] {
    if (ui) ((*ui).*handler)();
  });
}

// A BigButton with an ad badge at its upper left corner and an RVButton component that is told
// which parts it may hide or recolour.
RVButton& HudKit::VideoButton(Transform& parent, const std::string& name, glm::vec2 position,
                              glm::vec2 size, glm::vec4 color, const std::string& label,
                              Enums::RVButtonsTypes type, Handler handler, float fontSize) {
  Button& button = BigButton(parent, name, position, size, color, label, handler, fontSize);
  RectTransform& badge = Rect(name + "Ad", &button.transform(), {0.0f, 1.0f}, {-10, 16}, {62, 36});
  Shape(badge, _skin.Pill(), P::kWhite);
  Text& badgeText = Label(Fill("Text", &badge.transform()), "AD", 22.0f, color);
  badgeText.SetShadow({0, 0, 0, 0});
  auto& rv = button.gameObject().AddComponent<RVButton>();
  rv.rvButtonType = type;
  // The badge gets its own visible CanvasGroup, so it can be hidden apart from the rest of the
  // button.
  rv.childElementsToHide.emplace_back(Panel(badge, true));
  if (Text* text = button.gameObject().GetComponentInChildren<Text>())
    rv.childTexts.emplace_back(*text);
  // Parts are picked by the names BigButton gives them; renaming "Face" or "Base" there would
  // silently drop them from this list. The hit area, the shine and the badge are left out.
  for (Image* part : button.gameObject().GetComponentsInChildren<Image>())
    if (part->gameObject().Name() == "Face" || part->gameObject().Name() == "Base")
      rv.childImages.emplace_back(*part);
  return rv;
}

// Inner parts scale with size: a coin of 100 has a face of 78 and a mark in font size 56. Any icon
// other than Coin is drawn as the star.
RectTransform& HudKit::IconAt(Transform& parent, Icon icon, glm::vec2 anchor, glm::vec2 position,
                              float size) {
  RectTransform& disc =
      Rect(icon == Icon::Coin ? "Coin" : "Star", &parent, anchor, position, {size, size});
  if (icon == Icon::Coin) {
    Shape(disc, _skin.Disc(), {0.86f, 0.56f, 0.05f, 1.0f});
    Shape(Rect("Face", &disc.transform(), {0.5f, 0.5f}, {0, 0}, glm::vec2(size * 0.78f)),
          _skin.Disc(), P::kGold);
    Text& mark = Label(Fill("IconText", &disc.transform()), "$", size * 0.56f, P::kWhite);
    mark.SetShadow({0.55f, 0.32f, 0.0f, 0.8f}, {0.0f, -2.0f});
  } else {
    Shape(disc, _skin.Disc(), P::kPurple);
    Shape(Rect("Shape", &disc.transform(), {0.5f, 0.5f}, {0, 0}, glm::vec2(size * 0.74f)), _star,
          P::kWhite);
  }
  // Added last for both icons, so the rim lies over the disc and its inner shape.
  Shape(Rect("Ring", &disc.transform(), {0.5f, 0.5f}, {0, 0}, {size, size}), _skin.RingShape(),
        {1.0f, 1.0f, 1.0f, 0.55f});
  return disc;
}

Text& HudKit::Counter(RectTransform& pill, Icon icon, glm::vec4 back) {
  Shape(pill, _skin.Pill(), back);
  // The pill must already have its size, since everything else derives from this height: at 50 the
  // icon is 44, the font 32, and the number starts 58 from the left edge.
  const float height = pill.SizeDelta().y;
  const float iconSize = height - 6.0f;
  (void)IconAt(pill.transform(), icon, {0.0f, 0.5f}, {3, 0}, iconSize);
  RectTransform& value = Fill("Value", &pill.transform());
  value.SetOffsetMin({iconSize + 14, 0});
  value.SetOffsetMax({-14, 0});
  Text& number = Label(value, "0", height * 0.64f, P::kWhite, TextAnchor::MiddleLeft);
  // Large amounts shrink to stay inside the pill.
  number.SetBestFit(true, 14.0f, height * 0.64f);
  return number;
}

Slider& HudKit::Bar(RectTransform& track, glm::vec4 fillColor) {
  Shape(track, _skin.Pill(), {0.02f, 0.04f, 0.15f, 0.6f});
  auto& slider = track.gameObject().AddComponent<Slider>();
  // The bar only displays a value, so the player can't drag it.
  slider.SetInteractable(false);
  RectTransform& area = Fill("FillArea", &track.transform());
  // Insets the fill by 4 units on each side, so the dark track stays visible as a frame around it.
  area.SetOffsetMin({4, 4});
  area.SetOffsetMax({-4, -4});
  RectTransform& fill = Fill("Fill", &area.transform());
  Shape(fill, _skin.Pill(), fillColor);
  slider.SetFillRect(fill);
  // Bars start full; the value is set after the fill rect is known to the slider.
  slider.SetValue(1.0f);
  return slider;
}

void HudKit::Halo(Transform& parent, glm::vec2 position, float size, Animator& animator,
                  std::string parameter, bool isTrigger) {
  RectTransform& halo = Rect("Halo", &parent, {0.5f, 0.5f}, position, {size, size});
  Shape(halo, _glow, {1.0f, 0.86f, 0.3f, 0.9f});
  // Moves the halo to the front of the child list, behind what the parent already holds, although
  // it is created later.
  halo.transform().SetSiblingIndex(0);
  FollowFlag(Panel(halo), animator, std::move(parameter), isTrigger);
}

// Only wires things up: the added component sits on the panel's own object and gets the animator,
// the parameter name and the timing. The animator and the panel are held as Refs, not owned.
AnimatorFlagPanel& HudKit::FollowFlag(CanvasGroup& panel, Animator& animator, std::string parameter,
                                      bool isTrigger, float holdSeconds) {
  auto& flag = panel.gameObject().AddComponent<AnimatorFlagPanel>();
  flag.animator = Ref<Animator>(animator);
  flag.parameter = std::move(parameter);
  flag.isTrigger = isTrigger;
  flag.holdSeconds = holdSeconds;
  flag.panel = Ref<CanvasGroup>(panel);
  return flag;
}

}  // namespace qr

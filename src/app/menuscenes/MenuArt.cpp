/*
 * Assembles menu widgets as small trees of game objects, whose Image and Text layers stack in the
 * order they are created. Element and Stretched make the placed objects, AddImage and AddText give
 * them something to draw, and the cards, buttons and marker combine these with shapes from the
 * engine's UiSkin. Decorative layers have raycasts switched off so that they do not take presses
 * meant for a button. No state is kept between calls; the returned references point at objects and
 * components in the scene.
 */
#include "app/menuscenes/MenuArt.h"

#include "data/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"

namespace qr::MenuArt {

GameObject& Element(Scene& scene, const std::string& name, Transform& parent,
                    const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto* rect = object.GetComponent<RectTransform>();
  // The new object may already carry a RectTransform, so one is added only when the lookup finds
  // none.
  if (rect == nullptr) rect = &object.AddComponent<RectTransform>();
  rect->Place(anchor, position, size);
  return object;
}

GameObject& Stretched(Scene& scene, const std::string& name, Transform& parent) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) rect = &object.AddComponent<RectTransform>();
  rect->Stretch();
  return object;
}

Image& AddImage(GameObject& object, const Sprite& sprite, const glm::vec4& color,
                Image::Type type) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(sprite);
  // Slicing relies on the sprite's border, so a sprite without one is drawn as Simple whatever
  // type was asked for.
  image.SetType(sprite.HasBorder() ? type : Image::Type::Simple);
  image.SetColor(color);
  return image;
}

Text& AddText(GameObject& object, const std::string& text, float size, const glm::vec4& color,
              TextAnchor alignment) {
  auto& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // Text lies over button faces, and as a raycast target it would catch the press in their place.
  label.SetRaycastTarget(false);
  return label;
}

Text& Label(Scene& scene, Transform& parent, const std::string& text, float size,
            const glm::vec4& color, bool shadow) {
  GameObject& object = Stretched(scene, "Label", parent);
  Text& label = AddText(object, text, size, color);
  // Text wider than the parent runs past its edges instead of wrapping onto a second line.
  label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  if (shadow) label.SetShadow(kShadowInk, {0.0f, -3.0f});
  return label;
}

GameObject& Card(Scene& scene, const std::string& name, Transform& parent, const glm::vec2& anchor,
                 const glm::vec2& position, const glm::vec2& size, const glm::vec4& color) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  // The shadow is a sibling created before the card, so it draws behind it. It is not a child:
  // moving or hiding the returned card does not carry the shadow along. A 400 by 200 card gets a
  // 436 by 236 shadow, set 8 units lower.
  GameObject& shadow = Element(scene, name + "Shadow", parent, anchor, position + glm::vec2(0, -8),
                               size + glm::vec2(36.0f));
  AddImage(shadow, skin.Shadow(), {0.10f, 0.05f, 0.32f, 0.35f}).SetRaycastTarget(false);
  GameObject& card = Element(scene, name, parent, anchor, position, size);
  AddImage(card, skin.Panel(), color);
  return card;
}

Button& PillButton(Scene& scene, const std::string& name, Transform& parent,
                   const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
                   const glm::vec4& color, const std::string& label, float fontSize) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  GameObject& root = Element(scene, name, parent, anchor, position, size);
  // A darker lip under the face reads as a pressable, chunky button; children draw after their
  // parent, so the lip comes first.
  GameObject& lip = Element(scene, "Lip", root.transform(), {0.5f, 0.5f}, {0.0f, -7.0f}, size);
  // Only the colour channels are darkened and alpha is kept: kOrange (1.0, 0.56, 0.12) gives a lip
  // of about (0.72, 0.40, 0.09).
  AddImage(lip, skin.ButtonShape(), glm::vec4(glm::vec3(color) * 0.72f, color.a))
      .SetRaycastTarget(false);
  GameObject& faceObject = Stretched(scene, "Face", root.transform());
  Image& face = AddImage(faceObject, skin.ButtonShape(), color);
  // A 300 by 100 button gets a 274 by 30 shine hung just below its top edge. The width must exceed
  // 26 units, or the shine's width is no longer positive.
  GameObject& shine = Element(scene, "Shine", root.transform(), {0.5f, 1.0f}, {0.0f, -7.0f},
                              {size.x - 26.0f, size.y * 0.30f});
  AddImage(shine, skin.Pill(), {1.0f, 1.0f, 1.0f, 0.25f}).SetRaycastTarget(false);
  auto& button = root.AddComponent<Button>();
  // The Button sits on the root while its target graphic is the child face, the one layer here
  // whose raycasts are not switched off.
  button.SetTargetGraphic(face);
  button.SetTransition(Selectable::Transition::Scale);
  button.SetPressedScale(0.92f);
  // Added last so the text draws over the shine; an empty label creates no object at all.
  if (!label.empty()) Label(scene, root.transform(), label, fontSize, kWhite);
  return button;
}

Button& RoundButton(Scene& scene, const std::string& name, Transform& parent,
                    const glm::vec2& anchor, const glm::vec2& position, float diameter,
                    const glm::vec4& color, const std::string& glyph, float fontSize) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  GameObject& root = Element(scene, name, parent, anchor, position, {diameter, diameter});
  // Built in the same order as PillButton, lip before face before glyph, but with a shallower drop
  // of 5 units and no shine.
  GameObject& lip =
      Element(scene, "Lip", root.transform(), {0.5f, 0.5f}, {0.0f, -5.0f}, {diameter, diameter});
  AddImage(lip, skin.Disc(), glm::vec4(glm::vec3(color) * 0.72f, color.a)).SetRaycastTarget(false);
  GameObject& faceObject = Stretched(scene, "Face", root.transform());
  Image& face = AddImage(faceObject, skin.Disc(), color);
  auto& button = root.AddComponent<Button>();
  button.SetTargetGraphic(face);
  button.SetTransition(Selectable::Transition::Scale);
  button.SetPressedScale(0.9f);
  if (!glyph.empty()) Label(scene, root.transform(), glyph, fontSize, kWhite);
  return button;
}

GameObject& NotificationMarker(Scene& scene, Transform& parent) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  GameObject& marker = Element(scene, "NewMarker", parent, {1.0f, 1.0f}, {14.0f, 14.0f}, {42, 42});
  // The white disc fills the 42 unit marker and the 34 unit red dot covers its middle, leaving a 4
  // unit white ring.
  GameObject& edge = Stretched(scene, "Edge", marker.transform());
  AddImage(edge, skin.Disc(), kWhite).SetRaycastTarget(false);
  GameObject& dot = Element(scene, "Dot", marker.transform(), {0.5f, 0.5f}, {0, 0}, {34, 34});
  AddImage(dot, skin.Disc(), {1.0f, 0.22f, 0.28f, 1.0f}).SetRaycastTarget(false);
  Label(scene, dot.transform(), "!", 26.0f, kWhite, false);
  return marker;
}

Sprite Picture(PictureLibrary* pictures, const std::string& name) {
  if (pictures != nullptr) {
    Result<PictureSprite> texture = pictures->Get(name);
    // The order of these tests matters: the value is read only after the lookup succeeded, and
    // dereferenced only once it is known not to be null. A failure at any step falls through to
    // the warning and the square, so callers always get a sprite.
    if (texture && texture.Value() && pictures->EnsureLoaded(*texture.Value())) {
      return Sprite::FromTexture(texture.Value());
    }
  }
  LogWarn("menu: picture \"{}\" is missing; a plain square stands in", name);
  return Sprite::FromTexture(Texture::Solid("white", 4, 4, 255, 255, 255, 255));
}

}  // namespace qr::MenuArt

/*
 * Builds interface objects in two steps: Place or Fill creates the game object with its
 * RectTransform, then Shape or Label adds an Image or Text to that same object. The returned
 * references let the caller adjust what was just made. KeptCanvas makes the root that such a tree
 * can hang from.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qr::UiBuild {

RectTransform& Place(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  GameObject& object = scene.CreateGameObject(name, parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.Place(anchor, position, size);
  return rect;
}

RectTransform& Place(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  // Taking the address picks the pointer overload, the one that does the work and accepts null for
  // no parent.
  return Place(scene, name, &parent, anchor, position, size);
}

RectTransform& Fill(Scene& scene, const std::string& name, Transform& parent) {
  // The zero size is only a starting value; Stretch then ties the rect to its parent.
  RectTransform& rect = Place(scene, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rect.Stretch();
  return rect;
}

Image& Shape(RectTransform& rect, const Sprite& sprite, glm::vec4 color, bool hits) {
  auto& image = rect.gameObject().AddComponent<Image>();
  image.SetSprite(sprite);
  // A sprite with borders is drawn as nine slices, which keeps its corners from distorting at
  // other sizes.
  image.SetType(sprite.HasBorder() ? Image::Type::Sliced : Image::Type::Simple);
  image.SetColor(color);
  image.SetRaycastTarget(hits);
  return image;
}

Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
            std::optional<glm::vec4> shadowColor) {
  auto& text = rect.gameObject().AddComponent<Text>();
  text.SetText(value);
  text.SetFontSize(size);
  text.SetColor(color);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  if (shadowColor) text.SetShadow(*shadowColor, {0.0f, -3.0f});
  return text;
}

GameObject& KeptCanvas(Engine& engine, const std::string& name, int sortOrder) {
  GameObject& root = engine.Scenes().ActiveScene().CreateGameObject(name);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetSortOrder(sortOrder);
  // Marks the root itself, so children added later under it are kept along with it.
  engine.Scenes().DontDestroyOnLoad(root);
  return root;
}

}  // namespace qr::UiBuild

#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace qr {

class Engine;
class GameObject;
class Image;
class RectTransform;
class Scene;
struct Sprite;
class Text;
class Transform;

// Small building blocks for code that lays out interface trees (scene builders and the widgets'
// standard looks), so every builder creates elements the same way.
namespace UiBuild {

// A new object with a RectTransform placed at `anchor` (pivot at the anchor), `position` and
// `size` in canvas units; a child of `parent` when given.
RectTransform& Place(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size);
RectTransform& Place(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size);
// A new object stretched over its parent.
RectTransform& Fill(Scene& scene, const std::string& name, Transform& parent);
// An image of `sprite` (sliced when the sprite has borders) tinted `color`; `hits` makes it take
// the pointer.
Image& Shape(RectTransform& rect, const Sprite& sprite, glm::vec4 color, bool hits = false);
// A bold, centred label that lets the pointer through, with a drop shadow of `shadowColor` 3 units
// below when given.
Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
            std::optional<glm::vec4> shadowColor = std::nullopt);

// A canvas of its own (720 x 1280 reference) over the active scene at `sortOrder`, kept across
// scene loads: for overlays that must outlive the scene that opened them.
GameObject& KeptCanvas(Engine& engine, const std::string& name, int sortOrder);

}  // namespace UiBuild
}  // namespace qr

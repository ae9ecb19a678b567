#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"

namespace qr {

class Engine;
class RectTransform;
class Scene;
class Transform;

// The menus' small icons, drawn at start instead of loaded, in the in-match interface's style:
// a gold coin with "$", a purple disc with a white star, a gold padlock, a speaker, and a framed
// tile for pictures. White shapes with smooth edges, tinted by the images that show them. One
// instance draws its textures once; every icon it builds shares them.
class MenuIcons {
 public:
  static constexpr glm::vec4 kGold{1.0f, 0.80f, 0.12f, 1.0f};
  static constexpr glm::vec4 kGoldRim{0.86f, 0.56f, 0.05f, 1.0f};
  static constexpr glm::vec4 kStarDisc{0.52f, 0.34f, 0.92f, 1.0f};

  explicit MenuIcons(Engine& engine);

  // An icon `size` canvas units square at `anchor` of `parent` (pivot at the anchor), `position`
  // away; none of its images takes the pointer. Returns the icon's root.
  RectTransform& Coin(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                      float size) const;
  RectTransform& Star(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                      float size) const;
  RectTransform& Padlock(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                         float size) const;

  // White shapes to tint: a five-pointed star, a padlock (shackle, body and keyhole cut out) and
  // a speaker with two sound waves.
  [[nodiscard]] const Sprite& StarShape() const { return _star; }
  [[nodiscard]] const Sprite& PadlockShape() const { return _padlock; }
  [[nodiscard]] const Sprite& SpeakerShape() const { return _speaker; }
  // A 9-slice rounded frame with a rounded hole: laid over a square picture a little smaller
  // than the frame, it rounds the picture's corners and borders it.
  [[nodiscard]] const Sprite& FrameShape() const { return _frame; }

 private:
  Engine& _engine;
  Sprite _star;
  Sprite _padlock;
  Sprite _speaker;
  Sprite _frame;
};

}  // namespace qr

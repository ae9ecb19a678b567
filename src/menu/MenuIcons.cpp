#include "menu/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"

namespace qr {

namespace {

// Signed distance (pixels, negative inside) to a signed-distance shape at a pixel centre.
using Distance = std::function<float(glm::vec2)>;

// A white picture of `width` x `height` pixels whose alpha covers `inside` with a one-pixel
// smooth edge (rows from the top).
std::shared_ptr<Texture> WhiteShape(const std::string& name, int width, int height,
                                    const Distance& inside) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float d = inside({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return std::make_shared<Texture>(name, width, height, std::move(rgba));
}

// Distance to a box of half extents `half` centred at `centre`, its corners rounded by `radius`.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

Sprite PadlockSprite() {
  constexpr int kSize = 96;
  return Sprite::FromTexture(WhiteShape("menu-padlock", kSize, kSize, [](glm::vec2 p) {
    const float body = RoundedBox(p, {48.0f, 66.0f}, {34.0f, 26.0f}, 10.0f);
    // The shackle: a half ring over the body with two legs down into it, 11 pixels thick.
    const glm::vec2 hub{48.0f, 36.0f};
    const float shackle = p.y <= hub.y ? std::abs(glm::length(p - hub) - 20.0f) - 5.5f
                                       : std::min(Segment(p, {28.0f, 36.0f}, {28.0f, 46.0f}),
                                                  Segment(p, {68.0f, 36.0f}, {68.0f, 46.0f})) -
                                             5.5f;
    const float keyhole = std::min(glm::length(p - glm::vec2(48.0f, 61.0f)) - 7.0f,
                                   RoundedBox(p, {48.0f, 71.0f}, {3.5f, 9.0f}, 2.0f));
    return std::max(std::min(body, shackle), -keyhole);
  }));
}

// The frame's geometry, in texture pixels at 2 pixels per canvas unit: 32-pixel outer corners
// and a 12-pixel band whose hole has 20-pixel corners; 34-pixel slices keep both curves whole.
Sprite FrameSprite() {
  constexpr int kSize = 80;
  constexpr float kHalf = kSize * 0.5f;
  auto texture = WhiteShape("menu-frame", kSize, kSize, [](glm::vec2 p) {
    const glm::vec2 centre{kHalf, kHalf};
    const float outer = RoundedBox(p, centre, glm::vec2(kHalf), 32.0f);
    const float hole = RoundedBox(p, centre, glm::vec2(kHalf - 12.0f), 20.0f);
    return std::max(outer, -hole);
  });
  Sprite sprite = Sprite::FromTexture(std::move(texture));
  sprite.border = glm::vec4(34.0f);
  sprite.pixelsPerUnit = 2.0f;
  return sprite;
}

void NoHits(RectTransform& icon) {
  for (Image* image : icon.gameObject().GetComponentsInChildren<Image>())
    image->SetRaycastTarget(false);
}

// The icons' pictures, drawn once per engine: every menu and win panel built afterwards shares
// them (drawing them took a good part of a scene build).
struct MenuIconSprites : EngineService {
  Sprite star = ProceduralSprites::Star();
  Sprite padlock = PadlockSprite();
  Sprite speaker = ProceduralSprites::Speaker();
  Sprite frame = FrameSprite();

  static const MenuIconSprites& Of(Engine& engine) {
    if (const auto* sprites = engine.GetService<MenuIconSprites>()) return *sprites;
    return engine.AddService(std::make_unique<MenuIconSprites>());
  }
};

}  // namespace

MenuIcons::MenuIcons(Engine& engine)
    : _engine(engine),
      _star(MenuIconSprites::Of(engine).star),
      _padlock(MenuIconSprites::Of(engine).padlock),
      _speaker(MenuIconSprites::Of(engine).speaker),
      _frame(MenuIconSprites::Of(engine).frame) {}

RectTransform& MenuIcons::Coin(Scene& scene, Transform& parent, glm::vec2 anchor,
                               glm::vec2 position, float size) const {
  const UiSkin& skin = UiSkin::Of(_engine);
  RectTransform& disc = UiBuild::Place(scene, "Coin", parent, anchor, position, {size, size});
  UiBuild::Shape(disc, skin.Disc(), kGoldRim);
  UiBuild::Shape(UiBuild::Place(scene, "Face", disc.transform(), {0.5f, 0.5f}, {0, 0},
                                glm::vec2(size * 0.78f)),
                 skin.Disc(), kGold);
  Text& mark = UiBuild::Label(UiBuild::Fill(scene, "IconText", disc.transform()), "$", size * 0.56f,
                              glm::vec4(1.0f));
  mark.SetShadow({0.55f, 0.32f, 0.0f, 0.8f}, {0.0f, -2.0f});
  UiBuild::Shape(
      UiBuild::Place(scene, "Ring", disc.transform(), {0.5f, 0.5f}, {0, 0}, {size, size}),
      skin.RingShape(), {1.0f, 1.0f, 1.0f, 0.55f});
  NoHits(disc);
  return disc;
}

RectTransform& MenuIcons::Star(Scene& scene, Transform& parent, glm::vec2 anchor,
                               glm::vec2 position, float size) const {
  const UiSkin& skin = UiSkin::Of(_engine);
  RectTransform& disc = UiBuild::Place(scene, "Star", parent, anchor, position, {size, size});
  UiBuild::Shape(disc, skin.Disc(), kStarDisc);
  UiBuild::Shape(UiBuild::Place(scene, "Shape", disc.transform(), {0.5f, 0.5f}, {0, 0},
                                glm::vec2(size * 0.74f)),
                 _star, glm::vec4(1.0f));
  UiBuild::Shape(
      UiBuild::Place(scene, "Ring", disc.transform(), {0.5f, 0.5f}, {0, 0}, {size, size}),
      skin.RingShape(), {1.0f, 1.0f, 1.0f, 0.55f});
  NoHits(disc);
  return disc;
}

RectTransform& MenuIcons::Padlock(Scene& scene, Transform& parent, glm::vec2 anchor,
                                  glm::vec2 position, float size) const {
  RectTransform& root = UiBuild::Place(scene, "Padlock", parent, anchor, position, {size, size});
  // A dark copy a little below reads as the lock's edge on any background.
  UiBuild::Shape(UiBuild::Place(scene, "Edge", root.transform(), {0.5f, 0.5f}, {0, -size * 0.05f},
                                {size, size}),
                 _padlock, {0.45f, 0.26f, 0.02f, 0.9f});
  UiBuild::Shape(
      UiBuild::Place(scene, "Body", root.transform(), {0.5f, 0.5f}, {0, 0}, {size, size}), _padlock,
      kGold);
  NoHits(root);
  return root;
}

}  // namespace qr

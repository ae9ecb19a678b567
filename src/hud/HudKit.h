#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "hud/HudPalette.h"

namespace qr {

class Animator;
class AnimatorFlagPanel;
class Button;
class CanvasGroup;
class GameUI;
class Image;
class RVButton;
class RectTransform;
class Scene;
class Slider;
class Text;
class Transform;
class UiSkin;

// The building blocks of the match display's layout: rectangles, rounded shapes, labels with a
// drop shadow, cards, chunky buttons with a darker base for depth, rewarded-video buttons with
// their "AD" badge, coin and star counters, bars, halos and panels (canvas groups) hidden at
// start. Objects go under `root` unless a parent is given; button handlers call the display.
class HudKit {
 public:
  using Handler = void (GameUI::*)();
  enum class Icon { Coin, Star };

  // Canvas units: the reference screen is 720 x 1280, y up from the centre.
  static constexpr glm::vec2 kCardSize{620.0f, 640.0f};

  HudKit(Scene& scene, Transform& root, GameUI& ui);
  [[nodiscard]] const UiSkin& Skin() const;
  [[nodiscard]] const Sprite& StarShape() const;
  // A rectangle placed at `anchor` (its pivot there), `position` and `size`.
  RectTransform& Rect(const std::string& name, Transform* parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size);
  // A rectangle stretched over its parent.
  RectTransform& Fill(const std::string& name, Transform* parent);
  // An image of `sprite` (sliced when it has borders) tinted `color`; `hits` takes the pointer.
  Image& Shape(RectTransform& rect, const Sprite& sprite, glm::vec4 color, bool hits = false);
  Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
              TextAnchor alignment = TextAnchor::MiddleCenter);
  Text& TextAt(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
               const std::string& value, float fontSize, glm::vec4 color);
  // A panel: a canvas group hidden at start (transparent, not pressable, not hit).
  CanvasGroup& Panel(RectTransform& rect, bool visible = false);
  // A card with a soft shadow under it and a lighter band across its top for the title.
  Transform& Card(const std::string& name, Transform& parent, glm::vec4 color, glm::vec2 size,
                  float y);
  // A full-screen panel with a card in its middle; returns the card's transform. `dim` darkens
  // the scene behind a card that opens on its own (without the won-round dim under it).
  Transform& CardPanel(const std::string& name, Ref<CanvasGroup>& field, glm::vec4 cardColor,
                       glm::vec2 size = kCardSize, float y = 40.0f, float dim = 0.0f);
  Text& Title(Transform& card, const std::string& value, glm::vec4 color = HudPalette::kGold);
  // The button's object holds its darker base, its face (with a shine and the label) and an
  // invisible hit area, so hiding the object hides the whole button.
  Button& BigButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                    glm::vec4 color, const std::string& label, Handler handler,
                    float fontSize = 40.0f);
  void Bind(Button& button, Handler handler);
  // A rewarded-video button: a big button with a small "AD" badge hidden while unavailable.
  RVButton& VideoButton(Transform& parent, const std::string& name, glm::vec2 position,
                        glm::vec2 size, glm::vec4 color, const std::string& label,
                        Enums::RVButtonsTypes type, Handler handler, float fontSize = 40.0f);
  // A coin (gold disc with a darker rim and "$") or a star (purple disc with a white star).
  RectTransform& IconAt(Transform& parent, Icon icon, glm::vec2 anchor, glm::vec2 position,
                        float size);
  // A coin or star pill: its icon and a number.
  Text& Counter(RectTransform& pill, Icon icon, glm::vec4 back = HudPalette::kNavy);
  Slider& Bar(RectTransform& track, glm::vec4 fillColor);
  // A soft golden halo behind a prize, shown by an animator flag or trigger.
  void Halo(Transform& parent, glm::vec2 position, float size, Animator& animator,
            std::string parameter, bool isTrigger);
  // Shows `panel` while the interface animator's flag is set (or for a moment from its
  // trigger, held `holdSeconds`).
  AnimatorFlagPanel& FollowFlag(CanvasGroup& panel, Animator& animator, std::string parameter,
                                bool isTrigger, float holdSeconds = 0.0f);

 private:
  Scene& _scene;
  Transform& _root;
  const UiSkin& _skin;
  GameUI& _ui;
  // A five-pointed star and a round glow, drawn once per display.
  Sprite _star;
  Sprite _glow;
};

}  // namespace qr

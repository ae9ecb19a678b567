#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"

namespace qr {

class Button;
class GameObject;
class PictureLibrary;
class Scene;
class Text;
class Transform;

// The menus' palette and the small builders their scene builders share: placed elements,
// rounded cards with soft shadows, labels with a drop shadow, and bouncy buttons.
namespace MenuArt {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.26f, 0.18f, 0.50f, 1.0f};         // deep purple text
inline constexpr glm::vec4 kShadowInk{0.12f, 0.06f, 0.30f, 0.45f};  // under labels
inline constexpr glm::vec4 kOrange{1.0f, 0.56f, 0.12f, 1.0f};
inline constexpr glm::vec4 kYellow{1.0f, 0.80f, 0.16f, 1.0f};
inline constexpr glm::vec4 kPink{1.0f, 0.38f, 0.58f, 1.0f};
inline constexpr glm::vec4 kTeal{0.16f, 0.76f, 0.78f, 1.0f};
inline constexpr glm::vec4 kGreen{0.30f, 0.80f, 0.36f, 1.0f};
inline constexpr glm::vec4 kPurple{0.52f, 0.34f, 0.92f, 1.0f};
inline constexpr glm::vec4 kSky{0.30f, 0.62f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGrey{0.62f, 0.62f, 0.70f, 1.0f};
// Opaque: a see-through card lets the buttons under a popup show through its face.
inline constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kHintInk{0.45f, 0.40f, 0.62f, 1.0f};  // small captions

// An element of `size` placed at `anchor` of its parent, `position` away (canvas units, y up).
GameObject& Element(Scene& scene, const std::string& name, Transform& parent,
                    const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);
// An element filling its parent.
GameObject& Stretched(Scene& scene, const std::string& name, Transform& parent);
Image& AddImage(GameObject& object, const Sprite& sprite, const glm::vec4& color,
                Image::Type type = Image::Type::Sliced);
Text& AddText(GameObject& object, const std::string& text, float size, const glm::vec4& color,
              TextAnchor alignment = TextAnchor::MiddleCenter);
// A child label filling `parent`.
Text& Label(Scene& scene, Transform& parent, const std::string& text, float size,
            const glm::vec4& color, bool shadow = true);
// A rounded card with a soft shadow under it; returns the card (its Image is the card face).
GameObject& Card(Scene& scene, const std::string& name, Transform& parent, const glm::vec2& anchor,
                 const glm::vec2& position, const glm::vec2& size, const glm::vec4& color);
// A rounded, bouncy button: a shadowed face of `color` with an optional label.
Button& PillButton(Scene& scene, const std::string& name, Transform& parent,
                   const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
                   const glm::vec4& color, const std::string& label, float fontSize);
// A round button with a glyph.
Button& RoundButton(Scene& scene, const std::string& name, Transform& parent,
                    const glm::vec2& anchor, const glm::vec2& position, float diameter,
                    const glm::vec4& color, const std::string& glyph, float fontSize);
// A small red "new" marker on the top right corner of `parent`, overhanging it so it stays clear
// of the label.
GameObject& NotificationMarker(Scene& scene, Transform& parent);

// A picture of the content set (its pixels read now), or a plain white square when missing.
Sprite Picture(PictureLibrary* pictures, const std::string& name);

}  // namespace MenuArt

}  // namespace qr

#pragma once

#include <memory>
#include <string>

namespace qr {

class Texture;

// The eye styles of the character models' faces.
enum class EyeStyle { Round, Oval, Lashes, Sleepy, Big, Dots, Cyclops, Visor, Stars };

// Draws a character's face picture: eyes of the given style and a smiling or frowning mouth on a
// transparent background, 64 x 64 RGBA. Only the eyes and mouth are drawn; the head's own colour
// shows around them.
class CharacterFacePainter {
 public:
  static constexpr int kSize = 64;

  [[nodiscard]] static std::shared_ptr<Texture> Paint(std::string name, EyeStyle eyes, bool happy);
};

}  // namespace qr

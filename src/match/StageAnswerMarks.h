#pragma once

#include <array>
#include <memory>
#include <string>

namespace qr {

class Font;
class Texture;

// The marks that tell the answer slots apart without their colours: slot 0 is A on a triangle,
// 1 B on a circle, 2 C on a square, 3 D on a diamond; and the tick and the cross that go with the
// correct and the wrong look. The same badge picture stands on a slot's button, ball and door, so
// all three read alike. Pictures are drawn in code (anti-aliased distance fields, the letter a
// glyph of the interface font), RGBA with a transparent surround.
class StageAnswerMarks {
 public:
  enum class Shape { Triangle, Circle, Square, Diamond };

  static constexpr int kSlots = 4;
  static constexpr std::array<char, kSlots> kLetters = {'A', 'B', 'C', 'D'};
  static constexpr std::array<Shape, kSlots> kShapes = {Shape::Triangle, Shape::Circle,
                                                        Shape::Square, Shape::Diamond};
  // The badge's shape colour (the interface's ink) under a white rim and a white letter: dark
  // and light together read on every answer colour, in colour and in grey.
  static constexpr std::array<unsigned char, 3> kInk = {38, 44, 96};

  // '?' and a circle outside 0..3 (a layout never has more slots than letters).
  [[nodiscard]] static char Letter(int slot);
  [[nodiscard]] static Shape ShapeOf(int slot);
  [[nodiscard]] static const char* ShapeName(Shape shape);
  // "T_AnswerMark_A_Triangle": whoever checks a look can tell the slot by its texture.
  [[nodiscard]] static std::string BadgeName(int slot);

  // `sizePixels` square. Without a font the shape is drawn alone.
  [[nodiscard]] static std::shared_ptr<Texture> Badge(int slot, Font* font, int sizePixels = 128);
  // A white disc with an ink rim and an ink tick or cross.
  [[nodiscard]] static std::shared_ptr<Texture> Tick(int sizePixels = 128);
  [[nodiscard]] static std::shared_ptr<Texture> Cross(int sizePixels = 128);
  static constexpr const char* kTickName = "T_AnswerTick";
  static constexpr const char* kCrossName = "T_AnswerCross";
};

}  // namespace qr

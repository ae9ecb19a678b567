#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qr {

struct Levels;

// The words read aloud for a round: the question, the hint when there is one, then each answer
// after its slot letter, in slot order: "What is in the picture? A, Dog. B, Tiger."
// Rich-text tags are dropped and every part ends in a stop, so the voice pauses between them.
class SpokenText {
 public:
  // The question shown when a picture round has none of its own.
  static constexpr std::string_view kPictureQuestion = "What is in the picture?";

  // 'A' for slot 0, 'B' for slot 1, ...
  [[nodiscard]] static char SlotLetter(size_t slot);
  // `question` empty: kPictureQuestion. `hint` may be empty.
  [[nodiscard]] static std::string Build(std::string_view question, std::string_view hint,
                                         std::span<const std::string> answers);
  // A round as played: its question, its hint for a trivia round, its answers in display order.
  [[nodiscard]] static std::string ForRound(const Levels& round);
};

}  // namespace qr

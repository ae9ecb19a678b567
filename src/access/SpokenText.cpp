/*
 * Composes the text to be spoken: Plain cleans each piece, AppendSentence joins the pieces with
 * stops, and Build fixes their order. ForRound picks the pieces out of a round.
 */
#include "access/SpokenText.h"

#include <vector>

#include "data/Levels.h"

namespace qr {

namespace {

// The text without rich-text tags ("<b>", "</color>") and with runs of space made one.
std::string Plain(std::string_view text) {
  std::string plain;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) {
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (!space) {
        plain += c;
      } else if (!plain.empty() && plain.back() != ' ') {
        plain += ' ';
      }
    }
    // Tested after the append, so the closing bracket is dropped too. In "a <b> b" the second
    // space follows a kept one and is skipped, giving "a b".
    if (c == '>') inTag = false;
  }
  while (!plain.empty() && plain.back() == ' ')
    plain.pop_back();
  return plain;
}

// Appends `part` as a sentence of its own.
void AppendSentence(std::string& spoken, const std::string& part) {
  if (part.empty()) return;
  if (!spoken.empty()) spoken += ' ';
  spoken += part;
  const char last = part.back();
  if (last != '.' && last != '?' && last != '!') spoken += '.';
}

}  // namespace

char SpokenText::SlotLetter(size_t slot) {
  // Gives letters only for slots 0 to 25.
  return static_cast<char>('A' + slot);
}

std::string SpokenText::Build(std::string_view question, std::string_view hint,
                              std::span<const std::string> answers) {
  std::string spoken;
  const std::string asked = Plain(question);
  AppendSentence(spoken, asked.empty() ? std::string(kPictureQuestion) : asked);
  AppendSentence(spoken, Plain(hint));
  for (size_t slot = 0; slot < answers.size(); ++slot) {
    const std::string answer = Plain(answers[slot]);
    // A skipped answer keeps its slot, so the letters match the display: "Dog", "", "Cat" is read
    // as "A, Dog. C, Cat."
    if (answer.empty()) continue;
    AppendSentence(spoken, std::string(1, SlotLetter(slot)) + ", " + answer);
  }
  return spoken;
}

std::string SpokenText::ForRound(const Levels& round) {
  // Copied into a vector because Build needs contiguous strings.
  const std::vector<std::string> answers(round.answers.begin(), round.answers.end());
  const bool trivia = round.questionType == Enums::QuestionTypes::Trivia;
  // Other question types pass an empty hint, which AppendSentence leaves out.
  return Build(round.question, trivia ? std::string_view(round.result) : std::string_view(),
               answers);
}

}  // namespace qr

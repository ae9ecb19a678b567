#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "access/SpokenText.h"
#include "data/Levels.h"

namespace qr {
namespace {

TEST(SpokenText, LettersComeFirstAndFollowTheSlotOrder) {
  struct Case {
    std::string question;
    std::string hint;
    std::vector<std::string> answers;
    std::string spoken;
  };
  const std::vector<Case> cases = {
      {"", "", {"Dog", "Tiger"}, "What is in the picture? A, Dog. B, Tiger."},
      {"", "", {"Dog", "Tiger", "Owl"}, "What is in the picture? A, Dog. B, Tiger. C, Owl."},
      {"What is in the picture?",
       "",
       {"Tiger", "Dog", "Owl", "Frog"},
       "What is in the picture? A, Tiger. B, Dog. C, Owl. D, Frog."},
      // A trivia round: its question, then its hint, each a sentence of its own.
      {"Which animal is the largest",
       "It lives in the sea",
       {"Blue whale", "Elephant"},
       "Which animal is the largest. It lives in the sea. A, Blue whale. B, Elephant."},
      // Rich-text tags are not read out; spacing is tidied; a stop is not doubled.
      {"<b>Which  planet</b>\nis red?",
       "",
       {"<color=#ff0000>Mars</color>", "Venus."},
       "Which planet is red? A, Mars. B, Venus."},
      // An empty answer keeps the letters of the slots after it.
      {"", "", {"Dog", "", "Owl"}, "What is in the picture? A, Dog. C, Owl."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenText::Build(c.question, c.hint, c.answers), c.spoken);
  }
}

TEST(SpokenText, ARoundReadsItsHintOnlyWhenItIsATriviaRound) {
  Levels picture;
  picture.questionType = Enums::QuestionTypes::ZoomOut;
  picture.result = "not a hint";
  picture.answers = SharedList<std::string>(std::vector<std::string>{"Cat", "Hen"});
  EXPECT_EQ(SpokenText::ForRound(picture), "What is in the picture? A, Cat. B, Hen.");

  Levels trivia = picture;
  trivia.questionType = Enums::QuestionTypes::Trivia;
  trivia.question = "Who lays eggs?";
  trivia.result = "It clucks";
  EXPECT_EQ(SpokenText::ForRound(trivia), "Who lays eggs? It clucks. A, Cat. B, Hen.");
}

}  // namespace
}  // namespace qr

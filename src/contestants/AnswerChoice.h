#pragma once

#include <vector>

namespace qr {

class Random;

// The round rules under which the competitors choose (the match controller's rule flags and the
// league position), and what one round offers.
struct AnswerChoiceRules {
  // Competitors wait for the player and then pick anything but the player's answer.
  bool isAIGoesToOppositeAnswer = false;
  // In the last round of a stage every competitor picks a wrong answer.
  bool isAILoseAtLastRound = false;
  // The league is at its last stage: the last-round rule applies as if the flag were on.
  bool isCurrentlyLastStage = false;
  // Round number counted from 1, and the stage's round count.
  int currentPhase = 1;
  int roundsAmount = 1;
};

struct AnswerChoiceRound {
  int correctAnswer = 0;
  std::vector<int> wrongAnswers;
  // Answer balls on the stage; a free choice is uniform over 0..ballCount-1.
  int ballCount = 0;
  // The player's chosen answer, -1 while none.
  int playerAnswer = -1;
};

// One competitor's answer under the round rules.
class AnswerChoice {
 public:
  // `keepToTheEnd`: this competitor always picks the correct answer unless the last-round rule
  // or the opposite-answer rule applies. Returns -1 only when the round offers nothing at all.
  [[nodiscard]] static int Choose(const AnswerChoiceRules& rules, const AnswerChoiceRound& round,
                                  bool keepToTheEnd, Random& random);
};

}  // namespace qr

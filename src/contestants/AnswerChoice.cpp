#include "contestants/AnswerChoice.h"

#include "engine/core/Random.h"

namespace qr {

namespace {

int UniformEntry(const std::vector<int>& list, Random& random) {
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// A stage with a single answer has nothing else to offer; the competitor takes that one.
int OnlyAnswer(const AnswerChoiceRound& round) {
  return round.ballCount > 0 ? round.correctAnswer : -1;
}

int FreeChoice(const AnswerChoiceRound& round, bool keepToTheEnd, Random& random) {
  if (keepToTheEnd) return round.correctAnswer;
  if (round.ballCount <= 0) return -1;
  return random.Range(0, round.ballCount);
}

}  // namespace

int AnswerChoice::Choose(const AnswerChoiceRules& rules, const AnswerChoiceRound& round,
                         bool keepToTheEnd, Random& random) {
  if (rules.isAIGoesToOppositeAnswer) {
    std::vector<int> candidates;
    if (round.correctAnswer != round.playerAnswer) candidates.push_back(round.correctAnswer);
    for (const int wrong : round.wrongAnswers) {
      if (wrong != round.playerAnswer) candidates.push_back(wrong);
    }
    if (candidates.empty()) return OnlyAnswer(round);
    return UniformEntry(candidates, random);
  }
  const bool lastRoundRuleInForce = rules.isAILoseAtLastRound || rules.isCurrentlyLastStage;
  if (!lastRoundRuleInForce || rules.currentPhase < rules.roundsAmount) {
    return FreeChoice(round, keepToTheEnd, random);
  }
  // The last round under the last-round rule: everyone is wrong, the keep-to-the-end one too.
  if (round.wrongAnswers.empty()) return OnlyAnswer(round);
  return UniformEntry(round.wrongAnswers, random);
}

}  // namespace qr

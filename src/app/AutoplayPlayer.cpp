#include "app/AutoplayPlayer.h"

#include <vector>

#include "contestants/Player.h"
#include "engine/core/Time.h"
#include "match/LogicManager.h"

namespace qr {

void AutoplayPlayer::Update() {
  LogicManager* logic = LogicManager::Instance();
  if (!logic || !logic->player) return;
  const Player& player = *logic->player;
  const bool canAnswer = logic->IsPlayerCanChooseState() && !logic->isGameStarted &&
                         logic->isLoadingPlayersFinished && !player.IsFell() &&
                         player.ChosenAnswer() < 0;
  if (!canAnswer) {
    _answerAt = -1.0f;
    return;
  }
  const float now = GetTime().GameTime();
  if (_answerAt < 0.0f) {
    std::uniform_real_distribution<float> thinking(kMinThinking, kMaxThinking);
    _answerAt = now + thinking(_random);
    return;
  }
  if (now < _answerAt) return;
  _answerAt = -1.0f;

  const int roundIndex = logic->CurrentRoundID() - 1;
  const int correct = logic->GetCorrectAnswerByPhaseIndex(roundIndex);
  const std::vector<int> wrong = logic->GetWrongAnswersByPhaseIndex(roundIndex);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  // Accuracy 1 is always right and 0 always wrong (when there is a wrong door).
  const bool right = wrong.empty() || chance(_random) < _accuracy;
  int door = correct;
  if (!right) {
    std::uniform_int_distribution<size_t> pick(0, wrong.size() - 1);
    door = wrong[pick(_random)];
  }
  logic->CheckStartOfPhaseFromPlayerByButton(door);
}

}  // namespace qr

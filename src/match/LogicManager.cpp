#include "match/LogicManager.h"

#include "contestants/AIManager.h"
#include "contestants/Player.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Wait.h"

namespace qr {

void LogicManager::Awake() {
  // One per game scene; a new scene brings its own.
  if (!ClaimInstance(*this, false)) return;
  if (!aiManager) aiManager = gameObject().GetComponent<AIManager>();
}

void LogicManager::CheckStartOfPhaseFromAI() {}

void LogicManager::CheckStartOfPhaseFromPlayerByBall(int chosenAnswerIndex,
                                                     const glm::vec3& hitLocation) {
  if (!player || player->ChosenAnswer() >= 0) return;
  player->SetChosenAnswer(chosenAnswerIndex);
  isPlayerAnswerDurationTimeCount = false;
  if (currentModeType != Enums::ModesTypes::BonusMode) player->SetNewTarget(hitLocation, false, 0);
}

int LogicManager::GetCorrectAnswerByPhaseIndex(int phaseIndex) const {
  if (phaseIndex < 0 || phaseIndex >= static_cast<int>(correctAnswers.size())) return -1;
  return correctAnswers[static_cast<size_t>(phaseIndex)];
}

std::vector<int> LogicManager::GetWrongAnswersByPhaseIndex(int phaseIndex) const {
  if (phaseIndex < 0 || phaseIndex >= static_cast<int>(wrongAnswers.size())) return {};
  return wrongAnswers[static_cast<size_t>(phaseIndex)];
}

bool LogicManager::GetIsAIsShouldWaitForPlayerAnswerOnLastRound() const {
  if (!aiManager || aiManager->GetAIsLeftInGameCount() <= 0) return false;
  return isAIGoesToOppositeAnswer || (isAILoseAtLastRound && CurrentRoundID() >= roundsAmount);
}

bool LogicManager::GetIsSpecialRevealOrSideReveal(int roundIndex) const {
  if (roundIndex < 0 || roundIndex >= static_cast<int>(levels.size())) return false;
  return levels[static_cast<size_t>(roundIndex)].revealType != Enums::RevealTypes::None &&
         (isSpecialReveal || isSidesReveal);
}

Sequence LogicManager::PlayerAnswerDurationTimeCountSequence() {
  playerAnswerDurationTime = 0;
  isPlayerAnswerDurationTimeCount = true;
  while (true) {
    co_await Wait(1.0f);
    if (!isPlayerAnswerDurationTimeCount) break;
    ++playerAnswerDurationTime;
  }
}

namespace {

GameObject* FirstFree(const std::vector<Ref<GameObject>>& pool) {
  for (const Ref<GameObject>& effect : pool) {
    if (effect && !effect->ActiveSelf()) return effect.Get();
  }
  return nullptr;
}

}  // namespace

GameObject* LogicManager::GetFromSplashParticlesPool() const {
  return FirstFree(splashParticlesPool);
}

GameObject* LogicManager::GetFromPoofParticlesPool() const {
  return FirstFree(poofParticlesPool);
}

}  // namespace qr

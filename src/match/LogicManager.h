#pragma once

// Grows with the match: only the members the contestants use are here so far.

#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "data/Levels.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace qr {

class AIManager;
class Changer;
class GameObject;
class GameStageManager;
class Player;
class Stage;

// The controller of one match (one stage played in the game scene).
class LogicManager : public Component, public SingleInstance<LogicManager> {
 public:
  void Awake() override;

  // Answer input is blocked from the start of a round's answer phase until the next round.
  bool isGameStarted = false;
  // Set by the competitor manager once the stage's competitors exist.
  bool isLoadingPlayersFinished = false;
  Ref<Player> player;
  // Rule flags of the current mode.
  bool isAILoseAtLastRound = false;
  bool isOneAIKeepToTheEnd = false;
  bool isAIGoesToOppositeAnswer = false;
  // Editor flag: contestants play their walking styles and end-walk flourishes.
  bool isWithCrazyWalkAnimations = false;
  int roundsAmount = 0;
  Ref<AIManager> aiManager;
  Ref<Stage> currentStage;
  // Per round (index = round - 1): the correct answer and the wrong ones.
  std::vector<int> correctAnswers;
  std::vector<std::vector<int>> wrongAnswers;
  // The answer ball of the deciding answer of the round just resolved.
  Ref<GameObject> currentWinningPlatform;
  Ref<Changer> changer;
  Ref<GameStageManager> gameStageManager;
  Ref<GameObject> picturesScreen;
  std::vector<Ref<GameObject>> splashParticlesPool;
  std::vector<Ref<GameObject>> poofParticlesPool;
  Enums::ModesTypes currentModeType = Enums::ModesTypes::LeaguesMode;
  Enums::SceneThemeTypes currentThemeType = Enums::SceneThemeTypes::Beach;
  // The stage's questions, one per round (index = round - 1).
  std::vector<Levels> levels;
  // Remote flags of the reveal effects.
  bool isSpecialReveal = false;
  bool isSidesReveal = false;

  [[nodiscard]] int CurrentRoundID() const { return _currentRoundID; }
  void SetCurrentRoundID(int value) { _currentRoundID = value; }
  [[nodiscard]] int CurrentCoinsPool() const { return _currentCoinsPool; }
  void SetCurrentCoinsPool(int value) { _currentCoinsPool = value; }
  [[nodiscard]] int LastRoundCoinsCount() const { return _lastRoundCoinsCount; }
  void SetLastRoundCoinsCount(int value) { _lastRoundCoinsCount = value; }
  [[nodiscard]] bool IsPlayerCanChooseState() const { return _isPlayerCanChooseState; }
  void SetIsPlayerCanChooseState(bool value) { _isPlayerCanChooseState = value; }

  // A competitor was given an answer.
  void CheckStartOfPhaseFromAI();
  // The player chose answer `chosenAnswerIndex` and runs to `hitLocation`.
  void CheckStartOfPhaseFromPlayerByBall(int chosenAnswerIndex, const glm::vec3& hitLocation);

  [[nodiscard]] int GetCorrectAnswerByPhaseIndex(int phaseIndex) const;
  // Empty beyond the prepared rounds.
  [[nodiscard]] std::vector<int> GetWrongAnswersByPhaseIndex(int phaseIndex) const;
  [[nodiscard]] bool GetIsAIsShouldWaitForPlayerAnswerOnLastRound() const;
  // The round's question has a reveal effect and a reveal flag is on.
  [[nodiscard]] bool GetIsSpecialRevealOrSideReveal(int roundIndex) const;
  [[nodiscard]] bool GetIsSpecialRevealOrSideReveal() const {
    return GetIsSpecialRevealOrSideReveal(CurrentRoundID() - 1);
  }
  // Counts the player's answer time in whole seconds until the player answers.
  [[nodiscard]] Sequence PlayerAnswerDurationTimeCountSequence();

  // The first pooled effect that exists and is inactive; null when all are in use.
  [[nodiscard]] GameObject* GetFromSplashParticlesPool() const;
  [[nodiscard]] GameObject* GetFromPoofParticlesPool() const;

  bool isPlayerAnswerDurationTimeCount = false;
  int playerAnswerDurationTime = 0;

 private:
  int _currentRoundID = 1;
  int _currentCoinsPool = 0;
  int _lastRoundCoinsCount = 0;
  bool _isPlayerCanChooseState = false;
};

}  // namespace qr

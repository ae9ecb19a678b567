#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class AI;
class AISpot;
class LogicManager;
class Player;

// The crowd of computer competitors of one game scene (on the match controller's object):
// creates them at the stage's spots with a random look and name, makes them choose under the
// round rules and run after a thinking delay, drops the wrong ones paying coins into the
// round's pool, refills the crowd between rounds and gives the survivors their end pose.
//
// An active competitor is an aiList entry that is present and has not fallen; an entry whose
// pawn was removed from the scene reads empty.
class AIManager : public Component {
 public:
  // Templates of a boy and a girl competitor pawn (each builds an AI).
  std::string boyTemplate = "CompetitorBoy";
  std::string girlTemplate = "CompetitorGirl";
  std::vector<Ref<AISpot>> aiSpots;
  Ref<Player> player;
  // Competitor colours, RGBA 0..1.
  std::vector<glm::vec4> colorsList;
  // Character model templates by model index (also the player's and the store's).
  std::vector<std::string> modelsList;
  std::vector<Ref<AI>> aiList;
  std::vector<std::string> prefixNames;
  std::vector<std::string> boyNames;
  std::vector<std::string> girlNames;
  std::vector<std::string> unisexNames;
  std::vector<std::string> postfixNames;
  // Most competitors active at once.
  int amountOfEnemies = 14;
  bool lookAtScreenWhileOnAnswer = true;
  // Cuts the extra delay of a running choice sequence short; that sequence clears it.
  bool isRemoveAdditionalDelayWhenAISearchForTarget = false;
  Ref<LogicManager> logicManager;

  QR_SCENE_REFERENCES(aiSpots, player, logicManager)

  void Awake() override;

  void UpdateAISpotsList(const std::vector<Ref<AISpot>>& spots);
  // Timed sequence: creates the first crowd one by one, then opens round 1.
  [[nodiscard]] Sequence CreateAIs();
  // Timed sequence: fills the free spots up to the mode's count, then starts the next round.
  [[nodiscard]] Sequence RecreateMissingAIsByCompetitorsLeft();
  // Timed sequence: every active competitor at its start spot chooses, then runs to its ball.
  // `currentPhase` is the round number from 1; `additionalDelay` seconds are added before the
  // run unless cut short.
  [[nodiscard]] Sequence MakeAIChooseAnswerAndGoToTarget(int currentPhase, int correctAnswer,
                                                         std::vector<int> wrongAnswersIndexes,
                                                         float additionalDelay,
                                                         bool isFromPlayerAnswerButton);
  void LoopListForAIsContinueToNextRound(int currentPhase);
  // One counter per answer ball: how many active competitors chose it.
  [[nodiscard]] std::vector<int> GetAIsChosenAnswers() const;
  [[nodiscard]] bool GetIsAllAIsHasAnAnswerChosen() const;
  // Drops the wrong competitors and pays their coins; true when none chose correctly.
  bool LoopListForAIsAboutToFall(int roundIndex);
  void ActiveAIsToStartLocation();
  void ActiveAIsToResetTargetLocation();
  void LoopListForAIsWinGame();
  void LoopListForAIsCheeringGame();
  [[nodiscard]] int GetAIsLeftInGameCount() const;
  [[nodiscard]] int GetAIsRemovedFromGameCount() const;
  // The colour at `index`, or the first colour beyond the list (white without colours).
  [[nodiscard]] glm::vec4 GetColorByColorIndex(int index) const;

  [[nodiscard]] std::string NameGenerator(bool isBoy);
  [[nodiscard]] std::string RandomCharacterModel();
  [[nodiscard]] glm::vec4 RandomCharacterColor();
  // The ball position plus a random point within 3 units, snapped to the mesh within 3 units.
  [[nodiscard]] glm::vec3 GetRandomLocationAroundTarget(const glm::vec3& ballPosition);

  // The entries that are present and standing, in list order.
  [[nodiscard]] std::vector<AI*> ActiveAIs() const;

 private:
  // Creates one competitor at `spot`; null when its template is missing.
  AI* CreateCompetitor(AISpot& spot, bool keepToTheEnd);
  void ShowWaitingForPlayers(bool visible) const;
};

}  // namespace qr

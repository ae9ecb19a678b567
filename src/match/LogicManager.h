#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "data/Levels.h"
#include "data/RewardStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "services/AnalyticsParameters.h"

namespace qr {

class AchievementManager;
class AIManager;
class Ball;
class CameraManager;
class Changer;
class DummyCharacter;
class GameAnimations;
class GameObject;
class GameStageManager;
class MatchDisplay;
class MatchSounds;
class Player;
class Stage;
class StageWinningManager;
class TutoriaManager;

// The controller of one match (one stage played in the game scene): the stage's questions, the
// correct and wrong doors of every round, the round number, the stage's coin pool and the rule
// flags of the mode; it runs the round cycle as timed sequences: wait for the answers, reveal
// the picture and the answer with fixed pauses, open the wrong doors, let the losers fall, then
// go on to the next round or end the stage.
//
// Round states: preparing (question shown, isGameStarted until TryContinueToNextRound's wait
// ends), choosing (IsPlayerCanChooseState), answer phase (isGameStarted, one sequence in the
// answer-phase handle), resolved (the continuation and the round change, one sequence in the
// round-change handle).
class LogicManager : public Component, public SingleInstance<LogicManager> {
 public:
  // Seconds of the reveal wait on a stage without any competitor.
  static constexpr float kRevealTimeWithoutCompetitors = 1.5f;
  // Seconds the zoomed-out picture shows before the answer is revealed, and the answer before the
  // doors open.
  static constexpr float kZoomOutPause = 1.0f;
  static constexpr float kAnswerRevealPause = 1.0f;
  // Seconds from the resolution of a round to the round change (tutorial, other modes), and from
  // the round change to the doors closing.
  static constexpr float kTutorialContinueDelay = 1.0f;
  static constexpr float kContinueDelay = 2.0f;
  static constexpr float kRoundChangeDelay = 2.0f;
  static constexpr float kWinAfterContinueOnFailedDelay = 0.5f;
  // Bonus mode: the answer panel, and the pause before the next choice opens.
  static constexpr float kBonusAnswerPanelPause = 1.0f;
  static constexpr float kBonusContinueDelay = 2.5f;
  static constexpr float kBonusReopenDelay = 0.5f;
  // Stage endings: the winner's lift (before it, and from it to the round change), the pause
  // before the survival reward, the survival advance (to the doors closing, to the panel), the
  // lose sequence (to the lose screens, then to the doors closing).
  static constexpr float kWinLiftDelay = 1.0f;
  static constexpr float kWinLiftDuration = 3.0f;
  static constexpr float kWinNameClearDelay = 1.0f;
  static constexpr float kSurvivalRewardDelay = 0.5f;
  static constexpr float kSurvivalDoorsCloseDelay = 1.0f;
  static constexpr float kSurvivalPanelDelay = 2.0f;
  static constexpr float kLoseScreensDelay = 1.5f;
  static constexpr float kLoseDoorsCloseDelay = 2.5f;
  // A loss in a later round than this (or in the last round) can be revived.
  static constexpr int kLastPrematureRound = 3;
  // Seconds before answers are taken again after a revive or a skipped round.
  static constexpr float kSecondChanceDelay = 2.0f;
  // Rewarded-video placements of the power-ups, and the interstitial before the lose screens.
  static constexpr const char* kUseCluePlacement = "useClue";
  static constexpr const char* kRemoveAnswerPlacement = "removeAnswer";
  static constexpr const char* kMoreTimePlacement = "moreTime";
  static constexpr const char* kLevelFailPlacement = "levelFail";
  // Drag of the player's physics body, per second.
  static constexpr float kPlayerDrag = 0.002f;

  void Awake() override;

  // Answer input is blocked from the start of a round's answer phase until the next round.
  bool isGameStarted = false;
  // Set by the competitor manager once the stage's competitors exist.
  bool isLoadingPlayersFinished = false;
  Ref<Player> player;
  Ref<DummyCharacter> leagueModelDummy;
  Ref<DummyCharacter> losePrematureDummy;
  // Rule flags of the current mode.
  bool isAILoseAtLastRound = false;
  bool isOneAIKeepToTheEnd = false;
  bool isAIGoesToOppositeAnswer = false;
  bool isContinueOnFailed = false;
  // Editor flag: contestants play their walking styles and end-walk flourishes.
  bool isWithCrazyWalkAnimations = false;
  // Editor flag: the switch to the zoomed-out picture is animated.
  bool isPictureChangedByLerp = false;
  // Seconds between the answer and the reveal.
  float revealPictureTime = 3.0f;
  int roundsAmount = 0;
  int answersAmount = 2;
  std::vector<RewardStruct> giftRewardsStructs;
  RewardStruct modelRewardStruct;
  Ref<AIManager> aiManager;
  // Found on the same object at creation when unset.
  Ref<StageWinningManager> stageWinningManager;
  Ref<TutoriaManager> tutorialManager;
  Ref<AchievementManager> achievementManager;
  // The ride on the winner's platform; the stage builder's when unset.
  Ref<CameraManager> cameraManager;
  Ref<Stage> currentStage;
  // Per round (index = round - 1): the correct answer and the wrong ones.
  std::vector<int> correctAnswers;
  std::vector<std::vector<int>> wrongAnswers;
  // The answer ball of the deciding answer of the round just resolved.
  Ref<GameObject> currentWinningPlatform;
  Ref<Changer> changer;
  // The stage animation controller (doors, timer, hint).
  Ref<GameAnimations> gameAnimations;
  Ref<GameStageManager> gameStageManager;
  Ref<GameObject> picturesScreen;
  std::vector<Ref<GameObject>> splashParticlesPool;
  std::vector<Ref<GameObject>> poofParticlesPool;

  // The sad figure of the lose panel and the model figure at the end of a league belong to the
  // leagues mode only.
  void DeclareSceneReferences(SceneReferences& references) const override {
    references.RequireAll(
        "player, aiManager, achievementManager, currentStage, changer, gameAnimations, "
        "gameStageManager, picturesScreen",
        player, aiManager, achievementManager, currentStage, changer, gameAnimations,
        gameStageManager, picturesScreen);
    if (currentModeType == Enums::ModesTypes::LeaguesMode) {
      references.RequireAll("leagueModelDummy, losePrematureDummy", leagueModelDummy,
                            losePrematureDummy);
    }
  }
  Enums::ModesTypes currentModeType = Enums::ModesTypes::LeaguesMode;
  Enums::SceneThemeTypes currentThemeType = Enums::SceneThemeTypes::Beach;
  // The stage's questions, one per round (index = round - 1).
  std::vector<Levels> levels;
  // Parameters of the custom analytics events of the power-ups, cleared before each.
  AnalyticsParameters additionalEventParam;
  // Remote flags of the reveal effects.
  bool isSpecialReveal = false;
  bool isSidesReveal = false;
  bool isMoreTimeRVOnSpecialAndSidesReveal = false;
  // Bonus mode: per round, answered right.
  std::vector<bool> bonusRoundsCompleted;

  // ---- Properties.
  [[nodiscard]] int CurrentRoundID() const { return _currentRoundID; }
  // Also counts the round for the league's pictures, animates the progress bar, advances the
  // bonus question index and reports the mission (or special level) start.
  void SetCurrentRoundID(int value);
  [[nodiscard]] int CurrentCoinsPool() const { return _currentCoinsPool; }
  // Also shows the pool on the HUD.
  void SetCurrentCoinsPool(int value);
  [[nodiscard]] int LastRoundCoinsCount() const { return _lastRoundCoinsCount; }
  void SetLastRoundCoinsCount(int value) { _lastRoundCoinsCount = value; }
  [[nodiscard]] bool IsPlayerCanChooseState() const { return _isPlayerCanChooseState; }
  // True starts the round's special reveal and offers the power-ups allowed; false withdraws
  // the offers.
  void SetIsPlayerCanChooseState(bool value);

  // ---- Stage assembly.
  // Reads the stage's questions from the database, shuffles the answers onto the doors, sets
  // the mode's rule flags, dresses the player and opens round 1.
  void AfterStageCreated();

  // ---- The round cycle.
  // The on-screen answer button `chosenAnswerIndex` was pressed.
  void CheckStartOfPhaseFromPlayerByButton(int chosenAnswerIndex);
  // The player chose answer `chosenAnswerIndex` and runs to `hitLocation`.
  void CheckStartOfPhaseFromPlayerByBall(int chosenAnswerIndex, const glm::vec3& hitLocation);
  // A competitor was given an answer.
  void CheckStartOfPhaseFromAI();
  void StartPhase();
  [[nodiscard]] Sequence StartStageGamePhase();
  [[nodiscard]] Sequence StartUIGamePhase();
  [[nodiscard]] Sequence OnContinueFromStageGamePhase(int correctAnswerByIndex, int playerAnswer,
                                                      bool isPlayerCorrect);
  [[nodiscard]] Sequence OnContinueFromUIGamePhase(int correctAnswerByIndex, int playerAnswer);
  void Restart(int correctAnswerIndex, int playerAnswer);
  [[nodiscard]] Sequence ChangeToNextPhaseAfterWinRound(int correctAnswerIndex, int playerAnswer);
  // Prepares the next round; `delayBeforeGameCanStart` seconds until answers are taken.
  [[nodiscard]] Sequence TryContinueToNextRound(float delayBeforeGameCanStart);
  void TryRecreatingMissingAIs();
  void RestartContestantsTarget();
  // Shows question `index` (0-based).
  void OnChangeRequestByIndex(int index);
  void OnChangeRequestToLastIndex();
  // Stops the running answer phase.
  void StopGame();
  void RemoveAdditionalDelayWhenAISearchForTarget();

  // ---- Stage endings (LogicManagerOutcome.cpp).
  // The stage is won; `doorWonIndex` is the player's answer of the last round. Credits the
  // stage's coins and moves the mode on, then lifts the winner (or, in a survival run that goes
  // on, cheers). Runs once per stage.
  void OnWin(int doorWonIndex);
  // The player fell; `rightAnswerIndex` is the round's correct door.
  [[nodiscard]] Sequence OnLose(int rightAnswerIndex);
  [[nodiscard]] Sequence PlayerWinPlatformLiftDelay(int doorWonIndex);
  [[nodiscard]] Sequence PlayerSurvivalAdvancedDelay(int doorWonIndex);
  // The stage's gift list from the profile, shown and handed to the roulette.
  void CreateGiftReward(bool withDoubleCoins);
  // Picks the model reward of the end of a league and dresses the display model with it; false
  // when the reward is no model.
  [[nodiscard]] bool SetModelRewardAtEndOfLeague();
  // The tutorial's third round brings one opponent.
  void TutorialModeAddOpponentsByCurrentRoundID(int round);

  // ---- Power-ups and second chances (LogicManagerPowerUps.cpp). The offer buttons call the
  // first three; each asks for a rewarded video and applies its effect only when it was
  // watched. The HUD calls the last two after a watched revive or skip-round video.
  void OnClue();
  void OnRemoveAnswer();
  void OnMoreTime();
  // Shows one wrong door, drawn uniformly among the round's wrong doors, as wrong.
  void RemoveOneWrongAnswer();
  // The lost round is played again.
  void OnRevive();
  // The lost round counts as passed (the last round is played again instead).
  void OnSkipRound();

  // ---- Queries.
  // The answers the player can choose from this round: the bonus question's options, or the
  // stage's doors.
  [[nodiscard]] int CurrentAnswerCount() const;
  [[nodiscard]] int GetCorrectAnswerByPhaseIndex(int phaseIndex) const;
  // Empty beyond the prepared rounds.
  [[nodiscard]] std::vector<int> GetWrongAnswersByPhaseIndex(int phaseIndex) const;
  [[nodiscard]] bool GetIsAIsShouldWaitForPlayerAnswerOnLastRound() const;
  // A relaxed race with competitors standing: they choose and run only once the player has
  // chosen, every round, so a slow reader still races them.
  [[nodiscard]] bool GetIsAIsWaitForPlayerInRelaxedRace() const;
  // The round's question has a reveal effect and a reveal flag is on.
  [[nodiscard]] bool GetIsSpecialRevealOrSideReveal(int roundIndex) const;
  [[nodiscard]] bool GetIsSpecialRevealOrSideReveal() const {
    return GetIsSpecialRevealOrSideReveal(CurrentRoundID() - 1);
  }
  [[nodiscard]] bool GetIsCanShowClueButton() const;
  [[nodiscard]] bool GetIsCanShowRemoveAnswerButton() const;
  [[nodiscard]] bool GetIsCanShowMoreTimeButton() const;
  [[nodiscard]] bool GetIsLastRoundInStage() const { return CurrentRoundID() >= roundsAmount; }
  // The last round is over and the player won it.
  [[nodiscard]] bool GetIsLastRoundInStageWon() const;
  // A loss now is offered revive and skip-round (else the premature lose panel shows).
  [[nodiscard]] bool GetCanRevive() const;
  // The progress-bar position of the stage's gift, 1 ... roundsAmount.
  [[nodiscard]] int GetCurrentGiftIndex() const;
  // Bonus mode: coins of a round answered right, 15 per round counted from 1.
  [[nodiscard]] static int GetBonusCoinsRewardByRound(int roundIndex) {
    return 15 * roundIndex + 15;
  }
  // Bonus mode: the coins a finished bonus level pays for bonusRoundsCompleted: 5 for none,
  // else the rounds' coins, plus 30 for exactly three and 60 for four or more.
  [[nodiscard]] int GetBonusCoinsAmountByCorrectAnswersCount() const;
  void UpdateLeagueCompetitors();
  void UpdateMissionStartedToFirebaseEventsManager(int missionID);
  // True (a retry) when the current round's mission is the last one started or was already
  // lost prematurely.
  [[nodiscard]] bool TryUpdatedMissionType() const;
  // Counts the player's answer time in whole seconds until the player answers.
  [[nodiscard]] Sequence PlayerAnswerDurationTimeCountSequence();
  // The position of `ball` among the stage's answer balls; -1 if absent.
  [[nodiscard]] int GetAnswerIDByBall(const Ball* ball) const;

  // The first pooled effect that exists and is inactive; null when all are in use.
  [[nodiscard]] GameObject* GetFromSplashParticlesPool() const;
  [[nodiscard]] GameObject* GetFromPoofParticlesPool() const;

  bool isPlayerAnswerDurationTimeCount = false;
  int playerAnswerDurationTime = 0;

 private:
  // The modes played on the stage with doors (all but the bonus mode's on-screen panels).
  [[nodiscard]] static bool IsStageMode(Enums::ModesTypes mode) {
    return mode != Enums::ModesTypes::BonusMode;
  }
  // Entry `index` of `list`; null beyond its end.
  template <class T>
  [[nodiscard]] static const T* At(const std::vector<T>& list, size_t index) {
    return index < list.size() ? &list[index] : nullptr;
  }
  [[nodiscard]] MatchDisplay* Display() const;
  [[nodiscard]] MatchSounds* Sounds() const;
  void PlayOneShot(Enums::SoundType sound) const;
  // The picture id of round `round` (from 1) for analytics; -1 beyond the prepared rounds.
  [[nodiscard]] int PictureIdOfRound(int round) const;
  [[nodiscard]] std::string MissionLeagueType() const;
  [[nodiscard]] GameObject* BallObject(int answer) const;
  void SetRuleFlagsOfMode();
  void SetTutorialAnimationState(int state) const;
  void UpdateAchievement(Enums::AchievementsProgressTypes progressType) const;
  [[nodiscard]] Stage* BuiltStage() const;
  [[nodiscard]] CameraManager* WinCamera() const;
  // The guard of the three power-ups: the player stands and has not chosen, and the
  // competitors exist.
  [[nodiscard]] bool CanUsePowerUp() const;
  // Logs "rvClicked", asks for the rewarded video of `placement`, and when it was watched logs
  // "rvWatched" and applies `effect`.
  void RequestPowerUpVideo(const char* placement, void (LogicManager::*effect)());
  void ApplyClue();
  void ApplyMoreTime();
  // Before a revive or a skipped round: undoes the lost stage's move to the end of the league.
  void ResumeLostStage();
  // Starts the answer time of the round once the choice is open and taps are taken.
  void StartAnswerTimeWhenAnswersAreTaken();
  void PrepareQuestions();
  void DressPlayer();

  int _currentRoundID = 1;
  // The highest round of this stage written so far (0 before round 1).
  int _highestStartedRound = 0;
  int _currentCoinsPool = 0;
  int _lastRoundCoinsCount = 0;
  bool _isPlayerCanChooseState = false;
  // OnWin ran: the stage's coins are paid once.
  bool _isStageWon = false;
  // Counts the answer-time sequences started; only the newest one counts.
  int _answerTimeCount = 0;
  SequenceHandle _roundChangeHandle;
  SequenceHandle _answerPhaseHandle;
};

}  // namespace qr

#pragma once

#include <optional>
#include <string>

#include "data/ContentCatalogue.h"
#include "data/RoundQueue.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace qr {

// The content tables of every league and mode, and the working state of the mode being played:
// the round queue (RoundQueue, inherited so its twelve lists read as this object's fields) and
// the competitor counters. One per application, kept across scene loads; it must be created
// after the remote flags are read and before GameManager loads the profile.
class GameDatabase : public Component, public SingleInstance<GameDatabase>, public RoundQueue {
 public:
  // The remote flags the catalogue copies once, at creation.
  struct RemoteFlags {
    bool freeBonus = false;
    bool triviaOnTwo = false;
    bool triviaOnThree = false;
    bool tutorialWithTrivia = false;
    bool sidesReveal = false;
  };

  // `flags`: the remote-flag holder's values, or nullopt when there is none (all stay false).
  explicit GameDatabase(const ContentCatalogue& content,
                        std::optional<RemoteFlags> flags = std::nullopt);

  void Awake() override;

  // The pictures of the content this database was made from; they load on first show, so the
  // displays of later scenes read them through here. May be null (content made in code).
  [[nodiscard]] const std::shared_ptr<PictureLibrary>& Pictures() const { return _pictures; }
  // The computer competitors' name parts of that content.
  [[nodiscard]] const NameLists& Names() const { return _names; }

  // ---- Working state (defaults as a new object has them).
  int currentLeaguePicturesToReplace = 0;  // rounds started in the current league stage
  int maxStagesInCurrentLeague = 5;
  int roundsAmount = 4;   // rounds in the current stage
  int answersAmount = 2;  // answers per round in the current mode
  bool isBonusLevelFree = false;
  bool isTriviaOnTwo = false;
  bool isTriviaOnThree = false;
  bool isTutorialWithTrivia = false;
  bool isSidesReveal = false;
  LeagueStruct tutorialModeStruct;
  LeagueStruct tutorialModeWithTriviaStruct;
  int tutorialMaxCompetitorsLeft = 1;
  int tutorialPreviouslyCompetitorsLeft = 1;
  int tutorialCurrentCompetitorsLeft = 1;
  LeagueStruct currentActiveTriviaStruct;
  LeagueStruct currentActiveTutorialStruct;
  LeagueStruct noneLeague, newbieLeague, compotentLeague, skilledLeague, expertLeague, masterLeague,
      grandMasterLeague;
  LeagueStruct noneLeague2, newbieLeague2, compotentLeague2, skilledLeague2, expertLeague2,
      masterLeague2, grandMasterLeague2;
  LeagueStruct noneLeague3, newbieLeague3, compotentLeague3, skilledLeague3, expertLeague3,
      masterLeague3, grandMasterLeague3;
  int leagueMaxCompetitorsLeft = 50;
  int leaguePreviouslyCompetitorsLeft = 50;
  int leagueCurrentCompetitorsLeft = 50;
  LeagueStruct survivalWorldPlacesStruct;
  int survivalMaxCompetitorsLeft = 10000;
  int survivalPreviouslyCompetitorsLeft = 10000;
  int survivalCurrentCompetitorsLeft = 10000;
  int survivalModeCoinsPool = 0;
  int currentSurvivalStage = 1;  // round number within the survival run, from 1
  LeagueStruct currentSurvival;
  LeagueStruct bonusModeStruct;
  int bonusMaxCompetitorsLeft = 1;
  int bonusPreviouslyCompetitorsLeft = 1;
  int bonusCurrentCompetitorsLeft = 1;

  // ---- Properties with effects.
  [[nodiscard]] Enums::ModesTypes CurrentModeType() const { return _currentModeType; }
  // Prepares the queue and counters of a mode; called just before the game scene loads.
  void SetCurrentModeType(Enums::ModesTypes mode);
  [[nodiscard]] Enums::LeagueTypes CurrentLeagueType() const { return _currentLeagueType; }
  // Chooses the league's active table and stores the league in the profile (which saves).
  void SetCurrentLeagueType(Enums::LeagueTypes league);
  [[nodiscard]] int CurrentLeagueStage() const { return _currentLeagueStage; }
  void SetCurrentLeagueStage(int stage);
  [[nodiscard]] Enums::SurvivalModeCategoryTypes CurrentSurvivalCategoryType() const {
    return _currentSurvivalCategoryType;
  }
  void SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes category);

  // ---- Content selection.
  // The league's table in the active variant (2 beats 3 beats 1); outside Newbie..GrandMaster
  // the None table of the variant.
  [[nodiscard]] const LeagueStruct& GetLeagueStructByEnum(Enums::LeagueTypes league) const;
  [[nodiscard]] const LeagueStruct& GetLeagueStruct() const;
  [[nodiscard]] const LeagueStruct& GetTutorialStructByABTestParamter() const;
  void SetCurrentActiveTutorialStruct();
  void SetCurrentActiveTriviaStruct();
  [[nodiscard]] const LeagueStruct& GetCurrentActiveGameStruct() const;
  [[nodiscard]] const LeagueStruct& GetCurrentLeagueStruct() const {
    return currentActiveTriviaStruct;
  }
  [[nodiscard]] const LeagueStruct& GetCurrentSurvivalStruct() const { return currentSurvival; }
  [[nodiscard]] const LeagueStruct& GetBonusStruct() const { return bonusModeStruct; }
  [[nodiscard]] const LeagueStruct& GetTutorialStruct() const {
    return currentActiveTutorialStruct;
  }
  [[nodiscard]] Enums::SceneThemeTypes GetCurrentStageThemeType() const;

  // ---- Stage and round counting (variant 1 tables whatever the flags say).
  [[nodiscard]] int GetCurrentLeagueMaxStagesCount() const;
  [[nodiscard]] int GetLeagueMaxStagesCount(Enums::LeagueTypes league) const;
  [[nodiscard]] int GetUntilCurrentLeagueStageCount() const;
  [[nodiscard]] int GetModeMaxStagesCount() const;
  [[nodiscard]] int GetCurrentStageRoundsAmount() const;
  [[nodiscard]] int GetStageRoundsAmount(int stage) const;
  [[nodiscard]] int GetCurrentLeagueRoundsCount(int currentRound) const;
  [[nodiscard]] int GetCurrentRoundsCountByCurrentLeague(int currentRound) const;
  [[nodiscard]] int GetMaxRoundCount() const;
  [[nodiscard]] int GetMaxRoundCountByLeague() const;
  [[nodiscard]] bool GetIsCurrentlyLastStage() const;
  [[nodiscard]] bool GetIsGiftTurn() const;
  [[nodiscard]] bool GetIsShouldSpawnDefaultAIs() const;
  // Percentage shown on the win panel, 0..100.
  [[nodiscard]] int GetPlayersStatisticsByLeagueStage() const;

  // ---- Identifiers reported to analytics.
  [[nodiscard]] int GetMissionID(int currentRoundID) const;
  // Index of the first entry that is this very material in the current mode's table; -1 if none.
  [[nodiscard]] int GetPictureID(const PictureMaterial& zoomOutMaterial) const;
  [[nodiscard]] std::string GetCurrentLeagueTypeStringByMode() const;

  // ---- League setup and competitor draws.
  void InitializeLeagueFromSave(int finishedStage, int league);
  void SetRandomLeagueCompetitorsAmount();
  void SetRandomSurvivalCompetitorsAmount();
  // The tutorial's three counters back to the player alone; entering the tutorial and a restart
  // do it.
  void ResetTutorialCompetitors();
  void ResetModesVariables();

  // ---- Queue requests and builds.
  void LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind);
  void SurvivalDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind);
  void BonusDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind);
  void TutorialDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes kind);
  void ResetLeague();
  void ResetBonusDatabase();
  void ResetTutorialDatabase();
  void ResetAndRandomizeLeagueDatabase();
  void ResetAndRandomizeSurvivalDatabase();
  void ResetAndRandomizeBonusDatabase();
  void UpdateDatabaseFromSave();
  void RandomizeAllRemainingStageRounds();
  void RandomizeCurrentStageRounds();
  // After a lost stage: the rounds already shown go to the end of the league, in order.
  void MoveCurrentStageToLast();
  // A paid second chance resumes a stage whose loss already sent its shown rounds to the end:
  // they come back to the head in their order and count as started again, so the queue (and
  // the saved order) is as it was before the loss and winning the stage removes its own rounds.
  // Does nothing once a round was started or the queue changed in any other way since.
  void ReturnLostStageToHead();
  // The match started a round of the current league stage: one more of its pictures was shown
  // (a revived round, played again, is not started again).
  void CountStartedRound();
  // Mirrors the queue in the profile as table indexes (found by close-up material).
  void SaveDatabaseToSave();

  // ---- Progress.
  void MoveToLeagueNextStage(int recievedCoins);
  void AdvanceLeague();
  void UpdateLeagueCompetitorsCount(int currentRoundID, int aiLeftInGameCount);
  void UpdateSurvivalCompetitorsCount(int inPlayerGameCompetitorsWon,
                                      int inPlayerGameCompetitorsLost);
  // True when the survival run is won.
  [[nodiscard]] bool AdvanceInSurvivalModeWithWinningCheck(int inPlayerGameCompetitorsWon);

 private:
  std::shared_ptr<PictureLibrary> _pictures;
  NameLists _names;

  [[nodiscard]] Enums::RevealTypes QueuedRevealType(Enums::RevealTypes authored);
  [[nodiscard]] RevealRule RevealRuleForQueue();
  void BuildInTableOrder(const LeagueStruct& table);
  void BuildInRandomOrder(const LeagueStruct& table);
  [[nodiscard]] int DrawCompetitors(const LeagueStruct& table);
  // A stage whose queue holds fewer rounds (from `firstRound` on) than the stage plays ends
  // after the rounds there are: roundsAmount, which the match and its end panels count to, is
  // cut to them, with an error in the log.
  void FitStageToQueue(int firstRound);
  [[nodiscard]] const LeagueStruct& Variant1(Enums::LeagueTypes league) const;
  // The table of the current mode for GetPictureID; null for a mode without one.
  [[nodiscard]] const LeagueStruct* PictureTableOfMode() const;

  // Any queue change but the loss's own move makes that move final.
  void ForgetLostStageMove() { _lostStageMovedRounds = 0; }

  std::optional<RemoteFlags> _remoteFlags;
  // Rounds the last loss moved from the head to the end, while that move can still be undone.
  int _lostStageMovedRounds = 0;
  Enums::ModesTypes _currentModeType = Enums::ModesTypes::LeaguesMode;
  int _currentLeagueStage = 1;
  Enums::LeagueTypes _currentLeagueType = Enums::LeagueTypes::NewbieLeague;
  Enums::SurvivalModeCategoryTypes _currentSurvivalCategoryType =
      Enums::SurvivalModeCategoryTypes::WorldPlaces;
};

}  // namespace qr

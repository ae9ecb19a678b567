// LogicManager: creation, the properties with effects and the stage assembly. The round cycle is
// in LogicManagerAnswerPhase.cpp and LogicManagerRoundChange.cpp, the queries in
// LogicManagerQueries.cpp, the stage endings in LogicManagerOutcome.cpp and the power-ups in
// LogicManagerPowerUps.cpp.
#include "match/LogicManager.h"

#include "contestants/AIManager.h"
#include "contestants/DummyCharacter.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "match/AchievementManager.h"
#include "match/Changer.h"
#include "match/MatchDisplay.h"
#include "match/Stage.h"
#include "match/StageWinningManager.h"
#include "match/TutoriaManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/MatchSounds.h"

namespace qr {

using ModesTypes = Enums::ModesTypes;

// A component that loses the claim stops before it looks anything up. References assigned at
// assembly are kept, and without an A/B manager the reveal flags keep the values they already
// have.
void LogicManager::Awake() {
  // One per game scene; a new scene brings its own.
  if (!ClaimInstance(*this, false)) return;
  if (!aiManager) aiManager = gameObject().GetComponent<AIManager>();
  if (!stageWinningManager) stageWinningManager = gameObject().GetComponent<StageWinningManager>();
  if (!tutorialManager) tutorialManager = gameObject().GetComponent<TutoriaManager>();
  if (!achievementManager) achievementManager = gameObject().GetComponent<AchievementManager>();
  if (const ABTestManager* flags = ABTestManager::Instance()) {
    isSpecialReveal = flags->specialReveal;
    isSidesReveal = flags->sidesReveal;
    isMoreTimeRVOnSpecialAndSidesReveal = flags->moreTimeRVOnSpecialAndSidesReveal;
  }
}

MatchDisplay* LogicManager::Display() const {
  return GetEngine().GetService<MatchDisplay>();
}

MatchSounds* LogicManager::Sounds() const {
  return GetEngine().GetService<MatchSounds>();
}

void LogicManager::PlayOneShot(Enums::SoundType sound) const {
  if (MatchSounds* sounds = Sounds()) sounds->CreateSound(sound);
}

void LogicManager::SetTutorialAnimationState(int state) const {
  if (TutoriaManager* tutorial = tutorialManager.Get()) tutorial->SetTutorialAnimationState(state);
}

void LogicManager::UpdateAchievement(Enums::AchievementsProgressTypes progressType) const {
  if (AchievementManager* achievements = achievementManager.Get()) {
    achievements->UpdateAchievement(progressType);
  }
}

// ---- Properties.

void LogicManager::SetCurrentRoundID(int value) {
  _currentRoundID = value;
  GameDatabase* database = GameDatabase::Instance();
  GameManager* profile = GameManager::Instance();
  // A revive writes the same round again: it shows no new picture, so it is not counted as a
  // started round (a later loss would otherwise send an unseen picture to the league's end).
  if (value > _highestStartedRound) {
    // After round 3 has started, a second write of 3 fails the test above, while 4 passes and is
    // counted once.
    _highestStartedRound = value;
    if (database) database->CountStartedRound();
  }
  if (MatchDisplay* display = Display()) {
    display->RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes::CurrentRound,
                                                 value);
  }
  if (currentModeType == ModesTypes::BonusMode && profile) profile->UpdatePlayerCurrentBonusIndex();

  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  switch (currentModeType) {
    case ModesTypes::BonusMode:
    case ModesTypes::SurvivalMode:
      // Only round 1 stands for the start of a bonus or survival level, whereas each league or
      // tutorial round reports a mission.
      if (value == 1 && events && profile) {
        events->SpecialLevelStarted(profile->GetLastMissionID(),
                                    currentModeType == ModesTypes::BonusMode ? "bonus" : "survival",
                                    profile->GetCoins());
      }
      break;
    case ModesTypes::LeaguesMode:
    case ModesTypes::TutorialMode:
      if (database) {
        // The started event compares against the previous mission, so it goes first.
        const int missionID = database->GetMissionID(value);
        UpdateMissionStartedToFirebaseEventsManager(missionID);
        if (profile) profile->UpdateLastMissionID(missionID);
      }
      break;
  }
}

void LogicManager::SetCurrentCoinsPool(int value) {
  _currentCoinsPool = value;
  if (MatchDisplay* display = Display()) display->UpdateCoinsText(value);
}

void LogicManager::SetIsPlayerCanChooseState(bool value) {
  // There is no check for an unchanged value: setting true again would run the reveal, the answer
  // time and the offers again, so it belongs only at the moment the choice opens. False stores the
  // flag and hides the offers but does not stop the reveal here.
  _isPlayerCanChooseState = value;
  MatchDisplay* display = Display();
  if (!value) {
    if (display) display->HidePowerUpOffers();
    return;
  }
  if (changer) changer->OnActivateSpecialReveal();
  StartAnswerTimeWhenAnswersAreTaken();
  if (display) {
    display->OnQuestionShown();
    display->ShowPowerUpOffers(GetIsCanShowClueButton(), GetIsCanShowRemoveAnswerButton(),
                               GetIsCanShowMoreTimeButton());
  }
}

// ---- Stage assembly.

void LogicManager::AfterStageCreated() {
  // Called by GameStageManager::BuildStage once the stage is shared. The order matters: the rule
  // flags depend on the mode, PrepareQuestions reads the mode, the stage and the bonus index, and
  // the first question is requested only after the lists are filled. Without a database the method
  // returns and no match begins.
  const GameDatabase* database = GameDatabase::Instance();
  if (!database) return;
  currentModeType = database->CurrentModeType();
  roundsAmount = database->roundsAmount;
  answersAmount = database->answersAmount;
  currentThemeType = database->GetCurrentStageThemeType();
  SetRuleFlagsOfMode();
  // The bonus rounds are answered on the bonus panels' own buttons.
  if (Stage* stage = BuiltStage()) stage->SetAnswerButtonsVisible(IsStageMode(currentModeType));
  PrepareQuestions();
  DressPlayer();
  // Comes after PrepareQuestions, because in bonus mode this call asks the profile to update the
  // bonus index from which the questions are taken. Rounds count from 1, question indices from 0.
  SetCurrentRoundID(1);
  OnChangeRequestByIndex(0);
  if (aiManager) aiManager->StartSequence(aiManager->CreateAIs());
}

void LogicManager::SetRuleFlagsOfMode() {
  // Relies on AfterStageCreated having checked the database for null. A flag not named in a mode's
  // case keeps its earlier value.
  const GameDatabase* database = GameDatabase::Instance();
  switch (currentModeType) {
    case ModesTypes::BonusMode: {
      isAILoseAtLastRound = true;
      isOneAIKeepToTheEnd = true;
      isContinueOnFailed = true;
      const auto& stages = database->bonusModeStruct.stagesAmountWithRounds;
      // One unfinished mark for each unit of the first entry: 3 gives three false values, and an
      // empty list gives none.
      bonusRoundsCompleted.assign(stages.Count() > 0 ? static_cast<size_t>(stages[0]) : 0, false);
      break;
    }
    case ModesTypes::LeaguesMode:
      isAILoseAtLastRound = true;
      isOneAIKeepToTheEnd = true;
      break;
    case ModesTypes::SurvivalMode:
      isAILoseAtLastRound = true;
      isOneAIKeepToTheEnd = false;
      SetCurrentCoinsPool(database->survivalModeCoinsPool);
      break;
    case ModesTypes::TutorialMode:
      isAIGoesToOppositeAnswer = true;
      isContinueOnFailed = true;
      SetCurrentCoinsPool(0);
      SetTutorialAnimationState(TutoriaManager::kStageCreatedState);
      break;
  }
}

void LogicManager::PrepareQuestions() {
  // Turns the database's parallel lists into levels and records which doors hold the correct and
  // the wrong answers. wrongAnswers and levels gain one entry per question in the same pass and so
  // share its index.
  const GameDatabase& database = *GameDatabase::Instance();
  const GameManager* profile = GameManager::Instance();
  const int answers = currentModeType == ModesTypes::BonusMode
                          ? database.bonusModeStruct.answersAmount
                          : (currentStage ? currentStage->AnswerCount() : 0);
  // The zoom-in list sets the number of questions; the other lists may be shorter, and their
  // missing entries are replaced by defaults below.
  const size_t count = database.updatedLeagueZoomInMaterials.size();
  size_t first = 0;
  if (currentModeType == ModesTypes::BonusMode && profile) {
    // Bonus questions resume at the profile's index: with 4, database entry 4 becomes the first
    // level added. A negative index counts as 0, and one at or past the end adds no questions.
    first = static_cast<size_t>(std::max(profile->GetCurrentBonusIndex(), 0));
  }
  const std::vector<std::string>* others[] = {&database.updatedLeagueAnswer2,
                                              &database.updatedLeagueAnswer3,
                                              &database.updatedLeagueAnswer4};
  Random& random = GetRandom();
  for (size_t i = first; i < count; ++i) {
    const std::string* correctText = At(database.updatedLeagueAnswer1, i);
    std::vector<std::string> shuffled;
    for (int j = 0; j < answers; ++j) {
      // One draw per door, in door order, also where it is not used.
      const int k = random.RangeInclusive(0, static_cast<int>(shuffled.size()));
      // The correct answer goes in first and each wrong one is then inserted into a random gap,
      // pushing later entries right. With one text present k is 0 or 1: 0 puts the wrong answer
      // before the correct one, 1 behind it. others[j - 1] leads j of 1 to 3 to
      // updatedLeagueAnswer2 to updatedLeagueAnswer4, so no more than four texts are placed.
      if (j == 0) {
        shuffled.push_back(correctText ? *correctText : std::string());
      } else if (j <= 3) {
        const std::string* text = At(*others[j - 1], i);
        shuffled.insert(shuffled.begin() + k, text ? *text : std::string());
      }
    }
    std::vector<int> wrong;
    for (size_t d = 0; d < shuffled.size(); ++d) {
      // The insertions may have moved the correct text, so its door is found again by comparison:
      // with dog correct in cat, dog, fox, 1 goes to correctAnswers and 0 and 2 go to wrong.
      if (correctText && shuffled[d] == *correctText) {
        correctAnswers.push_back(static_cast<int>(d));
      } else {
        wrong.push_back(static_cast<int>(d));
      }
    }
    wrongAnswers.push_back(std::move(wrong));

    const auto* type = At(database.updatedLeagueRoundsQuestionsTypes, i);
    const auto* question = At(database.updatedLeagueRoundsQuestions, i);
    const auto* answer = At(database.updatedLeagueRoundsAnswers, i);
    const auto* result = At(database.updatedLeagueRoundsResults, i);
    const auto* reveal = At(database.updatedLeagueRevealTypes, i);
    const auto* revealStart = At(database.updatedLeagueRevealStartTime, i);
    const auto* zoomOut = At(database.updatedLeagueZoomOutMaterials, i);
    levels.emplace_back(
        type ? *type : Enums::QuestionTypes::ZoomOut, question ? *question : "",
        answer ? *answer : "", result ? *result : "", reveal ? *reveal : Enums::RevealTypes::None,
        revealStart ? *revealStart : 0.0f, database.updatedLeagueZoomInMaterials[i],
        zoomOut ? *zoomOut : PictureMaterial{}, SharedList<std::string>(std::move(shuffled)));
    if (const auto* fact = At(database.updatedLeagueRoundsFacts, i)) levels.back().fact = *fact;
  }
}

void LogicManager::DressPlayer() {
  const GameManager* profile = GameManager::Instance();
  if (!player || !profile) return;
  const int modelIndex = profile->GetCurrentModelIndex();
  // Stays empty when the profile's index lies outside modelsList or there is no aiManager.
  std::string model;
  if (aiManager && modelIndex >= 0 && modelIndex < static_cast<int>(aiManager->modelsList.size())) {
    model = aiManager->modelsList[static_cast<size_t>(modelIndex)];
  }
  const glm::vec3 screen = picturesScreen ? picturesScreen->transform().Position() : glm::vec3{0};
  // Scales channels of 0 to 255 down to 0 to 1: 51 becomes 0.2.
  const glm::vec4 color = glm::vec4(profile->GetCurrentColor()) / 255.0f;
  // Passes the player's current position, so BuildStage has to move the player to its spot before
  // the match is started.
  player->SetPawnIdentity(this, aiManager.Get(), player.Get(), model, nullptr,
                          player->transform().Position(), profile->GetPlayerName(), screen,
                          kPlayerDrag, false, true, color,
                          aiManager ? aiManager->lookAtScreenWhileOnAnswer : true);
  if (DummyCharacter* dummy = losePrematureDummy.Get()) {
    dummy->OnInitializeDummy(model, modelIndex);
    dummy->ChangeCharacterFace(Enums::CharacterFaceTypes::Sad);
  }
}

}  // namespace qr

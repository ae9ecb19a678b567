#include "match/LogicManager.h"

#include "access/RoundReader.h"
#include "contestants/AIManager.h"
#include "contestants/Ball.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/DummyCharacter.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sequence/Wait.h"
#include "match/AchievementManager.h"
#include "match/Changer.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/MatchDisplay.h"
#include "match/PlayerAccess.h"
#include "match/RoundWinningManager.h"
#include "match/Stage.h"
#include "match/StageWinningManager.h"
#include "match/TutoriaManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/MatchSounds.h"

namespace qr {

using ModesTypes = Enums::ModesTypes;

namespace {

bool IsStageMode(ModesTypes mode) {
  return mode != ModesTypes::BonusMode;
}

template <class T>
const T* At(const std::vector<T>& list, size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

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
  if (database) database->CountStartedRound();
  if (MatchDisplay* display = Display()) {
    display->RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes::CurrentRound,
                                                 value);
  }
  if (currentModeType == ModesTypes::BonusMode && profile) profile->UpdatePlayerCurrentBonusIndex();

  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  switch (currentModeType) {
    case ModesTypes::BonusMode:
    case ModesTypes::SurvivalMode:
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
  SetCurrentRoundID(1);
  OnChangeRequestByIndex(0);
  if (aiManager) aiManager->StartSequence(aiManager->CreateAIs());
}

void LogicManager::SetRuleFlagsOfMode() {
  const GameDatabase* database = GameDatabase::Instance();
  switch (currentModeType) {
    case ModesTypes::BonusMode: {
      isAILoseAtLastRound = true;
      isOneAIKeepToTheEnd = true;
      isContinueOnFailed = true;
      const auto& stages = database->bonusModeStruct.stagesAmountWithRounds;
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
  const GameDatabase& database = *GameDatabase::Instance();
  const GameManager* profile = GameManager::Instance();
  const int answers = currentModeType == ModesTypes::BonusMode
                          ? database.bonusModeStruct.answersAmount
                          : (currentStage ? currentStage->AnswerCount() : 0);
  const size_t count = database.updatedLeagueZoomInMaterials.size();
  size_t first = 0;
  if (currentModeType == ModesTypes::BonusMode && profile) {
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
      if (j == 0) {
        shuffled.push_back(correctText ? *correctText : std::string());
      } else if (j <= 3) {
        const std::string* text = At(*others[j - 1], i);
        shuffled.insert(shuffled.begin() + k, text ? *text : std::string());
      }
    }
    std::vector<int> wrong;
    for (size_t d = 0; d < shuffled.size(); ++d) {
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
  std::string model;
  if (aiManager && modelIndex >= 0 && modelIndex < static_cast<int>(aiManager->modelsList.size())) {
    model = aiManager->modelsList[static_cast<size_t>(modelIndex)];
  }
  const glm::vec3 screen = picturesScreen ? picturesScreen->transform().Position() : glm::vec3{0};
  const glm::vec4 color = glm::vec4(profile->GetCurrentColor()) / 255.0f;
  player->SetPawnIdentity(this, aiManager.Get(), player.Get(), model, nullptr,
                          player->transform().Position(), profile->GetPlayerName(), screen,
                          kPlayerDrag, false, true, color,
                          aiManager ? aiManager->lookAtScreenWhileOnAnswer : true);
  if (DummyCharacter* dummy = losePrematureDummy.Get()) {
    dummy->OnInitializeDummy(model, modelIndex);
    dummy->ChangeCharacterFace(Enums::CharacterFaceTypes::Sad);
  }
}

// ---- The player's answer and the start of the phase.

void LogicManager::CheckStartOfPhaseFromPlayerByButton(int chosenAnswerIndex) {
  if (!player || player->IsFell() || isGameStarted || !isLoadingPlayersFinished ||
      !IsPlayerCanChooseState() || chosenAnswerIndex < 0 ||
      chosenAnswerIndex >= CurrentAnswerCount()) {
    return;
  }
  const GameObject* ball = BallObject(chosenAnswerIndex);
  CheckStartOfPhaseFromPlayerByBall(chosenAnswerIndex,
                                    ball ? ball->transform().Position() : glm::vec3{0.0f});
}

void LogicManager::CheckStartOfPhaseFromPlayerByBall(int chosenAnswerIndex,
                                                     const glm::vec3& hitLocation) {
  if (!player || player->ChosenAnswer() >= 0) return;
  player->SetChosenAnswer(chosenAnswerIndex);
  isPlayerAnswerDurationTimeCount = false;
  PlayOneShot(Enums::SoundType::TapOnAnswer);

  if (currentModeType == ModesTypes::BonusMode) {
    if (MatchDisplay* display = Display()) display->TrySetButtonAsPressed(chosenAnswerIndex);
    StartPhase();
    return;
  }
  if (Stage* stage = currentStage.Get()) {
    if (chosenAnswerIndex >= 0 &&
        static_cast<size_t>(chosenAnswerIndex) < stage->ballButtonsAnimatorsByIndex.size()) {
      if (Animator* animator =
              stage->ballButtonsAnimatorsByIndex[static_cast<size_t>(chosenAnswerIndex)].Get()) {
        animator->SetTrigger(Ball::kIsSelected);
      }
    }
  }
  player->SetNewTarget(hitLocation, false, 0);

  const int round = CurrentRoundID();
  // Competitors standing without an answer are waiting for the player's: a relaxed race
  // (decided when the choice opened, so switching it meanwhile strands no one).
  const bool competitorsWaiting = aiManager && !aiManager->GetIsAllAIsHasAnAnswerChosen();
  if (GetIsAIsShouldWaitForPlayerAnswerOnLastRound() || competitorsWaiting) {
    // The competitors choose now; the phase starts when the last of them has chosen.
    if (aiManager) {
      aiManager->StartSequence(aiManager->MakeAIChooseAnswerAndGoToTarget(
          round, GetCorrectAnswerByPhaseIndex(round - 1), GetWrongAnswersByPhaseIndex(round - 1),
          0.0f, true));
    }
    return;
  }
  if (GetIsSpecialRevealOrSideReveal() && aiManager) {
    // Competitors still at their start place choose now and run at once.
    aiManager->StartSequence(aiManager->MakeAIChooseAnswerAndGoToTarget(
        round, GetCorrectAnswerByPhaseIndex(round - 1), GetWrongAnswersByPhaseIndex(round - 1),
        0.0f, true));
  }
  if (!aiManager || aiManager->GetIsAllAIsHasAnAnswerChosen()) StartPhase();
}

void LogicManager::CheckStartOfPhaseFromAI() {
  if (!player || player->ChosenAnswer() < 0) return;
  if (!aiManager || aiManager->GetIsAllAIsHasAnAnswerChosen()) StartPhase();
}

void LogicManager::StartPhase() {
  SetIsPlayerCanChooseState(false);
  StopSequence(_answerPhaseHandle);
  isGameStarted = true;
  _answerPhaseHandle = StartSequence(
      currentModeType == ModesTypes::BonusMode ? StartUIGamePhase() : StartStageGamePhase());
}

void LogicManager::StopGame() {
  StopSequence(_answerPhaseHandle);
}

// ---- The answer phase.

Sequence LogicManager::StartStageGamePhase() {
  const bool isSpecialRound = GetIsSpecialRevealOrSideReveal();
  if (isSpecialRound && changer) changer->OnStopSpecialReveal();
  const int round = CurrentRoundID();
  const int playerAnswer = player ? player->ChosenAnswer() : -1;
  const int correctAnswer = GetCorrectAnswerByPhaseIndex(round - 1);
  if (currentModeType == ModesTypes::TutorialMode) {
    SetTutorialAnimationState(TutoriaManager::kAnswerPhaseState);
  }

  Stage* stage = gameStageManager ? gameStageManager->currentStage.Get() : currentStage.Get();
  if (stage) {
    stage->UpdateDoorsAndAnswersCosmetics(playerAnswer, Enums::AnswerStateType::Pressed);
    if (playerAnswer >= 0 &&
        static_cast<size_t>(playerAnswer) < stage->answersParticlesByIndex.size()) {
      if (ParticleSystem* effect =
              stage->answersParticlesByIndex[static_cast<size_t>(playerAnswer)].Get()) {
        effect->gameObject().SetActive(true);
        effect->Play();
      }
    }
  }
  if (gameAnimations) gameAnimations->SetIsAnswerChosen(playerAnswer, true);

  const bool withoutCompetitors = !aiManager || aiManager->aiList.empty();
  const float revealWait = withoutCompetitors ? kRevealTimeWithoutCompetitors : revealPictureTime;
  // A relaxed race lengthens the wait, settled now for the whole wait and its bar.
  const float stretch = ChoiceTimeStretch(GetEngine());
  MatchSounds* sounds = Sounds();
  if (isSpecialRound) {
    if (gameStageManager) gameStageManager->OnStopRevealTimer();
  } else {
    if (sounds) sounds->PlaySound(Enums::SoundType::TimerStandOnAnswer);
    if (gameStageManager) gameStageManager->OnRevealTimer(revealWait, stretch);
  }
  co_await Wait(revealWait * stretch);

  if (sounds) sounds->StopSound(Enums::SoundType::TimerStandOnAnswer);
  if (gameAnimations) gameAnimations->SetAnswerRevealedTrigger();
  if (isSpecialRound) {
    if (changer) changer->OnUnknownSpecialReveal(false);
  } else {
    if (changer) changer->ChangeToZoomOutPicture(isPictureChangedByLerp);
    co_await Wait(kZoomOutPause);
  }

  if (stage) {
    stage->UpdateDoorsAndAnswersCosmetics(correctAnswer, Enums::AnswerStateType::Correct);
    if (correctAnswer >= 0 &&
        static_cast<size_t>(correctAnswer) < stage->ballButtonsAnimatorsByIndex.size()) {
      if (Animator* animator =
              stage->ballButtonsAnimatorsByIndex[static_cast<size_t>(correctAnswer)].Get()) {
        animator->SetTrigger(Ball::kIsSelected);
      }
    }
  }
  const bool isPlayerCorrect = playerAnswer == correctAnswer;
  if (const Levels* revealed = At(levels, static_cast<size_t>(round - 1))) {
    if (MatchDisplay* display = Display()) {
      display->OnRoundAnswerRevealed(*revealed, correctAnswer, isPlayerCorrect);
    }
  }
  if (isPlayerCorrect) {
    if (stage && stage->roundWinningManager) {
      stage->roundWinningManager->ActivateWinningSequence(playerAnswer);
    }
    PlayOneShot(Enums::SoundType::CorrectAnswer);
  } else {
    PlayOneShot(Enums::SoundType::FailSfx);
    if (currentThemeType == Enums::SceneThemeTypes::Lava) PlayOneShot(Enums::SoundType::EvilLaugh);
  }
  co_await Wait(kAnswerRevealPause);

  const Levels* level = At(levels, static_cast<size_t>(round - 1));
  if (level && level->questionType == Enums::QuestionTypes::Trivia && gameStageManager &&
      gameStageManager->gameAnimations) {
    gameStageManager->gameAnimations->SetIsTriviaHint(false);
  }
  if (gameAnimations) gameAnimations->SetIsAnswerChosen(playerAnswer, false);
  // The chosen answer's effect loops: it ends with the choice it marks.
  if (stage && playerAnswer >= 0 &&
      static_cast<size_t>(playerAnswer) < stage->answersParticlesByIndex.size()) {
    if (ParticleSystem* effect =
            stage->answersParticlesByIndex[static_cast<size_t>(playerAnswer)].Get()) {
      effect->Stop();
    }
  }
  RestartContestantsTarget();
  if (currentModeType == ModesTypes::TutorialMode) {
    GameManager* profile = GameManager::Instance();
    if (profile && profile->GetIsFirstLoad()) profile->UpdatePlayerIsFirstLoad(false);
  }

  if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(correctAnswer, true);
  if (stage) stage->ActivateSurpriseDoorObject(correctAnswer);

  if (aiManager) (void)aiManager->LoopListForAIsAboutToFall(round - 1);
  const bool playerFell = player && player->IsPlayerAboutToFall(round - 1);

  if (isContinueOnFailed) {
    currentWinningPlatform = BallObject(playerAnswer);
    StartSequence(OnContinueFromStageGamePhase(correctAnswer, playerAnswer, isPlayerCorrect));
    co_return;
  }
  currentWinningPlatform = BallObject(correctAnswer);
  UpdateLeagueCompetitors();
  if (playerFell) {
    StartSequence(OnLose(correctAnswer));
  } else {
    StartSequence(OnContinueFromStageGamePhase(correctAnswer, playerAnswer, isPlayerCorrect));
  }
}

Sequence LogicManager::OnContinueFromStageGamePhase(int correctAnswerByIndex, int playerAnswer,
                                                    bool isPlayerCorrect) {
  const GameDatabase* database = GameDatabase::Instance();
  GameManager* profile = GameManager::Instance();
  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  const int missionID = database ? database->GetMissionID(CurrentRoundID()) : -1;
  if (missionID >= 0 && events && profile &&
      (currentModeType == ModesTypes::TutorialMode || currentModeType == ModesTypes::LeaguesMode)) {
    events->MissionCompleted(missionID, PictureIdOfRound(CurrentRoundID()), profile->GetCoins(),
                             MissionLeagueType(), PlayerAccess(GetEngine()).relaxedRace);
  }
  MatchDisplay* display = Display();
  if (currentModeType == ModesTypes::LeaguesMode && isPlayerCorrect && profile) {
    profile->AddPlayerStars(1);
    const int stars = profile->GetStars();
    if (display) {
      display->FlyingStarsAnimationCombinedWithStarsTextUpdate(
          Enums::CurrencyFlyingAnimationType::Train,
          Enums::CurrencyPreAnimationType::ExpandAndShrink,
          player ? player->transform().Position() : glm::vec3{0.0f}, stars - 1, 1, stars);
    }
  }
  if (aiManager) aiManager->isRemoveAdditionalDelayWhenAISearchForTarget = false;
  // The won-round and stage-won panels show over the stage; the next question brings the
  // buttons back.
  if (Stage* stage = BuiltStage()) stage->SetAnswerButtonsVisible(false);
  if (display) display->ActivateRoundAnimations(CurrentRoundID() + 1, roundsAmount);
  co_await Wait(currentModeType == ModesTypes::TutorialMode ? kTutorialContinueDelay
                                                            : kContinueDelay);
  Restart(correctAnswerByIndex, playerAnswer);
}

Sequence LogicManager::StartUIGamePhase() {
  const int round = CurrentRoundID();
  const int correctAnswer = GetCorrectAnswerByPhaseIndex(round - 1);
  const bool isPlayerCorrect = player && player->ChosenAnswer() == correctAnswer;
  MatchSounds* sounds = Sounds();
  MatchDisplay* display = Display();
  if (sounds) sounds->PlaySound(Enums::SoundType::TimerStandOnAnswer);
  const float revealWait = revealPictureTime * ChoiceTimeStretch(GetEngine());
  if (display) display->SetBonusRevealTimer(revealWait);
  co_await Wait(revealWait);

  if (sounds) sounds->StopSound(Enums::SoundType::TimerStandOnAnswer);
  if (display) display->FromQuestionToAnswerPanel(round - 1, correctAnswer, isPlayerCorrect);
  const auto slot = static_cast<size_t>(round - 1);
  if (isPlayerCorrect) {
    SetCurrentCoinsPool(CurrentCoinsPool() + GetBonusCoinsRewardByRound(round - 1));
    if (slot < bonusRoundsCompleted.size()) bonusRoundsCompleted[slot] = true;
    PlayOneShot(Enums::SoundType::CorrectAnswer);
  } else {
    if (slot < bonusRoundsCompleted.size()) bonusRoundsCompleted[slot] = false;
    PlayOneShot(Enums::SoundType::FailSfx);
    if (currentThemeType == Enums::SceneThemeTypes::Lava) PlayOneShot(Enums::SoundType::EvilLaugh);
  }
  co_await Wait(kBonusAnswerPanelPause);

  if (display) display->UpdateBonusModeStarsAmount(bonusRoundsCompleted);
  UpdateLeagueCompetitors();
  StartSequence(OnContinueFromUIGamePhase(correctAnswer, player ? player->ChosenAnswer() : -1));
}

Sequence LogicManager::OnContinueFromUIGamePhase(int correctAnswerByIndex, int playerAnswer) {
  // Decided before the round change moves the round on.
  const bool wasLastRound = CurrentRoundID() >= roundsAmount;
  co_await Wait(kBonusContinueDelay);
  Restart(correctAnswerByIndex, playerAnswer);
  if (wasLastRound) co_return;
  co_await Wait(kBonusReopenDelay);
  SetIsPlayerCanChooseState(true);
}

// ---- The round change.

void LogicManager::Restart(int correctAnswerIndex, int playerAnswer) {
  StopSequence(_roundChangeHandle);
  _roundChangeHandle =
      StartSequence(ChangeToNextPhaseAfterWinRound(correctAnswerIndex, playerAnswer));
}

Sequence LogicManager::ChangeToNextPhaseAfterWinRound(int correctAnswerIndex, int playerAnswer) {
  // The quick-answer badge rewards a right answer only; a fast wrong one in the modes that go
  // on after a failure earns nothing.
  AchievementManager* achievements = achievementManager.Get();
  if (achievements && playerAnswer >= 0 && playerAnswer == correctAnswerIndex) {
    achievements->UpdateAchievement(Enums::AchievementsProgressTypes::OnTimePassFromPictureStart,
                                    playerAnswerDurationTime);
  }
  MatchDisplay* display = Display();
  const int round = CurrentRoundID();
  if (round < static_cast<int>(levels.size()) && round < roundsAmount) {
    if (currentModeType == ModesTypes::TutorialMode) {
      TutorialModeAddOpponentsByCurrentRoundID(round + 1);
      if (display) display->TutorialRoundChangeSequence(round, roundsAmount);
    } else if (display) {
      display->RoundChangeSequence(round, roundsAmount);
    }
    SetCurrentRoundID(round + 1);
    co_await Wait(kRoundChangeDelay);
    if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(correctAnswerIndex, false);
    if (isContinueOnFailed && player && player->IsFell()) player->OnRevivePawn();
    if (roundsAmount >= CurrentRoundID() && display) display->TryShowCompetitorsContinueButton();
    co_return;
  }
  if (isContinueOnFailed) {
    if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(correctAnswerIndex, false);
    if (player && player->animations) {
      player->animations->CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Fall, false);
    }
    co_await Wait(kWinAfterContinueOnFailedDelay);
  }
  OnWin(playerAnswer);
}

Sequence LogicManager::TryContinueToNextRound(float delayBeforeGameCanStart) {
  if (CurrentRoundID() > roundsAmount) co_return;
  OnChangeRequestByIndex(CurrentRoundID() - 1);
  if (Stage* stage = BuiltStage()) stage->SetAnswerButtonsVisible(IsStageMode(currentModeType));
  if (player) player->PlayerContinueToNextRound();
  co_await Wait(delayBeforeGameCanStart);
  isGameStarted = false;
  StartAnswerTimeWhenAnswersAreTaken();
}

void LogicManager::StartAnswerTimeWhenAnswersAreTaken() {
  // Every mode times each round's answer from the moment a tap is taken: the choice may open
  // while the round's preparation wait still runs.
  if (!player || player->ChosenAnswer() >= 0 || !IsPlayerCanChooseState() || isGameStarted ||
      !isLoadingPlayersFinished) {
    return;
  }
  StartSequence(PlayerAnswerDurationTimeCountSequence());
}

void LogicManager::TryRecreatingMissingAIs() {
  if (!aiManager) return;
  aiManager->ActiveAIsToStartLocation();
  aiManager->StartSequence(aiManager->RecreateMissingAIsByCompetitorsLeft());
}

void LogicManager::RestartContestantsTarget() {
  if (player) player->ResetTargetLocation();
  if (aiManager) aiManager->ActiveAIsToResetTargetLocation();
}

void LogicManager::OnChangeRequestByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(levels.size())) return;
  const Levels& level = levels[static_cast<size_t>(index)];
  if (IsStageMode(currentModeType)) {
    if (changer) changer->ChangeByLevelStruct(level, currentModeType);
    if (MatchDisplay* display = Display()) display->OnQuestionShown();
  } else if (MatchDisplay* display = Display()) {
    display->SetBonusStage(level, CurrentRoundID());
    // A bonus question is asked on its panel, and read aloud like any other round.
    RoundReader::Of(GetEngine()).RoundOpened(level);
  }
}

void LogicManager::OnChangeRequestToLastIndex() {
  const int index = CurrentRoundID() - 1;
  if (index < 0 || index >= static_cast<int>(levels.size()) || !changer) return;
  changer->ChangeByLevelStruct(levels[static_cast<size_t>(index)], currentModeType);
}

void LogicManager::RemoveAdditionalDelayWhenAISearchForTarget() {
  if (aiManager) aiManager->isRemoveAdditionalDelayWhenAISearchForTarget = true;
}

// ---- Queries.

int LogicManager::CurrentAnswerCount() const {
  if (currentModeType == ModesTypes::BonusMode) {
    const Levels* level = At(levels, static_cast<size_t>(CurrentRoundID() - 1));
    return level ? level->answers.Count() : 0;
  }
  const Stage* stage = currentStage.Get();
  return stage ? stage->AnswerCount() : answersAmount;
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

bool LogicManager::GetIsAIsWaitForPlayerInRelaxedRace() const {
  if (!aiManager || aiManager->GetAIsLeftInGameCount() <= 0) return false;
  return PlayerAccess(GetEngine()).relaxedRace;
}

bool LogicManager::GetIsSpecialRevealOrSideReveal(int roundIndex) const {
  if (roundIndex < 0 || roundIndex >= static_cast<int>(levels.size())) return false;
  return levels[static_cast<size_t>(roundIndex)].revealType != Enums::RevealTypes::None &&
         (isSpecialReveal || isSidesReveal);
}

bool LogicManager::GetIsCanShowClueButton() const {
  const bool mode =
      currentModeType == ModesTypes::LeaguesMode || currentModeType == ModesTypes::SurvivalMode;
  return mode && (!GetIsSpecialRevealOrSideReveal() || !isMoreTimeRVOnSpecialAndSidesReveal);
}

bool LogicManager::GetIsCanShowRemoveAnswerButton() const {
  return currentModeType == ModesTypes::LeaguesMode && answersAmount > 2;
}

bool LogicManager::GetIsCanShowMoreTimeButton() const {
  const bool mode =
      currentModeType == ModesTypes::LeaguesMode || currentModeType == ModesTypes::SurvivalMode;
  return mode && isMoreTimeRVOnSpecialAndSidesReveal && GetIsSpecialRevealOrSideReveal();
}

void LogicManager::UpdateLeagueCompetitors() {
  GameDatabase* database = GameDatabase::Instance();
  if (!database || !aiManager) return;
  if (currentModeType == ModesTypes::SurvivalMode) {
    database->UpdateSurvivalCompetitorsCount(aiManager->GetAIsLeftInGameCount() + 1,
                                             aiManager->GetAIsRemovedFromGameCount());
  } else if (currentModeType == ModesTypes::LeaguesMode) {
    database->UpdateLeagueCompetitorsCount(CurrentRoundID(), aiManager->GetAIsLeftInGameCount());
  }
}

void LogicManager::UpdateMissionStartedToFirebaseEventsManager(int missionID) {
  if (missionID < 0) return;
  if (currentModeType != ModesTypes::TutorialMode && currentModeType != ModesTypes::LeaguesMode) {
    return;
  }
  FirebaseEventsManager* events = FirebaseEventsManager::Instance();
  const GameManager* profile = GameManager::Instance();
  if (!events || !profile) return;
  events->MissionStarted(missionID, TryUpdatedMissionType() ? "retry" : "New",
                         PictureIdOfRound(CurrentRoundID()), profile->GetCoins(),
                         MissionLeagueType(), PlayerAccess(GetEngine()).relaxedRace);
}

bool LogicManager::TryUpdatedMissionType() const {
  const GameDatabase* database = GameDatabase::Instance();
  const GameManager* profile = GameManager::Instance();
  if (!database || !profile) return false;
  const int missionID = database->GetMissionID(CurrentRoundID());
  return missionID == profile->GetLastMissionID() ||
         profile->losePrematureHighestRound >= missionID;
}

int LogicManager::PictureIdOfRound(int round) const {
  const GameDatabase* database = GameDatabase::Instance();
  if (!database) return -1;
  const Levels* level = round >= 1 ? At(levels, static_cast<size_t>(round - 1)) : nullptr;
  return database->GetPictureID(level ? level->zoomOutPicture : PictureMaterial{});
}

std::string LogicManager::MissionLeagueType() const {
  if (currentModeType == ModesTypes::TutorialMode) return "tutorial";
  const GameDatabase* database = GameDatabase::Instance();
  return database ? database->GetCurrentLeagueTypeStringByMode() : std::string();
}

GameObject* LogicManager::BallObject(int answer) const {
  const Stage* stage = currentStage.Get();
  if (!stage || answer < 0 || answer >= static_cast<int>(stage->ballsAnswers.size())) {
    return nullptr;
  }
  const Ball* ball = stage->ballsAnswers[static_cast<size_t>(answer)].Get();
  return ball ? &ball->gameObject() : nullptr;
}

int LogicManager::GetAnswerIDByBall(const Ball* ball) const {
  const Stage* stage = currentStage.Get();
  if (!stage || !ball) return -1;
  for (size_t i = 0; i < stage->ballsAnswers.size(); ++i) {
    if (stage->ballsAnswers[i].Get() == ball) return static_cast<int>(i);
  }
  return -1;
}

Sequence LogicManager::PlayerAnswerDurationTimeCountSequence() {
  // Only the count started last runs on: an older one, still waiting, ends at its next tick
  // instead of adding its seconds to the new round's time.
  const int count = ++_answerTimeCount;
  playerAnswerDurationTime = 0;
  isPlayerAnswerDurationTimeCount = true;
  while (true) {
    co_await Wait(1.0f);
    if (count != _answerTimeCount || !isPlayerAnswerDurationTimeCount) break;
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

// The round cycle of LogicManager, first half: the player's answer, the start of the phase and
// the answer phase (reveal, doors, falls) in its stage and bonus variants, up to the continuation
// that hands over to the round change.
#include "contestants/AIManager.h"
#include "contestants/Ball.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sequence/Wait.h"
#include "match/Changer.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/MatchDisplay.h"
#include "match/PlayerAccess.h"
#include "match/RoundWinningManager.h"
#include "match/Stage.h"
#include "match/TutoriaManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/MatchSounds.h"

namespace qr {

using ModesTypes = Enums::ModesTypes;

// ---- The player's answer and the start of the phase.

void LogicManager::CheckStartOfPhaseFromPlayerByButton(int chosenAnswerIndex) {
  // The taps are filtered here: the player must be standing, no phase may be running, the
  // competitors must exist, the choice must be open and the index must name an answer of this
  // round. With two answers, 0 and 1 pass and 2 is dropped. CheckStartOfPhaseFromPlayerByBall
  // repeats none of these tests except the one for a player, so a new caller of it has to make
  // them itself.
  if (!player || player->IsFell() || isGameStarted || !isLoadingPlayersFinished ||
      !IsPlayerCanChooseState() || chosenAnswerIndex < 0 ||
      chosenAnswerIndex >= CurrentAnswerCount()) {
    return;
  }
  // Without an answer ball the target falls back to the origin. In bonus mode the position has no
  // effect, since that branch ends before a run target is set.
  const GameObject* ball = BallObject(chosenAnswerIndex);
  CheckStartOfPhaseFromPlayerByBall(chosenAnswerIndex,
                                    ball ? ball->transform().Position() : glm::vec3{0.0f});
}

// The first answer counts: a chosen answer of 0 or more means the player has already decided, and
// a second call returns before it changes anything. The answer is stored before any competitor is
// asked to choose, because CheckStartOfPhaseFromAI refuses to start the phase while it is still
// negative.
void LogicManager::CheckStartOfPhaseFromPlayerByBall(int chosenAnswerIndex,
                                                     const glm::vec3& hitLocation) {
  if (!player || player->ChosenAnswer() >= 0) return;
  player->SetChosenAnswer(chosenAnswerIndex);
  isPlayerAnswerDurationTimeCount = false;
  PlayOneShot(Enums::SoundType::TapOnAnswer);

  // The bonus mode has no run to an answer ball and no wait for competitors, so the phase starts
  // with the press itself.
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
  // If a competitor is still undecided, nothing starts here and CheckStartOfPhaseFromAI starts the
  // phase later.
  if (!aiManager || aiManager->GetIsAllAIsHasAnAnswerChosen()) StartPhase();
}

// Counterpart of the player's check: each side tests whether the other is done, so whichever
// answer comes last starts the phase. When the competitors finish first, this returns and the
// player's answer starts it.
void LogicManager::CheckStartOfPhaseFromAI() {
  if (!player || player->ChosenAnswer() < 0) return;
  if (!aiManager || aiManager->GetIsAllAIsHasAnAnswerChosen()) StartPhase();
}

void LogicManager::StartPhase() {
  SetIsPlayerCanChooseState(false);
  // Both the player's and the competitors' check can lead here for the same round. Stopping the
  // earlier sequence first keeps a single answer phase running, so a round is not revealed or paid
  // twice.
  StopSequence(_answerPhaseHandle);
  isGameStarted = true;
  _answerPhaseHandle = StartSequence(
      currentModeType == ModesTypes::BonusMode ? StartUIGamePhase() : StartStageGamePhase());
}

void LogicManager::StopGame() {
  // This reaches the reveal and its pauses. The follow-ups of a resolved round, OnLose and the two
  // continuations, are started without storing them in this handle, so they run on, and
  // isGameStarted keeps its value.
  StopSequence(_answerPhaseHandle);
}

// ---- The answer phase.

Sequence LogicManager::StartStageGamePhase() {
  const bool isSpecialRound = GetIsSpecialRevealOrSideReveal();
  if (isSpecialRound && changer) changer->OnStopSpecialReveal();
  // Round, answer and correct door are read once before the first wait, so all later steps speak
  // of the same round whatever changes during the pauses. Rounds count from 1 and the lists from
  // 0: round 1 reads entry 0.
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

  // With nobody to race, the fixed 1.5 seconds replace revealPictureTime.
  const bool withoutCompetitors = !aiManager || aiManager->aiList.empty();
  const float revealWait = withoutCompetitors ? kRevealTimeWithoutCompetitors : revealPictureTime;
  // A relaxed race lengthens the wait, settled now for the whole wait and its bar.
  const float stretch = ChoiceTimeStretch(GetEngine());
  MatchSounds* sounds = Sounds();
  // A special round shows no reveal bar and plays no timer sound, yet it waits just as long below.
  // It skips the zoom-out pause instead: with competitors, the default 3 seconds and a stretch of
  // 1, the doors open after 3 + 1 + 1 = 5 seconds in a normal round and after 3 + 1 = 4 in a
  // special one.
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
  // A round beyond the prepared questions yields null, and the display is then not told of the
  // reveal.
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
  // Withdraws the mark set before the reveal wait, using the same stored answer so that both calls
  // concern the same door.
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
    // The first-load mark goes as soon as a tutorial round gets this far, not at the end of the
    // tutorial; later rounds find it cleared and skip the update.
    GameManager* profile = GameManager::Instance();
    if (profile && profile->GetIsFirstLoad()) profile->UpdatePlayerIsFirstLoad(false);
  }

  if (gameAnimations) gameAnimations->SetIsDoorsAreOpen(correctAnswer, true);
  if (stage) stage->ActivateSurpriseDoorObject(correctAnswer);

  // The competitors' result is dropped on purpose: their falls do not decide how the round goes
  // on, the player's does.
  if (aiManager) (void)aiManager->LoopListForAIsAboutToFall(round - 1);
  const bool playerFell = player && player->IsPlayerAboutToFall(round - 1);

  // In a mode that continues on failure a fall does not lead to OnLose, and the player's own ball
  // becomes the winning platform even when the answer was wrong. Otherwise it is the correct ball.
  // In both cases it is set before the follow-up starts, so that the follow-up finds this round's
  // platform.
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
  // A negative id, also used when there is no database, means there is no mission to report. The
  // round number has not moved on yet, so the id and the picture belong to the round just
  // resolved.
  if (missionID >= 0 && events && profile &&
      (currentModeType == ModesTypes::TutorialMode || currentModeType == ModesTypes::LeaguesMode)) {
    events->MissionCompleted(missionID, PictureIdOfRound(CurrentRoundID()), profile->GetCoins(),
                             MissionLeagueType(), PlayerAccess(GetEngine()).relaxedRace);
  }
  MatchDisplay* display = Display();
  // The answer is tested again because a mode that continues on failure also gets here after a
  // wrong one. The total is read after the star is added, so the animation starts one lower: going
  // from 7 to 8 stars passes 7, 1 and 8.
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
  // The round number advances later, so the coming round is passed as current plus one: round 3 of
  // 7 gives 4 and 7, and the last round gives 8 and 7.
  if (display) display->ActivateRoundAnimations(CurrentRoundID() + 1, roundsAmount);
  co_await Wait(currentModeType == ModesTypes::TutorialMode ? kTutorialContinueDelay
                                                            : kContinueDelay);
  Restart(correctAnswerByIndex, playerAnswer);
}

Sequence LogicManager::StartUIGamePhase() {
  const int round = CurrentRoundID();
  const int correctAnswer = GetCorrectAnswerByPhaseIndex(round - 1);
  // A missing player counts as a wrong answer.
  const bool isPlayerCorrect = player && player->ChosenAnswer() == correctAnswer;
  MatchSounds* sounds = Sounds();
  MatchDisplay* display = Display();
  if (sounds) sounds->PlaySound(Enums::SoundType::TimerStandOnAnswer);
  // Here the stretch is multiplied in beforehand and the timer gets the final length, while the
  // stage variant hands over wait and stretch separately.
  const float revealWait = revealPictureTime * ChoiceTimeStretch(GetEngine());
  if (display) display->SetBonusRevealTimer(revealWait);
  co_await Wait(revealWait);

  if (sounds) sounds->StopSound(Enums::SoundType::TimerStandOnAnswer);
  if (display) display->FromQuestionToAnswerPanel(round - 1, correctAnswer, isPlayerCorrect);
  const auto slot = static_cast<size_t>(round - 1);
  if (isPlayerCorrect) {
    // The reward function counts from 0: round 1 pays 15, round 2 pays 30 and round 3 pays 45, so
    // three right answers in a row from the start add 90 to the pool.
    SetCurrentCoinsPool(CurrentCoinsPool() + GetBonusCoinsRewardByRound(round - 1));
    if (slot < bonusRoundsCompleted.size()) bonusRoundsCompleted[slot] = true;
    PlayOneShot(Enums::SoundType::CorrectAnswer);
  } else {
    // Written explicitly so that a replayed round replaces an earlier result in its slot.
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
  // Testing the round number here would be wrong once it has advanced: after round 4 of 5 it could
  // read 5, and the choice for the last round would stay closed.
  if (wasLastRound) co_return;
  co_await Wait(kBonusReopenDelay);
  // StartPhase closed the choice; in the bonus mode this sequence opens it again for the next
  // question.
  SetIsPlayerCanChooseState(true);
}

}  // namespace qr

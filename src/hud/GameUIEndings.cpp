// GameUI: the chains of panels after a round and at the end of a stage, the lose panels with the
// revive countdown, and the scene exits.

#include "contestants/DummyCharacter.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/NewInGameName.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"
#include "services/ScenesManager.h"
#include "services/SoundManager.h"

namespace qr {

using Modes = Enums::ModesTypes;
using Panels = Enums::PanelTypes;
using View = Enums::GameCameraPositionTypes;
using Sound = Enums::SoundType;

namespace {

// Drives what follows a finished round: the won-round count, the stage-won and reward panels, the
// lose panels with their timers, and the exits to another scene. Sequences pace each panel with
// waits, while button handlers and the gift wheel move on to the next one, some of them through an
// interstitial whose callback carries the flow further. The path depends on the mode, on
// isGiftTurn and on how the started stage compares with the last one. Callbacks hold a Ref to the
// GameUI and test it, because they can run later. Without a publisher service the callback runs at
// once, so the flow does not stall.
void ShowInterstitial(Engine& engine, std::string_view placement, std::function<void()> next) {
  if (auto* services = engine.GetService<PublisherServices>()) {
    services->ShowInterstitial(placement, std::move(next));
    return;
  }
  next();
}

// For sounds that last as long as a count runs: each caller has to pair this with StopHeld on
// every path that ends the count.
void PlayHeld(Sound sound) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sound);
}

void StopHeld(Sound sound) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->StopSound(sound);
}

void SetActive(const Ref<GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

// Switches the whole game object that owns the component, not just the component. An empty
// reference is ignored, so callers can pass optional parts directly.
template <class T>
void SetActiveOf(const Ref<T>& component, bool value) {
  if (component) component->gameObject().SetActive(value);
}

void SetButtonInteractable(const Ref<Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

void GameUI::ToMainMenu() {
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->ToMainMenuScene();
}

void GameUI::OnMainMenuButtonToScenesManager() {
  ToMainMenu();
}

void GameUI::OnChangeNameButton() {
  PlayButtonSound();
  if (newInGameName) newInGameName->ToggleFirstTimeNameRequestPanel(true);
}

void GameUI::OnRestartSceneToSceneManager() {
  // The mode variables are reset before the restart is requested, so the new run does not begin
  // with the values of the old one.
  if (GameDatabase* db = GameDatabase::Instance()) db->ResetModesVariables();
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->RestartScene();
}

void GameUI::ResetStageCosmetics() {
  if (!gameStageManager) return;
  // The logic manager's stage is preferred and the stage manager's is the fallback. Without a
  // stage manager the method has already returned, even if the logic manager has a stage.
  Ref<Stage> stage = logicManager && logicManager->currentStage ? logicManager->currentStage
                                                                : gameStageManager->currentStage;
  if (stage) stage->UpdateDoorsAndAnswersCosmetics(-1, Enums::AnswerStateType::None);
}

void GameUI::StartCoinButtonConsequence(Enums::CoinButtonType buttonType) {
  StartSequence(CoinButtonsDelayWithConsequence(buttonType));
}

// ---- Round change.

Sequence GameUI::RoundChangeSequence(int currentRound, int maxRound) {
  co_await Wait(1.0f);
  StartCompetitorsUpperPanelCount(currentModeType);
  UpdateCompetitorsPanelInformation(currentRound);
  SetCanvasGroupVisible(Panels::WinRoundPanel);
  // Other modes are done once the panel is up. In a league, a round before the last starts the
  // answer timer, and it is started on the logic manager so that it belongs to that object and not
  // to this one. The last round plays the auras instead.
  if (currentModeType != Modes::LeaguesMode) co_return;
  if (currentRound < maxRound) {
    if (logicManager)
      logicManager->StartSequence(logicManager->PlayerAnswerDurationTimeCountSequence());
  } else if (uiAnimations) {
    uiAnimations->ActivateAurasAnimation();
  }
}

Sequence GameUI::TutorialRoundChangeSequence(int currentRound, int maxRound) {
  (void)currentRound;
  (void)maxRound;
  co_await Wait(1.0f);
  const Ref<GameUI> self(*this);
  ShowInterstitial(GetEngine(), "postTutorial", [self] {
    // The mode is tested when the callback runs, not when the ad is requested, since time may have
    // passed in between.
    if (self && self->currentModeType == Modes::TutorialMode)
      self->SetCanvasGroupVisible(Panels::WinRoundPanel);
  });
}

Sequence GameUI::WinLeagueRoundPanelSequence(bool withPanelVisible) {
  const int rounds = RoundsAmount();
  // Read before the waits below, so the decision at the end rests on the gift index as it was when
  // the sequence began.
  const int giftIndex = GetCurrentGiftIndex();
  if (withPanelVisible) {
    const GameDatabase* db = GameDatabase::Instance();
    // One is taken off both counts, so 20 competitors before and 12 now are shown as a fall from
    // 19 to 11.
    int start = db ? db->leaguePreviouslyCompetitorsLeft - 1 : 0;
    const int end = db ? db->leagueCurrentCompetitorsLeft - 1 : 0;
    SetText(leagueCompetitorsCountText, Fill("{0}", start));
    co_await Wait(0.5f);
    PlayHeld(Sound::CompetitorsDecrease);
    const int drop = start - end;
    // Nothing to count down. This branch also keeps the step below from dividing by zero, and it
    // must stop the sound that has already started.
    if (drop <= 0) {
      StopHeld(Sound::CompetitorsDecrease);
      co_await Wait(1.0f);
    } else {
      float time = 0.5f;
      // The whole fall takes about half a second whatever its size: a drop of 8 gives steps of
      // 0.0625 s, and the eighth pass brings the time to 0 and ends the loop.
      const float step = 0.5f / static_cast<float>(drop);
      co_await Wait(step);
      while (true) {
        --start;
        time -= step;
        SetText(leagueCompetitorsCountText, Fill("{0}", start));
        if (time > 0.0f) {
          co_await Wait(step);
          continue;
        }
        // For other drops the rounded step can leave a sliver of time and cause one pass too many,
        // so the exact end value is written last.
        SetText(leagueCompetitorsCountText, Fill("{0}", end));
        StopHeld(Sound::CompetitorsDecrease);
        co_await Wait(1.0f);
        break;
      }
    }
  }
  if (FirebaseEventsManager* events = FirebaseEventsManager::Instance()) {
    if (const GameDatabase* db = GameDatabase::Instance())
      events->OnRateUsShowRequest(db->GetMissionID(CurrentRoundID()) - 2);
  }
  // With 5 rounds, a gift index of 3 ends the sequence here and leaves the panel up. An index of 5
  // or more carries on by itself, to the gift wheel on a gift turn and otherwise straight to the
  // continue step.
  if (giftIndex < rounds) co_return;
  UpdateUpperPanelCoinsText(CoinPool());
  if (isGiftTurn) {
    if (logicManager) SetActiveOf(logicManager->leagueModelDummy, false);
    SetCanvasGroupVisible(Panels::GiftPanel);
  } else {
    FromLeagueCompetitorPanelByContinue();
  }
}

// Reached from the end of WinLeagueRoundPanelSequence and from the gift wheel's callback. All the
// work sits inside the ad callback, so the panel stays as it is until the ad step is over.
void GameUI::FromLeagueCompetitorPanelByContinue() {
  const Ref<GameUI> self(*this);
  ShowInterstitial(GetEngine(), "postLevel", [self] {
    if (!self) return;
    GameUI& ui = *self;
    // The count may still be running when the player continues. Stopping its sequence below would
    // skip its own StopHeld, so the sound is ended here.
    StopHeld(Sound::CompetitorsDecrease);
    ui.Show(ui.leagueCompetitorsContinueButtonCanvasGroup, false);
    if (ui.logicManager) ui.logicManager->RemoveAdditionalDelayWhenAISearchForTarget();
    ui.StopSequence(ui.winLeagueRoundPanelHandle);
    ui.SetOpacity(ui.leagueProgressPanel, 1.0f);
    ui.FadeOut(ui.winLeagueRoundPanel);
    if (ui.uiAnimations) ui.uiAnimations->SetIsTimerMultiplierTextAnimation(false);
    // After the last round the stage-won panel takes over and no further round is prepared.
    // Otherwise the doors are reset and the panel faded before the next round is requested.
    if (ui.GetIsLastRoundInStageWon()) {
      ui.SetCanvasGroupVisible(Panels::WinStagePanel);
      return;
    }
    ui.ResetStageCosmetics();
    ui.FadeOut(ui.winLeaguePanel);
    ui.ControllerContinueToNextRound(2.0f);
    if (ui.logicManager) ui.logicManager->TryRecreatingMissingAIs();
  });
}

// The bonus mode's counterpart of the league continue step: it has the same split on the last
// round, but shows no ad, resets no doors and recreates no AIs.
void GameUI::FromBonusPanelByContinue() {
  StopSequence(winLeagueRoundPanelHandle);
  FadeOut(winLeagueRoundPanel);
  if (uiAnimations) uiAnimations->SetIsTimerMultiplierTextAnimation(false);
  if (GetIsLastRoundInStageWon()) {
    SetCanvasGroupVisible(Panels::WinStagePanel);
    return;
  }
  FadeOut(winLeaguePanel);
  ControllerContinueToNextRound(0.5f);
}

// ---- League stage won.

void GameUI::UpdateWinGameStatistics() {
  if (const GameDatabase* db = GameDatabase::Instance())
    SetText(winStageStatisticsText,
            Fill("{0}% of players reached it!", db->GetPlayersStatisticsByLeagueStage()));
}

Sequence GameUI::WinLeagueStagePanelSequence() {
  co_await Wait(1.0f);
  // Only the final stage marks the league as finished: with 5 stages, stage 4 returns here and
  // stage 5 sets the profile flag and shows the trophy.
  if (currentStartedStage < currentStartedMaxStage) co_return;
  if (GameManager* profile = GameManager::Instance()) profile->UpdateIsJustFinishedLeague(true);
  if (uiAnimations) uiAnimations->SetProgressTrophyVisibility();
}

void GameUI::OnLeagueTrophyNextButton() {
  PlayButtonSound();
  ToWinLeagueModelPanel();
}

void GameUI::ToWinLeagueModelPanel() {
  MoveCamera(View::Win, true);
  SetCanvasGroupVisible(Panels::ModelPanel);
}

Sequence GameUI::WinLeagueModelPanelSequence() {
  GameManager* profile = GameManager::Instance();
  if (!profile ||
      profile->GetModelReward(-1).specificRewardType != Enums::GiftMoreSpecificRewardTypes::Model) {
    // When the reward is not a model there is no progress to show, so the panel is made
    // transparent and the bar is left alone.
    SetOpacity(modelProgressPanel, 0.0f);
    co_return;
  }
  SetOpacity(modelProgressPanel, 1.0f);
  // The floor of 1 keeps the divisions below valid if no stage count is set. For stage 3 of 5 the
  // bar runs from 2/5 to 3/5, so the text goes from 40% to 60%.
  const float max = static_cast<float>(std::max(currentStartedMaxStage, 1));
  const float higher = static_cast<float>(currentStartedStage) / max;
  const float lower = static_cast<float>(currentStartedStage - 1) / max;
  co_await Wait(0.5f);
  float t = 0.0f;
  const float diff = higher - lower;
  PlayHeld(Sound::CompetitorsIncrease);
  const auto show = [this](float value) {
    if (modelProgressSlider) modelProgressSlider->SetValue(value);
    SetText(modelProgressText, Fill("New skin {0}%", static_cast<long long>(value * 100.0f)));
  };
  while (t < 1.0f) {
    co_await NextFrame();
    t += GetTime().DeltaTime();
    show(t * diff + lower);
  }
  // The last frame usually carries t past 1, and with it the bar past its goal, so the exact end
  // value is written once more.
  show(higher);
  StopHeld(Sound::CompetitorsIncrease);
}

void GameUI::OnLeagueDoubleCoinsRewardBySkip() {
  PlayButtonSound();
  // Both choices are locked first, because the panel stays up for another 2 seconds and a second
  // press would start the payout again.
  SetButtonInteractable(modelDoubleCoinsButton, false);
  SetButtonInteractable(modelSkipDoubleCoinsButton, false);
  const int coins = GameManager::Instance() ? GameManager::Instance()->GetCoins() : 0;
  // The profile total is taken to include the pool already. With 250 coins and a pool of 50, the
  // counter starts at 200, 50 coins fly, and it ends at 250.
  FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
      Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
      FlightOrigin::Screen(ScreenPointOf(modelSkipDoubleCoinImage)), coins - CoinPool(), CoinPool(),
      coins);
  StartCoinButtonConsequence(Enums::CoinButtonType::ModelSkipDoubleCoins);
}

Sequence GameUI::CoinButtonsDelayWithConsequence(Enums::CoinButtonType buttonType) {
  // The wait leaves the coins time to fly before the panel changes. Model buttons then lead on to
  // the reward step, while survival and bonus buttons leave for the main menu.
  co_await Wait(2.0f);
  switch (buttonType) {
    case Enums::CoinButtonType::ModelSkipDoubleCoins:
    case Enums::CoinButtonType::ModelDoubleCoins:
      StartSequence(ToWinLeagueModelRewardPanelSequence());
      break;
    case Enums::CoinButtonType::SurvivalSkipDoubleCoins:
    case Enums::CoinButtonType::SurvivalDoubleCoins:
    case Enums::CoinButtonType::BonusSkipDoubleCoins:
    case Enums::CoinButtonType::BonusDoubleCoins:
      ToMainMenu();
      break;
    case Enums::CoinButtonType::None:
      break;
  }
}

Sequence GameUI::ToWinLeagueModelRewardPanelSequence() {
  SetOpacity(modelFirstPanelCanvasGroup, 0.0f);
  SetOpacity(coinsPanel, 0.0f);
  SetOpacity(postGameStarsPanel, 0.0f);
  // A new character is unlocked only at the end of the league, so earlier stages go on to the
  // bonus offer or the main menu after a short pause.
  if (currentStartedStage < currentStartedMaxStage) {
    co_await Wait(1.0f);
    FromModelByModelIsNull();
    co_return;
  }
  // The order of the conditions matters: the controller call comes first, and the reward struct is
  // read only once that call has returned true.
  const bool isModel = ControllerSetModelRewardAtEndOfLeague() && logicManager &&
                       logicManager->modelRewardStruct.specificRewardType ==
                           Enums::GiftMoreSpecificRewardTypes::Model;
  if (!isModel) {
    co_await Wait(1.0f);
    FromModelByModelIsNull();
    co_return;
  }
  Impression(unlockNewCharacterRVButton);
  MoveCamera(View::NewModel, true);
  SetOpacity(modelSecondPanelCanvasGroup, 1.0f);
  if (logicManager) SetActiveOf(logicManager->player, false);
  if (!IsCalmMotion(GetEngine())) SetActive(modelRevealParticle, true);
  co_await Wait(0.5f);
  // Checked again after the wait, as the manager or the dummy may have gone in the meantime.
  if (logicManager && logicManager->leagueModelDummy) {
    logicManager->leagueModelDummy->gameObject().SetActive(true);
    logicManager->leagueModelDummy->ActivateSpecialRewardedAnimation();
  }
  if (modelSkipButton) {
    // This one button serves two purposes in turn. Old listeners are removed first, or a click
    // would run the earlier action as well. Here it gives up the character, and ModelEnding later
    // rebinds it to go to the main menu.
    modelSkipButton->RemoveAllClickListeners();
    const Ref<GameUI> self(*this);
    (void)modelSkipButton->AddClickListener([self] {
      if (self) self->FromModelByLoseIt();
    });
  }
  SetText(modelSkipButtonText, "LOSE IT");
  Show(modelCollectButtonCanvasGroup, true);
  if (uiAnimations) uiAnimations->ActivateModelButtonsPanelWithSkipDelayVisibility();
}

void GameUI::FromModelByModelIsNull() {
  // A gift turn ends at the main menu, while any other turn offers the bonus level. The player is
  // hidden first in that case.
  if (isGiftTurn) {
    ToMainMenu();
    return;
  }
  if (logicManager) SetActiveOf(logicManager->player, false);
  SetCanvasGroupVisible(Panels::BonusPanel);
}

void GameUI::FromModelByLoseIt() {
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  ShowInterstitial(GetEngine(), "skipUnlockCharacter", [self] {
    if (self) self->ModelEnding(true);
  });
}

// Closes the reward step, whether the character was kept or given up. Outside a gift turn the
// bonus panel opens. On a gift turn an earlier stage gets its next button, and the last stage goes
// to the main menu.
void GameUI::ModelEnding(bool isLoseIt) {
  if (logicManager) SetActiveOf(logicManager->leagueModelDummy, false);
  if (!isGiftTurn) {
    SetCanvasGroupVisible(Panels::BonusPanel);
    // With the character given up and the bonus panel open, the skip button is not needed again,
    // so it is not rebound.
    if (isLoseIt) return;
  } else if (currentStartedStage < currentStartedMaxStage) {
    SetOpacity(modelSecondPanelCanvasGroup, 0.0f);
    SetActiveOf(modelNextButton, true);
  } else {
    ToMainMenu();
  }
  if (modelSkipButton) {
    modelSkipButton->RemoveAllClickListeners();
    const Ref<GameUI> self(*this);
    (void)modelSkipButton->AddClickListener([self] {
      if (self) self->FromModelToMainMenuBySkip();
    });
  }
  SetText(modelSkipButtonText, "VISIT SHOP");
  Show(modelCollectButtonCanvasGroup, false);
}

void GameUI::FromModelToMainMenuBySkip() {
  PlayButtonSound();
  ToMainMenu();
}

void GameUI::OnLeagueModelNextStage() {
  OnNextStageButtonToScenesManager();
}

void GameUI::OnNextStageButtonToScenesManager() {
  GameManager* profile = GameManager::Instance();
  GameDatabase* db = GameDatabase::Instance();
  ScenesManager* scenes = ScenesManager::Instance();
  if (profile && profile->GetIsJustFinishedLeague()) ToMainMenu();
  const bool isLastStage = currentStartedStage >= currentStartedMaxStage;
  switch (currentModeType) {
    case Modes::LeaguesMode:
      // The new number of competitors is drawn before the scene change is requested, so the next
      // stage can start with it.
      if (db) db->SetRandomLeagueCompetitorsAmount();
      if (scenes) scenes->OnWinSceneChange(Modes::LeaguesMode, isLastStage);
      return;
    case Modes::SurvivalMode:
      if (db) db->SetRandomSurvivalCompetitorsAmount();
      // Survival goes on only while stages are left in the queue. An empty queue, or no database,
      // ends at the main menu.
      if (db && db->QueueLength() > 0) {
        if (scenes) scenes->OnWinSceneChange(Modes::SurvivalMode, isLastStage);
      } else {
        ToMainMenu();
      }
      return;
    case Modes::BonusMode:
    case Modes::TutorialMode:
      ToMainMenu();
      return;
  }
}

// ---- Bonus-level offer, survival and bonus endings.

void GameUI::OnLeagueBonusSkipButton() {
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  ShowInterstitial(GetEngine(), "skipBonusLevel", [self] {
    if (self) self->ToMainMenu();
  });
}

void GameUI::OnLeagueBonusNextStage() {
  // The same flag picks the panel to fade and the animation to switch off, so both act on the
  // variant that is on screen.
  FadeOut(isBonusAnimatedScreen ? winLeagueBonusAnimatedPanel : winLeagueBonusPanel);
  if (uiAnimations) uiAnimations->ActivateBonusPanelVisibility(false, isBonusAnimatedScreen);
  OnNextStageButtonToScenesManager();
}

void GameUI::OnSurvivalDoubleCoinsRewardBySkip() {
  PlayButtonSound();
  SetButtonInteractable(survivalDoubleCoinsButton, false);
  SetButtonInteractable(survivalSkipDoubleCoinsButton, false);
  const int coins = GameManager::Instance() ? GameManager::Instance()->GetCoins() : 0;
  FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
      Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
      FlightOrigin::Screen(ScreenPointOf(survivalSkipDoubleCoinImage)), coins - CoinPool(),
      CoinPool(), coins);
  StartCoinButtonConsequence(Enums::CoinButtonType::SurvivalSkipDoubleCoins);
}

void GameUI::OnSurvivalSkipButton() {
  PlayButtonSound();
  ToMainMenu();
}

// Picks the end of a bonus stage from the star count. With 0 stars or fewer the sad dummy plays
// and the camera goes to the lose view; a single star is enough for the win view.
void GameUI::SetBonusModeEndPanelByStarsAmount(int stars) {
  Show(bonusGamePanel, false);
  if (bonusModeUI) bonusModeUI->SetBonusEndType(BonusModeUI::GetBonusStarsStateByCount(stars));
  if (stars <= 0) {
    StartSequence(LoseDummySequence());
    StartSequence(GameCameraTransition(View::Lose, false));
    return;
  }
  MoveCamera(View::Win, true);
}

Sequence GameUI::WinBonusPanelSequence() {
  co_await Wait(2.0f);
  if (uiAnimations) uiAnimations->SetIsBonusCoinsCountStarted();
}

void GameUI::OnBonusDoubleCoinsRewardBySkip() {
  PlayButtonSound();
  SetButtonInteractable(bonusSkipDoubleCoinsButton, false);
  const int amount = BonusCoinsAmount();
  const int pool = CoinPool();
  const int coins = GameManager::Instance() ? GameManager::Instance()->GetCoins() : 0;
  // The pool is left out of the flight here. With 200 coins in the profile, a bonus of 80 and a
  // pool of 30, the counter starts at 150, 50 coins fly, and it ends at 200.
  FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
      Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
      FlightOrigin::Screen(ScreenPointOf(bonusSkipDoubleCoinImage)), coins + pool - amount,
      amount - pool, coins);
  StartCoinButtonConsequence(Enums::CoinButtonType::BonusSkipDoubleCoins);
}

Sequence GameUI::WinTutorialPanelSequence() {
  co_await Wait(0.1f);
  if (uiAnimations) uiAnimations->SetIsTutorialPanelStarted();
}

// ---- Lost round.

Sequence GameUI::LoseCanvasVisibilityDelay() {
  StartSequence(GameCameraTransition(View::Lose, false));
  if (gameStageManager) gameStageManager->SetIsLoseSkyVisibility(true);
  // Bonus and survival show the panel for 3 seconds and leave on their own. League and tutorial
  // end the sequence with the panel open and wait for a button.
  switch (currentModeType) {
    case Modes::BonusMode:
    case Modes::SurvivalMode:
      SetCanvasGroupVisible(Panels::LosePrematurePanel);
      co_await Wait(3.0f);
      ToMainMenu();
      co_return;
    case Modes::LeaguesMode: {
      const GameDatabase* db = GameDatabase::Instance();
      // Someone who has lost cannot be first, so the place is at least 2: a count of 1 still reads
      // as second, while a count of 7 is used as it is.
      const int place = std::max(db ? db->leagueCurrentCompetitorsLeft : 2, 2);
      SetText(loseLastRoundStatisticsText, std::to_string(place) + std::string(PlaceSuffix(place)));
      SetCanvasGroupVisible(GetCanRevive() ? Panels::LoseLastRoundPanel
                                           : Panels::LosePrematurePanel);
      co_return;
    }
    case Modes::TutorialMode:
      // The tutorial offers no skipped round, so the group is hidden before the panel appears.
      Show(losePrematureSkipRoundButton, false);
      SetCanvasGroupVisible(Panels::LosePrematurePanel);
      co_return;
  }
}

Sequence GameUI::LoseDummySequence() {
  if (!logicManager || !logicManager->losePrematureDummy) co_return;
  Ref<DummyCharacter> dummy = logicManager->losePrematureDummy;
  dummy->gameObject().SetActive(true);
  dummy->ActivateSadIdleAnimation();
  co_await Wait(0.5f);
  // The local reference is tested again because the dummy may have been destroyed during the wait.
  if (dummy) dummy->ActivateSadKickAnimation();
}

Sequence GameUI::LoseLastRoundCoinsCount() {
  int coins = CoinPool();
  // An empty pool leaves the text alone and avoids a division by zero below.
  if (coins <= 0) co_return;
  float time = 1.0f;
  // The loss is spread over about one second: 4 coins give steps of 0.25 s and show 3, 2, 1 and 0.
  const float step = 1.0f / static_cast<float>(coins);
  while (true) {
    co_await Wait(step);
    --coins;
    time -= step;
    SetText(loseLastRoundCoinsText, Fill("{0}", coins));
    if (time <= 0.0f) break;
  }
  // Rounding can let the loop run one pass too far and show -1, so the text is set to 0 at the
  // end.
  SetText(loseLastRoundCoinsText, "0");
}

Sequence GameUI::LoseLastRoundPanelSequence() {
  if (uiAnimations) uiAnimations->ActivateLoseLastRoundButtonsVisibility(true);
  const auto max = static_cast<float>(reviveMaxTime);
  float time = max;
  // Single precision on purpose: 5 s in steps of 0.02 leaves a small positive remainder after
  // 250 steps, so the countdown takes 251 waits.
  while (time > 0.0f) {
    co_await Wait(kReviveStepSeconds);
    time -= kReviveStepSeconds;
    if (reviveCountdownSlider && max > 0.0f) reviveCountdownSlider->SetValue(time / max);
  }
  // The last step takes the time just below zero, so the slider is set to exactly empty.
  if (reviveCountdownSlider) reviveCountdownSlider->SetValue(0.0f);
  if (GameDatabase* db = GameDatabase::Instance())
    db->LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes::LostStageToEndOfList);
  // After the last round there is no later one to skip to, so the player goes to the main menu.
  // Otherwise the skip-round offer is counted as shown and replaces the revive buttons.
  if (GetIsLastRoundInStage()) {
    ToMainMenu();
    co_return;
  }
  Impression(revivableLoseSkipRoundButton);
  if (uiAnimations) uiAnimations->ActivateLoseLastRoundSkipRoundButtonTrigger();
}

Sequence GameUI::LosePrematurePanelSequence() {
  // The skip-round offer comes up a moment after the panel itself, so the card is seen first
  // without it.
  co_await Wait(1.5f);
  // The tutorial's lose panel has no skip-round offer: the flag would bring the hidden button
  // back.
  if (currentModeType == Modes::TutorialMode) co_return;
  if (uiAnimations) uiAnimations->ActivateLosePrematurePanelSkipVisibility();
}

void GameUI::OnLoseLastRoundSkipButton() {
  PlayButtonSound();
  // Leaving by this button makes the same database request as a countdown that runs out, so giving
  // up early also moves the lost stage to the end of the list.
  if (GameDatabase* db = GameDatabase::Instance())
    db->LeagueDatabaseUpdateRequest(Enums::DatabaseUpdateMethodTypes::LostStageToEndOfList);
  ToMainMenu();
}

void GameUI::OnLosePrematureSkipButton() {
  PlayButtonSound();
  ToMainMenu();
}

void GameUI::OnRestartButton() {
  PlayButtonSound();
  OnRestartSceneToSceneManager();
}

void GameUI::BackToDefaultGameFromLosePanel() {
  // A later loss in this match opens its panel as fresh as the first one.
  ResetLoseOffers(false);
  SetOpacity(coinsPanel, 0.0f);
  // Undoes the lose view set up by LoseCanvasVisibilityDelay: the camera returns to its default
  // place and the doors lose the marks of the failed answer before play goes on.
  StartSequence(GameCameraTransition(View::Default, false));
  ResetStageCosmetics();
}

}  // namespace qr

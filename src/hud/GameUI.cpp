/*
 * Sets up the match display for the current mode and keeps its counters, round line and power-up
 * offers up to date. Awake gathers sibling components and remote flags; Start reads the game
 * database, prepares the texts and panels of the mode, then runs the steps shared by the modes.
 * Later updates write through small helpers that ignore missing elements, and timed changes run as
 * sequences. An offer button acts only while its availability flag is set, so each showing of an
 * offer can be used once.
 */
#include "hud/GameUI.h"

#include <algorithm>
#include <regex>

#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIProgressbar.h"
#include "hud/NewInGameName.h"
#include "hud/RVButton.h"
#include "hud/RouletteManager.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "services/ABTestManager.h"
#include "services/GameCameraAndLightsManager.h"
#include "services/SoundManager.h"

namespace qr {

using Modes = Enums::ModesTypes;

// ---- Rules.

std::string GameUI::TrophyTextOf(std::string_view leagueMemberName) {
  // Cuts at the first capital L, not at the whole word, so a league name must hold no earlier one.
  // Without any L, find returns npos and the full name is kept.
  const std::string name(leagueMemberName.substr(0, leagueMemberName.find('L')));
  // Static, so the pattern is compiled once. It matches a capital followed by at least one small
  // letter: "GrandMaster" yields "Grand" and "Master", while digits and lone capitals are dropped.
  static const std::regex word("([A-Z][a-z]+)");
  std::string text;
  for (auto it = std::sregex_iterator(name.begin(), name.end(), word); it != std::sregex_iterator();
       ++it)
    text += " " + it->str();
  return text;
}

std::string_view GameUI::PlaceSuffix(int place) {
  switch (place) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

int GameUI::CoinIconCount(int coins) {
  if (coins <= 0) return 0;
  // Adding 19 before the whole-number division rounds up: 20 coins give 39 / 20 = 1, 21 give 40 /
  // 20 = 2, and 500 give 25, which is cut to 10.
  return std::clamp((coins + 19) / 20, 0, 10);
}

std::string GameUI::Fill(std::string_view pattern, long long value) {
  std::string text(pattern);
  // Only the first "{0}" is replaced; a pattern without one comes back unchanged.
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

int GameUI::TimerMultiplierOf(int timerStateIndex) {
  if (timerStateIndex == 1) return 3;
  if (timerStateIndex == 2) return 2;
  return 1;
}

GameUI::CompetitorCounts GameUI::CountsOf(Modes modeType) {
  const GameDatabase* db = GameDatabase::Instance();
  // The default counts are 0, 0 and a maximum of 1, so callers see no drop and have a total they
  // can divide by.
  if (!db) return {};
  switch (modeType) {
    case Modes::TutorialMode:
      return {db->tutorialPreviouslyCompetitorsLeft, db->tutorialCurrentCompetitorsLeft,
              db->tutorialMaxCompetitorsLeft};
    case Modes::LeaguesMode:
      return {db->leaguePreviouslyCompetitorsLeft, db->leagueCurrentCompetitorsLeft,
              db->leagueMaxCompetitorsLeft};
    case Modes::SurvivalMode:
      return {db->survivalPreviouslyCompetitorsLeft, db->survivalCurrentCompetitorsLeft,
              db->survivalMaxCompetitorsLeft};
    case Modes::BonusMode:
      return {db->bonusPreviouslyCompetitorsLeft, db->bonusCurrentCompetitorsLeft,
              db->bonusMaxCompetitorsLeft};
  }
  return {};
}

// ---- Small helpers.

void GameUI::SetText(const Ref<Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void GameUI::SetOpacity(const Ref<CanvasGroup>& cg, float alpha) {
  if (cg) cg->SetAlpha(alpha);
}

void GameUI::Show(const Ref<CanvasGroup>& cg, bool isVisible) {
  SetCanvasGroupVisibility(cg.Get(), isVisible);
}

void GameUI::SetCanvasGroupVisibility(CanvasGroup* cg, bool isVisible) {
  if (cg) cg->SetVisible(isVisible);
}

void GameUI::PlayButtonSound() {
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlaySound(Enums::SoundType::GeneralButton);
}

void GameUI::ShowCanvasGroupFromButton(CanvasGroup* cg) {
  PlayButtonSound();
  SetCanvasGroupVisibility(cg, true);
}

void GameUI::HideCanvasGroupFromButton(CanvasGroup* cg) {
  PlayButtonSound();
  SetCanvasGroupVisibility(cg, false);
}

void GameUI::MoveCamera(Enums::GameCameraPositionTypes cameraPosType, bool isLerp) {
  // Calm motion: the camera cuts to the new view instead of gliding there.
  if (gameCameraAndLightsManager)
    gameCameraAndLightsManager->ToNewCameraTransform(cameraPosType,
                                                     isLerp && !IsCalmMotion(GetEngine()));
}

void GameUI::Impression(const Ref<RVButton>& button) {
  if (button) button->ShowRVImpression();
}

// ---- Lifecycle.

void GameUI::Awake() {
  // A sibling may be absent, so the methods below test each of these references before using it.
  uiAnimations = Ref<GameUIAnimations>(gameObject().GetComponent<GameUIAnimations>());
  coinCreator =
      Ref<WorldToScreenCoinsCreator>(gameObject().GetComponent<WorldToScreenCoinsCreator>());
  uiProgressbar = Ref<GameUIProgressbar>(gameObject().GetComponent<GameUIProgressbar>());
  rouletteManager = Ref<RouletteManager>(gameObject().GetComponent<RouletteManager>());
  bonusModeUI = Ref<BonusModeUI>(gameObject().GetComponent<BonusModeUI>());
  newInGameName = Ref<NewInGameName>(gameObject().GetComponent<NewInGameName>());
  // Without the flags service the three flags keep their default of false.
  if (const ABTestManager* flags = ABTestManager::Instance()) {
    isBonusAnimatedScreen = flags->bonusAnimatedScreen;
    isSpecialReveal = flags->specialReveal;
    isSidesReveal = flags->sidesReveal;
  }
}

void GameUI::Start() {
  GameDatabase* db = GameDatabase::Instance();
  if (!db) return;
  currentModeType = db->CurrentModeType();
  // Cleared before the mode adds its own listener, so one click does not trigger several
  // continuations. Only the league and survival modes add one below.
  if (leagueCompetitorsContinueButton) leagueCompetitorsContinueButton->RemoveAllClickListeners();
  // The click listeners capture this reference instead of a raw pointer and test it before
  // calling.
  const Ref<GameUI> self(*this);
  switch (currentModeType) {
    case Modes::BonusMode:
      MoveCamera(Enums::GameCameraPositionTypes::DefaultBonus, false);
      SetOpacity(coinsPanel, 1.0f);
      SetOpacity(leagueProgressPanel, 0.0f);
      Show(bonusGamePanel, true);
      Show(losePrematureButtonsCanvasGroup, false);
      SetText(stageText, "BONUS LEVEL");
      SetText(roundText, "");
      break;
    case Modes::LeaguesMode: {
      // The league opens on the previous count, from which the countdown sequence can later run to
      // the current one; survival opens on its current count.
      SetText(inGameCompetitorsCountText, Fill("{0}", db->leaguePreviouslyCompetitorsLeft));
      if (inGameCompetitorsSlider) inGameCompetitorsSlider->SetValue(1.0f);
      SetOpacity(inGameStarsPanel, 1.0f);
      currentStartedStage = db->CurrentLeagueStage();
      currentStartedMaxStage = db->maxStagesInCurrentLeague;
      SetText(stageText, Fill("TOURNAMENT #{0}", db->GetUntilCurrentLeagueStageCount()));
      isGiftTurn = db->GetIsGiftTurn();
      // The current stage is not finished yet, hence the minus 1: stage 2 of 4 gives 0.25 and the
      // text "NEW SKIN 25%". A maximum of 0 gives 0 instead of a division by zero.
      const float progress = currentStartedMaxStage > 0
                                 ? static_cast<float>(currentStartedStage - 1) /
                                       static_cast<float>(currentStartedMaxStage)
                                 : 0.0f;
      if (modelProgressSlider) modelProgressSlider->SetValue(progress);
      // The cast drops the fraction, so stage 2 of 3 shows 33%.
      SetText(modelProgressText, Fill("NEW SKIN {0}%", static_cast<long long>(progress * 100.0f)));
      // Emptied first so that the list holds just the pictures of the current league.
      unlockedThemesSprites.clear();
      for (const auto& picture : db->GetCurrentActiveGameStruct().themesSprites)
        unlockedThemesSprites.push_back(picture);
      if (leagueCompetitorsContinueButton) {
        (void)leagueCompetitorsContinueButton->AddClickListener([self] {
          if (self) self->FromLeagueCompetitorPanelByContinue();
        });
      }
      break;
    }
    case Modes::SurvivalMode:
      SetText(inGameCompetitorsCountText, Fill("{0}", db->survivalCurrentCompetitorsLeft));
      if (inGameCompetitorsSlider) inGameCompetitorsSlider->SetValue(1.0f);
      SetOpacity(leagueProgressHorizontalPanel, 0.0f);
      currentStartedStage = db->currentSurvivalStage;
      currentStartedMaxStage = db->GetModeMaxStagesCount();
      SetText(stageText, "SURVIVAL");
      UpdateSurvivalLevelText();
      // Without a trophy picture the image keeps the sprite it has.
      if (survivalRewardImage && db->currentSurvival.fullTrophySprite)
        survivalRewardImage->SetSprite(Sprite::FromTexture(db->currentSurvival.fullTrophySprite));
      Show(losePrematureButtonsCanvasGroup, false);
      if (leagueCompetitorsContinueButton) {
        (void)leagueCompetitorsContinueButton->AddClickListener([self] {
          if (self) self->OnNextStageButtonToScenesManager();
        });
      }
      break;
    case Modes::TutorialMode:
      SetOpacity(inGameCompetitorsCountPanel, 0.0f);
      Show(losePrematureButtonsCanvasGroup, false);
      Show(loseLastRoundSkipRoundButton, false);
      SetText(stageText, "TUTORIAL LEVEL");
      SetText(roundText, "");
      break;
  }
  UpdateUpperPanelCoinsText(0);
  if (const GameManager* profile = GameManager::Instance())
    UpdateInGameStarsText(profile->GetStars());
  // The bar has to be created before the request below can mark round 1 as the current one.
  if (uiProgressbar)
    uiProgressbar->CreateGameProgressbar(currentModeType, db->GetCurrentStageRoundsAmount());
  SetWinPanelSequenceByCurrentStageCompleted();
  if (uiProgressbar)
    uiProgressbar->RequestLeagueProgressRoundAnimation(
        Enums::UIProgressRoundAnimTypes::CurrentRound, 1);
  ShowIsWaitingForPlayersAnnouncement(true);
  // Without a match controller the ambiance falls back to Beach.
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlayAmbiance(logicManager ? logicManager->currentThemeType
                                      : Enums::SceneThemeTypes::Beach);
}

// ---- Counters and texts.

void GameUI::SetWinPanelSequenceByCurrentStageCompleted() {
  const GameDatabase* db = GameDatabase::Instance();
  if (fullTrophyImage && db && db->GetLeagueStruct().badgeSprite)
    fullTrophyImage->SetSprite(Sprite::FromTexture(db->GetLeagueStruct().badgeSprite));
  GameManager* profile = GameManager::Instance();
  // The badge above needs only the database and the text below only the profile, so one can be
  // updated without the other.
  if (!profile) return;
  const auto league = static_cast<Enums::LeagueTypes>(profile->GetCurrentLeauge());
  // The text is derived from the enumerator's name, so renaming a LeagueTypes member changes what
  // the player reads.
  SetText(wonTrophyText, TrophyTextOf(EnumName(league)));
}

void GameUI::ShowIsWaitingForPlayersAnnouncement(bool isVisible) {
  // The branches mirror each other: the waiting text is written before it is revealed, and the
  // usual label returns only after hiding has been requested.
  if (isVisible) {
    SetText(announcementText, "PLAYERS JOINING THE ROUND");
    if (uiAnimations) uiAnimations->SetIsWaitingPlayersVisibility(true);
  } else {
    if (uiAnimations) uiAnimations->SetIsWaitingPlayersVisibility(false);
    SetText(announcementText, "COMPETITORS");
  }
}

void GameUI::UpdateUpperPanelCoinsText(int coins) {
  SetText(coinsText, Fill("{0}", coins));
}
void GameUI::UpdateInGameStarsText(int stars) {
  SetText(inGameStarsText, Fill("{0}", stars));
}
void GameUI::UpdatePostGameStarsText(int stars) {
  SetText(postGameStarsText, Fill("{0}", stars));
}
void GameUI::UpdateCoinsText(int coins) {
  SetText(earnedCoinsText, Fill("{0}", coins));
}
void GameUI::UpdateLeagueLevelText(int roundID) {
  SetText(roundText, Fill("ROUND {0}", roundID));
}
void GameUI::UpdateSurvivalLevelText() {
  if (const GameDatabase* db = GameDatabase::Instance())
    SetText(roundText, Fill("ROUND {0}", db->currentSurvivalStage));
}

void GameUI::ActivateRoundAnimations(int round, int maxRound) {
  (void)maxRound;
  // Returns at once; the marks on the progress bar change later, inside the sequence.
  StartSequence(ActivateRoundAnimationsSequence(round));
}

Sequence GameUI::ActivateRoundAnimationsSequence(int round) {
  // Round 1 has no finished round before it, so it skips both the completed mark and the wait.
  if (round != 1) {
    if (uiProgressbar) {
      // For round 3 this call gets 1 and the request below gets 2, the round just finished.
      uiProgressbar->OnRoundActivated(round - 2);
      uiProgressbar->RequestLeagueProgressRoundAnimation(
          Enums::UIProgressRoundAnimTypes::CompletedRound, round - 1);
    }
    // Gives the completed mark 2.5 seconds before the next round is marked. The wait also runs
    // when there is no progress bar.
    co_await Wait(2.5f);
  }
  if (uiProgressbar)
    uiProgressbar->RequestLeagueProgressRoundAnimation(
        Enums::UIProgressRoundAnimTypes::CurrentRound, round);
}

void GameUI::StartCompetitorsUpperPanelCount(Modes modeType) {
  const CompetitorCounts counts = CountsOf(modeType);
  const int drop = counts.previouslyLeft - counts.currentLeft;
  if (drop <= 0) return;
  // Chooses the length of the count in seconds. The division is in whole numbers, so a drop below
  // 100 gives 0.1 and a drop of 100 or more gives 0.5.
  const float max = std::clamp(static_cast<float>(drop / 100), 0.1f, 0.5f);
  StartSequence(UpperPanelCountLerpSequence(max));
}

void GameUI::WriteCompetitorsCounter(int count, float total) {
  SetText(inGameCompetitorsCountText, Fill("{0}", count));
  // The slider shows the share of the total that is left: 250 of 1000 gives 0.25. The test avoids
  // dividing by a total of 0.
  if (inGameCompetitorsSlider && total > 0.0f)
    inGameCompetitorsSlider->SetValue(static_cast<float>(count) / total);
}

Sequence GameUI::UpperPanelCountLerpSequence(float max) {
  // The counts are copied before the first wait, so later changes in the database do not affect a
  // running count.
  const CompetitorCounts counts = CountsOf(currentModeType);
  int start = counts.previouslyLeft - 1;
  const int end = counts.currentLeft - 1;
  const auto total = static_cast<float>(counts.max);
  co_await Wait(0.5f);
  // Also protects the division below, which needs a positive difference.
  if (start - end <= 0) co_return;
  float time = max;
  const float step = max / static_cast<float>(start - end);
  // Large drops fall in bigger steps so that the count needs fewer writes. From 999 down to 399
  // the difference is 600, the decrement 12, and 50 steps reach the end; under 100 apart the
  // decrement is 1.
  const int decrement = std::clamp((start - end) / 50, 1, 1000);
  // Stops at whichever comes first, the end value or the used-up time. The time is reduced by the
  // planned step, not by the time that really passed.
  while (time > 0.0f && start > end) {
    co_await Wait(step);
    time -= step;
    start -= decrement;
    WriteCompetitorsCounter(start, total);
  }
  // The loop may stop short of the end or pass it: with 149 to go, 75 steps of 2 land one below.
  // This write leaves the exact value on display.
  WriteCompetitorsCounter(end, total);
}

void GameUI::UpdateCompetitorsPanelInformation(int round) {
  SetText(leagueCompetitorsRoundText, Fill("ROUND {0}\nCOMPLETE!", round));
  SetText(leagueCompetitorsCoinsText, Fill("{0}", CoinPool()));
  // `round` counts from 1 while the controller is asked with one less, so round 1 is looked up as
  // 0.
  if (logicManager && logicManager->GetIsSpecialRevealOrSideReveal(round - 1)) {
    SetOpacity(leagueCompetitorsTimerMultiplierPanel, 1.0f);
    // Without a stage manager the state is 0, which shows as "x1".
    const int state = gameStageManager ? gameStageManager->CurrentTimerStateIndex() : 0;
    SetText(leagueCompetitorsTimerMultiplierText, Fill("x{0}", TimerMultiplierOf(state)));
  } else {
    SetOpacity(leagueCompetitorsTimerMultiplierPanel, 0.0f);
  }
  const GameDatabase* db = GameDatabase::Instance();
  if (!db) return;
  // Other modes leave the count text untouched.
  if (currentModeType == Modes::LeaguesMode)
    SetText(leagueCompetitorsCountText, Fill("{0}", db->leaguePreviouslyCompetitorsLeft));
  else if (currentModeType == Modes::SurvivalMode)
    SetText(leagueCompetitorsCountText, Fill("{0}", db->survivalPreviouslyCompetitorsLeft));
}

void GameUI::TryShowCompetitorsContinueButton() {
  if (GetCurrentGiftIndex() == RoundsAmount()) return;
  Show(leagueCompetitorsContinueButtonCanvasGroup, true);
}

void GameUI::UpdateBonusModeStarsAmount(const std::vector<bool>& roundsCompleted) {
  // Counted afresh from the whole list, so calling this twice with the same rounds does not add
  // stars twice.
  bonusStarsAmount =
      static_cast<int>(std::count(roundsCompleted.begin(), roundsCompleted.end(), true));
  if (bonusModeUI) bonusModeUI->SetCurrentStars(bonusStarsAmount);
}

// The controller has just rebuilt its gift list; the wheel still holds the list of its last
// spin, so the picture is taken from the controller's.
void GameUI::UpdateUIGiftRewardByListIndex(int index) {
  if (!rouletteManager || !logicManager) return;
  const auto& gifts = logicManager->giftRewardsStructs;
  // The sign is tested before the cast, because a negative index would become a huge size_t. An
  // index out of range leaves the shown picture as it is.
  if (index < 0 || static_cast<size_t>(index) >= gifts.size()) return;
  rouletteManager->ShowGiftReward(gifts[static_cast<size_t>(index)]);
}

bool GameUI::IsFirstGiftSpin() const {
  return !rouletteManager || rouletteManager->isFirstGiftSpin;
}

void GameUI::GiftOpenning(int giftIndex) {
  if (rouletteManager) rouletteManager->GiftOpenning(giftIndex);
}

// ---- Power-up offers.

void GameUI::ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime) {
  // Each argument only switches its offer on; false does not hide one that is already showing,
  // which is the task of HidePowerUpOffers.
  if (isClue) {
    Impression(useClueRVButton);
    isClueAvailable = true;
    if (uiAnimations) uiAnimations->SetIsClueRevealed(true);
  }
  if (isRemoveAnswer) {
    Impression(removeAnswerRVButton);
    isRemoveAnswerAvailable = true;
    if (uiAnimations) uiAnimations->SetIsRemoveAnswerRevealed(true);
  }
  if (isMoreTime) {
    Impression(moreTimeRVButton);
    isMoreTimeAvailable = true;
    if (uiAnimations) uiAnimations->SetIsMoreTimeRevealed(true);
  }
}

void GameUI::HidePowerUpOffers() {
  // The flags are cleared before the early return, so the offers stop responding even when there
  // are no animations to hide them.
  isClueAvailable = isRemoveAnswerAvailable = isMoreTimeAvailable = false;
  if (!uiAnimations) return;
  uiAnimations->SetIsClueRevealed(false);
  uiAnimations->SetIsRemoveAnswerRevealed(false);
  uiAnimations->SetIsMoreTimeRevealed(false);
}

// The flag is cleared before the controller is called, so a second click, or one arriving during
// that call, is ignored. The two buttons below keep the same order.
void GameUI::OnClueButton() {
  if (!isClueAvailable) return;
  isClueAvailable = false;
  if (uiAnimations) uiAnimations->SetIsClueRevealed(false);
  ControllerOnPowerUp(Enums::RVButtonsTypes::UseClue);
}

void GameUI::OnRemoveAnswerButton() {
  if (!isRemoveAnswerAvailable) return;
  isRemoveAnswerAvailable = false;
  if (uiAnimations) uiAnimations->SetIsRemoveAnswerRevealed(false);
  ControllerOnPowerUp(Enums::RVButtonsTypes::RemoveAnswer);
}

void GameUI::OnMoreTimeButton() {
  if (!isMoreTimeAvailable) return;
  isMoreTimeAvailable = false;
  if (uiAnimations) uiAnimations->SetIsMoreTimeRevealed(false);
  // The offer type is all the controller receives; the display itself does not apply the power-up.
  ControllerOnPowerUp(Enums::RVButtonsTypes::MoreTime);
}

}  // namespace qr

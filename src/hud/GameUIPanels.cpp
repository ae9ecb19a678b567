// GameUI: the panel switch, the delayed reveal with its follow-ups, the fade-out and the camera
// change with a fade.

#include <vector>

#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/ThemePicturesDisplay.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "services/GameCameraAndLightsManager.h"

namespace qr {

using Modes = Enums::ModesTypes;
using Panels = Enums::PanelTypes;
using View = Enums::GameCameraPositionTypes;

namespace {

// Seconds of the springy scale-in a panel makes when it is revealed; it starts this much
// smaller than its laid-out size.
constexpr float kPanelPopSeconds = 0.35f;
// A factor, not a difference: the panel starts at 85 % of its laid-out size and grows by the
// remaining 0.15.
constexpr float kPanelPopFrom = 0.85f;

// Announces the theme pictures on a win panel; nothing without an announcement on the panel.
template <typename List>
void ShowThemePictures(const Ref<Component>& announcement, const List& pictures) {
  // The reference is held as a plain Component, so the cast does two jobs: it yields null both for
  // an empty reference and for a component of another type.
  auto* display = dynamic_cast<ThemePicturesDisplay*>(announcement.Get());
  if (!display) return;
  // Copies the list into a vector, so callers can pass whatever container holds their pictures.
  display->SetThemesImagesSprites(std::vector<PictureSprite>(pictures.begin(), pictures.end()));
}

// A child stretched over its whole panel with a picture of its own: a dim behind a card.
// Null for any other child.
RectTransform* Backdrop(const Transform& child) {
  // Anchors at 0 and 1 with no size delta mean the child takes exactly its parent's rectangle. A
  // child inset by a few units has a non-zero delta, so it does not count and scales along with
  // the panel.
  RectTransform* rect = child.gameObject().GetComponent<RectTransform>();
  const bool fills = rect && rect->AnchorMin() == glm::vec2(0.0f) &&
                     rect->AnchorMax() == glm::vec2(1.0f) && rect->SizeDelta() == glm::vec2(0.0f);
  return fills && child.gameObject().GetComponent<Image>() ? rect : nullptr;
}

}  // namespace

// Moves the player to the win position the camera manager holds. Without a player, a camera
// manager or that position, nothing moves, and the win panel still opens.
void GameUI::PlayerToWinSpot(bool withTurnAround) {
  if (!logicManager || !logicManager->player || !gameCameraAndLightsManager ||
      !gameCameraAndLightsManager->playerModelWinTransform)
    return;
  logicManager->player->MoveToUIPositionAndUpdateCylinderVisibility(
      gameCameraAndLightsManager->playerModelWinTransform->transform().Position(), false,
      withTurnAround);
}

// Even a delay of 0 goes through the sequence, so the follow-up for panelType runs however the
// panel is revealed. The type selects that follow-up, not the panel itself.
void GameUI::RevealPanel(const Ref<CanvasGroup>& cg, Panels panelType, float delay) {
  StartSequence(CanvasGroupVisibleWithDelay(cg, panelType, delay));
}

void GameUI::FadeOut(const Ref<CanvasGroup>& cg) {
  if (!cg) return;
  // A panel the interface animator shows fades through its own follower, which would
  // otherwise put its opacity back on the next frame.
  if (auto* flag = cg->gameObject().GetComponent<AnimatorFlagPanel>()) {
    flag->Hide();
    return;
  }
  StartSequence(CanvasGroupHiddenLerp(cg));
}

// Clears offers left from an earlier loss before a lose panel is revealed. With instantly set the
// flags are reset on the spot; otherwise they go through their own hiding. An offer without an
// AnimatorFlagPanel is left untouched.
void GameUI::ResetLoseOffers(bool instantly) {
  if (uiAnimations) {
    uiAnimations->ActivateLoseLastRoundButtonsVisibility(false);
    uiAnimations->DeactivateLosePrematurePanelSkipVisibility();
  }
  for (const Ref<CanvasGroup>& offer :
       {loseLastRoundSkipRoundButton, losePrematureSkipRoundButton}) {
    if (!offer) continue;
    auto* flag = offer->gameObject().GetComponent<AnimatorFlagPanel>();
    if (!flag) continue;
    if (instantly)
      flag->ResetShowing();
    else
      flag->Hide();
  }
}

// Switches the interface to a panel by mode and progress. Each case sets texts, opacity and camera
// at once, then leaves the appearance to RevealPanel, whose delay lets the outgoing panel fade or
// the camera move first. What has to happen once the panel is visible belongs in PanelFollowUp,
// not here.
void GameUI::SetCanvasGroupVisible(Panels panelType) {
  GameDatabase* db = GameDatabase::Instance();
  GameManager* profile = GameManager::Instance();
  const int profileCoins = profile ? profile->GetCoins() : 0;
  switch (panelType) {
    case Panels::WinRoundPanel:
      if (currentModeType == Modes::BonusMode) {
        FromBonusPanelByContinue();
        return;
      }
      // Bonus mode has already left above, so this catches the other modes outside the leagues;
      // everything below is for leagues alone.
      if (currentModeType != Modes::LeaguesMode) {
        FromLeagueCompetitorPanelByContinue();
        return;
      }
      UpdateLeagueLevelText(CurrentRoundID());
      SetOpacity(leagueProgressPanel, 0.0f);
      // The shared league panel is revealed as WinPanel, which has no follow-up. The follow-up
      // belongs to the panel revealed on top of it, so it runs once and not twice.
      RevealPanel(winLeaguePanel, Panels::WinPanel, 0.0f);
      if (GetIsLastRoundInStageWon()) {
        // The last round of a stage runs the sequence directly with false and leaves
        // winLeagueRoundPanel unrevealed; other rounds reach it with true through PanelFollowUp.
        // Both paths share this handle and stop the earlier run first, so two runs never overlap.
        StopSequence(winLeagueRoundPanelHandle);
        winLeagueRoundPanelHandle = StartSequence(WinLeagueRoundPanelSequence(false));
        return;
      }
      RevealPanel(winLeagueRoundPanel, Panels::WinRoundPanel, 0.0f);
      return;

    case Panels::WinStagePanel:
      switch (currentModeType) {
        case Modes::BonusMode: {
          const int amount = BonusCoinsAmount();
          // The bar shows the balance less the bonus: with 500 coins in the profile and a bonus of
          // 120 it reads 380.
          UpdateUpperPanelCoinsText(profileCoins - amount);
          SetOpacity(coinsPanel, 1.0f);
          SetOpacity(leagueProgressPanel, 0.0f);
          if (bonusModeUI) bonusModeUI->UpdateBonusEarnedCoinsText(Fill("{0}", amount));
          PlayerToWinSpot(true);
          SetBonusModeEndPanelByStarsAmount(bonusStarsAmount);
          RevealPanel(winBonusPanel, Panels::WinStagePanel, 0.5f);
          return;
        }
        case Modes::LeaguesMode:
          Impression(doubleMoneyFinishStageRVButton);
          UpdateUpperPanelCoinsText(profileCoins - CoinPool());
          if (profile) UpdatePostGameStarsText(profile->GetStars());
          SetOpacity(coinsPanel, 1.0f);
          SetOpacity(postGameStarsPanel, 1.0f);
          SetOpacity(leagueProgressPanel, 0.0f);
          SetText(earnedDoubleCoinsText, Fill("{0}", CoinPool() * 3));
          PlayerToWinSpot(false);
          RevealPanel(winLeaguePanel, Panels::WinPanel, 0.5f);
          // Stage 2 of 3 goes on to the model panel and stops here. Only when the started stage
          // has reached the maximum do the trophy view, the theme pictures and the stage panel
          // follow.
          if (currentStartedStage < currentStartedMaxStage) {
            ToWinLeagueModelPanel();
            return;
          }
          MoveCamera(View::Trophy, true);
          if (profile) profile->UpdateIsCollectionNotificationButton(true);
          ShowThemePictures(leagueThemesImages, unlockedThemesSprites);
          RevealPanel(winLeagueStagePanel, Panels::WinStagePanel, 0.5f);
          return;
        case Modes::SurvivalMode: {
          // A completed run reaches here twice (the controller's win and the round change's
          // continue): one panel, one impression.
          if (_isSurvivalPanelOpened) return;
          // Raised before the impression and the reveal, and nothing in this switch lowers it.
          // While it stays up, a further request returns at the check above.
          _isSurvivalPanelOpened = true;
          Impression(doubleMoneyFinishSurvivalRVButton);
          UpdateUpperPanelCoinsText(profileCoins - (db ? db->survivalModeCoinsPool : 0));
          SetOpacity(coinsPanel, 1.0f);
          SetOpacity(leagueProgressPanel, 0.0f);
          SetText(survivalEarnedCoinsText, Fill("{0}", CoinPool()));
          SetText(survivalEarnedDoubleCoinsText, Fill("{0}", CoinPool() * 3));
          RevealPanel(winSurvivalPanel, Panels::WinStagePanel, 0.0f);
          return;
        }
        case Modes::TutorialMode:
          PlayerToWinSpot(false);
          MoveCamera(View::Win, true);
          SetOpacity(leagueProgressPanel, 0.0f);
          if (db)
            ShowThemePictures(tutorialThemesImages, db->currentActiveTutorialStruct.themesSprites);
          RevealPanel(winTutorialPanel, Panels::WinStagePanel, 0.5f);
          return;
      }
      return;

    case Panels::LoseLastRoundPanel:
      Impression(reviveLevelRVButton);
      SetOpacity(coinsPanel, 1.0f);
      SetOpacity(leagueProgressPanel, 0.0f);
      SetText(loseLastRoundCoinsText, Fill("{0}", CoinPool()));
      SetText(loseLastRoundStageText,
              Fill("TOURNAMENT {0}", db ? db->GetUntilCurrentLeagueStageCount() : 1));
      SetText(loseLastRoundRoundText, Fill("ROUND {0}", CurrentRoundID()));
      // The slider is filled before the panel shows; the countdown itself starts only in
      // PanelFollowUp, after the reveal.
      if (reviveCountdownSlider) reviveCountdownSlider->SetValue(1.0f);
      // Must come before the reveal, or offers from an earlier loss could still be up when the
      // panel appears.
      ResetLoseOffers(true);
      RevealPanel(loseLastRoundPanel, Panels::LoseLastRoundPanel, 0.0f);
      return;

    case Panels::LosePrematurePanel:
      Impression(prematureLoseSkipRoundButton);
      ResetLoseOffers(true);
      SetOpacity(coinsPanel, 1.0f);
      SetOpacity(leagueProgressPanel, 0.0f);
      RevealPanel(losePrematurePanel, Panels::LosePrematurePanel, 0.0f);
      return;

    case Panels::GiftPanel:
      SetOpacity(coinsPanel, 1.0f);
      SetOpacity(leagueProgressPanel, 0.0f);
      // The round panel starts to fade now, while the gift panel waits half a second, so the two
      // do not appear at full strength together.
      FadeOut(winLeagueRoundPanel);
      // Undoes what the round panel's follow-up switched on.
      if (uiAnimations) uiAnimations->SetIsTimerMultiplierTextAnimation(false);
      MoveCamera(View::Roulette, false);
      RevealPanel(winLeagueGiftPanel, Panels::GiftPanel, 0.5f);
      return;

    case Panels::ModelPanel:
      SetOpacity(coinsPanel, 1.0f);
      SetOpacity(leagueProgressPanel, 0.0f);
      FadeOut(winLeagueGiftPanel);
      FadeOut(winLeagueStagePanel);
      RevealPanel(winLeagueModelPanel, Panels::ModelPanel, 0.5f);
      return;

    case Panels::BonusPanel:
      MoveCamera(View::Roulette, false);
      FadeOut(winLeagueModelPanel);
      // A free level takes precedence over the animated screen when the start button is chosen,
      // and it counts no impression. Which panel is revealed below still depends on
      // isBonusAnimatedScreen alone.
      if (db && db->isBonusLevelFree) {
        SetOpacity(bonusStartButtonRVPanelCanvasGroup, 0.0f);
        Show(bonusAnimatedFreeStartButtonCanvasGroup, true);
      } else if (isBonusAnimatedScreen) {
        Impression(openBonusAnimatedLevelRVButton);
        Show(bonusAnimatedStartButtonCanvasGroup, true);
      } else {
        Impression(openBonusLevelRVButton);
        SetOpacity(bonusStartButtonRVPanelCanvasGroup, 1.0f);
      }
      RevealPanel(isBonusAnimatedScreen ? winLeagueBonusAnimatedPanel : winLeagueBonusPanel,
                  Panels::BonusPanel, 0.5f);
      return;

    case Panels::None:
    // WinPanel serves only as a label for RevealPanel, so asking for it here does nothing.
    case Panels::WinPanel:
      return;
  }
}

// Takes the reference by value because the coroutine outlives the caller's reference. After the
// delay it makes the panel visible and usable, starts the pop and then runs the follow-up.
Sequence GameUI::CanvasGroupVisibleWithDelay(Ref<CanvasGroup> cg, Panels panelType, float delay) {
  co_await Wait(delay);
  // The panel may be gone after the wait; leaving here skips its follow-up as well.
  if (!cg) co_return;
  cg->SetAlpha(1.0f);
  cg->SetBlocksRaycasts(true);
  cg->SetInteractable(true);
  // Calm motion: the panel is simply there at its laid-out size, on the same frame.
  if (IsCalmMotion(GetEngine())) {
    // Also clears a scale that an earlier, unfinished pop may have left behind.
    cg->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  } else {
    // A backdrop filling the panel is held at the screen's size while the rest pops, so the
    // dim never shows as a box with undimmed margins around it.
    std::vector<Ref<RectTransform>> backdrops;
    // Only direct children are looked at; a full-size picture nested deeper scales with its
    // parent.
    for (const Transform* child : cg->transform().Children())
      if (RectTransform* backdrop = Backdrop(*child)) backdrops.emplace_back(*backdrop);
    // The callback holds references and tests them at each step, since the panel or a backdrop can
    // disappear while the tween runs.
    Sequence pop = TweenValue(GetTime(), kPanelPopSeconds, Ease::OutBack, [cg, backdrops](float k) {
      // At k = 0 the panel is at 0.85 and its backdrop at 1 / 0.85, about 1.18, so their product
      // stays 1. OutBack carries k past 1 for a moment, so the panel grows slightly beyond full
      // size before it settles at 1.
      const float scale = kPanelPopFrom + (1.0f - kPanelPopFrom) * k;
      if (cg) cg->transform().SetLocalScale({scale, scale, 1.0f});
      for (const Ref<RectTransform>& backdrop : backdrops)
        if (backdrop) backdrop->transform().SetLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
    });
    StartSequence(std::move(pop));
  }
  // The pop was started as a sequence of its own, so the follow-up does not wait for it to end.
  Sequence followUp = PanelFollowUp(panelType);
  co_await followUp;
}

// Starts what belongs to a panel once it is visible. The mode is read now, after the delay, not
// when the panel was requested. Most cases start separate sequences and end at once.
Sequence GameUI::PanelFollowUp(Panels panelType) {
  switch (panelType) {
    case Panels::WinRoundPanel:
      if (currentModeType != Modes::LeaguesMode) co_return;
      if (uiAnimations) uiAnimations->SetIsTimerMultiplierTextAnimation(true);
      StopSequence(winLeagueRoundPanelHandle);
      winLeagueRoundPanelHandle = StartSequence(WinLeagueRoundPanelSequence(true));
      co_return;
    case Panels::WinStagePanel:
      if (currentModeType == Modes::BonusMode)
        StartSequence(WinBonusPanelSequence());
      else if (currentModeType == Modes::TutorialMode)
        StartSequence(WinTutorialPanelSequence());
      else if (currentModeType == Modes::LeaguesMode)
        StartSequence(WinLeagueStagePanelSequence());
      co_return;
    case Panels::LoseLastRoundPanel:
      if (logicManager) logicManager->OnChangeRequestToLastIndex();
      StartSequence(LoseDummySequence());
      StartSequence(LoseLastRoundCoinsCount());
      StartReviveCountdown();
      co_return;
    case Panels::LosePrematurePanel:
      StartSequence(LoseDummySequence());
      StartSequence(LosePrematurePanelSequence());
      co_return;
    case Panels::ModelPanel:
      StartSequence(WinLeagueModelPanelSequence());
      co_return;
    // Unlike the other cases this one is awaited, so the reveal sequence lasts until the skip
    // buttons are shown. Stopping it earlier would keep them from appearing.
    case Panels::BonusPanel: {
      Sequence buttons = BonusPanelButtonsDelay();
      co_await buttons;
      co_return;
    }
    case Panels::None:
    case Panels::WinPanel:
    case Panels::GiftPanel:
      co_return;
  }
}

// Both skip buttons are shown after two seconds, whichever bonus panel is open, so no choice
// between the two is needed here.
Sequence GameUI::BonusPanelButtonsDelay() {
  if (uiAnimations) uiAnimations->ActivateBonusPanelVisibility(true, isBonusAnimatedScreen);
  co_await Wait(2.0f);
  Show(bonusSkipButtonCanvasGroup, true);
  Show(bonusAnimatedSkipButtonCanvasGroup, true);
}

// Stops a countdown that is still running before starting a new one, so a second call restarts it
// rather than running two side by side.
void GameUI::StartReviveCountdown() {
  StopSequence(loseLastRoundHandle);
  loseLastRoundHandle = StartSequence(LoseLastRoundPanelSequence());
}

// Input is cut off before the first step, so a panel that is fading out can no longer be pressed.
// A group already at zero opacity skips the loop and takes no time.
Sequence GameUI::CanvasGroupHiddenLerp(Ref<CanvasGroup> cg) {
  if (!cg) co_return;
  cg->SetBlocksRaycasts(false);
  cg->SetInteractable(false);
  float t = cg->Alpha();
  while (t > 0.0f) {
    co_await Wait(kFadeStepSeconds);
    // The group can be destroyed between two steps, so it is tested again after every wait.
    if (!cg) co_return;
    t -= kFadeStep;
    cg->SetAlpha(t);
  }
  // The last step can overshoot. Were the step 0.3, an opacity of 1 would go 0.7, 0.4, 0.1, -0.2,
  // and this line brings it to exactly 0.
  cg->SetAlpha(0.0f);
}

Sequence GameUI::GameCameraTransition(Enums::GameCameraPositionTypes cameraPosType, bool withLerp) {
  // Calm motion: no dark dip, but the cut still comes 0.2 s later, so the round keeps its pace.
  if (uiAnimations && !IsCalmMotion(GetEngine())) uiAnimations->ActiveFadeInAnimation();
  co_await Wait(0.2f);
  MoveCamera(cameraPosType, withLerp);
  // Only a return to the default view clears the lose sky; a move to another view leaves it as it
  // is.
  if (cameraPosType == View::Default && gameStageManager)
    gameStageManager->SetIsLoseSkyVisibility(false);
}

}  // namespace qr

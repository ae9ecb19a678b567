/*
 * Passes the match's display requests on to the GameUI of the current scene, or to one of its
 * parts, such as the learn card, the progress bar or the bonus mode UI. A request first checks the
 * reference to the GameUI, and usually the part it needs, so a request without a target does
 * nothing. Requests that play over time are started as sequences on the GameUI and run on after
 * the call has returned; the caller is not told when they end. The only state kept here is that
 * reference, and Install puts the object into service, directly or behind a relay.
 */
#include "hud/GameUIMatchDisplay.h"

#include <memory>

#include "data/Levels.h"
#include "engine/core/Engine.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIProgressbar.h"
#include "hud/LearnCard.h"
#include "hud/RouletteManager.h"
#include "match/MatchDisplayRelay.h"

namespace qr {

namespace {

// Seconds the survival reward shows before the panel's buttons come back.
constexpr float kSurvivalRewardSeconds = 1.5f;

// Takes the reference by value so the waiting coroutine holds its own copy. The group can go away
// with its scene during the wait, so it is looked up only afterwards.
Sequence ShowAfter(Ref<CanvasGroup> group, float seconds) {
  co_await Wait(seconds);
  if (CanvasGroup* shown = group.Get()) GameUI::SetCanvasGroupVisibility(shown, true);
}

}  // namespace

GameUIMatchDisplay::GameUIMatchDisplay(GameUI& display) : _display(display) {}

void GameUIMatchDisplay::Install(Engine& engine, GameUI& display) {
  // A relay (the built-in player watching the match) hands the requests on to this display;
  // another kind of display keeps the match; the display of an earlier game scene is replaced.
  MatchDisplay* current = engine.GetService<MatchDisplay>();
  // The relay has to be tested first: it is a MatchDisplay but not a GameUIMatchDisplay, so the
  // check for foreign displays below would return and leave it without its inner display.
  if (auto* relay = dynamic_cast<MatchDisplayRelay*>(current)) {
    relay->SetInner(std::make_unique<GameUIMatchDisplay>(display));
    return;
  }
  // The null test matters: with no display installed the cast gives null as well, and without the
  // test the first install would return here.
  if (current && !dynamic_cast<GameUIMatchDisplay*>(current)) return;
  engine.AddService<MatchDisplay>(std::make_unique<GameUIMatchDisplay>(display));
}

void GameUIMatchDisplay::UpdateCoinsText(int coins) {
  if (_display) _display->UpdateCoinsText(coins);
}

// GameUI's method of the same name returns a Sequence, and StartSequence takes it over to run it.
void GameUIMatchDisplay::RoundChangeSequence(int currentRound, int maxRound) {
  if (_display) _display->StartSequence(_display->RoundChangeSequence(currentRound, maxRound));
}

void GameUIMatchDisplay::TutorialRoundChangeSequence(int currentRound, int maxRound) {
  if (_display)
    _display->StartSequence(_display->TutorialRoundChangeSequence(currentRound, maxRound));
}

void GameUIMatchDisplay::ActivateRoundAnimations(int round, int maxRound) {
  if (_display) _display->ActivateRoundAnimations(round, maxRound);
}

void GameUIMatchDisplay::TryShowCompetitorsContinueButton() {
  if (_display) _display->TryShowCompetitorsContinueButton();
}

void GameUIMatchDisplay::UpdateBonusModeStarsAmount(const std::vector<bool>& roundsCompleted) {
  if (_display) _display->UpdateBonusModeStarsAmount(roundsCompleted);
}

// The start point is wrapped as a world position, so callers must pass world coordinates, not
// screen ones.
void GameUIMatchDisplay::FlyingStarsAnimationCombinedWithStarsTextUpdate(
    Enums::CurrencyFlyingAnimationType flyingType, Enums::CurrencyPreAnimationType preType,
    const glm::vec3& from, int startValue, int amount, int endValue) {
  if (!_display) return;
  _display->FlyingStarsAnimationCombinedWithStarsTextUpdate(
      flyingType, preType, GameUI::FlightOrigin::World(from), startValue, amount, endValue);
}

// Shows the learn card only when the answer index is valid and the level has a fact to tell.
// Otherwise the card is left as it was, neither shown nor hidden; OnQuestionShown does the hiding.
void GameUIMatchDisplay::OnRoundAnswerRevealed(const Levels& level, int correctAnswer,
                                               bool isPlayerCorrect) {
  if (!_display || !_display->learnCard) return;
  // With four answers, indices 0 to 3 pass while -1 and 4 do not. The test must come before the
  // cast to size_t below, which would turn -1 into a huge index.
  const bool known = correctAnswer >= 0 && correctAnswer < level.answers.Count();
  if (!known || level.fact.empty()) return;
  _display->learnCard->ShowRound(level.answers[static_cast<size_t>(correctAnswer)], level.fact,
                                 isPlayerCorrect);
}

void GameUIMatchDisplay::OnQuestionShown() {
  if (_display && _display->learnCard) _display->learnCard->Hide();
}

void GameUIMatchDisplay::RequestLeagueProgressRoundAnimation(
    Enums::UIProgressRoundAnimTypes animType, int round) {
  if (_display && _display->uiProgressbar)
    _display->uiProgressbar->RequestLeagueProgressRoundAnimation(animType, round);
}

void GameUIMatchDisplay::ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime) {
  if (_display) _display->ShowPowerUpOffers(isClue, isRemoveAnswer, isMoreTime);
}

void GameUIMatchDisplay::HidePowerUpOffers() {
  if (_display) _display->HidePowerUpOffers();
}

void GameUIMatchDisplay::SetBonusStage(const Levels& level, int round) {
  if (_display && _display->bonusModeUI) _display->bonusModeUI->SetBonusStage(level, round);
}

void GameUIMatchDisplay::TrySetButtonAsPressed(int answerIndex) {
  if (_display && _display->bonusModeUI) _display->bonusModeUI->TrySetButtonAsPressed(answerIndex);
}

void GameUIMatchDisplay::SetBonusRevealTimer(float seconds) {
  if (_display && _display->bonusModeUI) _display->bonusModeUI->SetBonusRevealTimer(seconds);
}

void GameUIMatchDisplay::FromQuestionToAnswerPanel(int roundIndex, int correctAnswer,
                                                   bool isPlayerCorrect) {
  if (_display && _display->bonusModeUI)
    _display->bonusModeUI->FromQuestionToAnswerPanel(roundIndex, correctAnswer, isPlayerCorrect);
}

void GameUIMatchDisplay::UpdateWinGameStatistics() {
  if (_display) _display->UpdateWinGameStatistics();
}

// The two panels are independent: a missing one does not keep the other from being hidden. Only
// their opacity changes here.
void GameUIMatchDisplay::HideLeagueProgressAndStarsPanels() {
  if (!_display) return;
  if (_display->leagueProgressPanel) _display->leagueProgressPanel->SetAlpha(0.0f);
  if (_display->inGameStarsPanel) _display->inGameStarsPanel->SetAlpha(0.0f);
}

// Takes the buttons away at once; ActivateSurvivalRewardAnimation is the counterpart that brings
// them back after its wait.
void GameUIMatchDisplay::HideSurvivalButtonsGroup() {
  if (_display) GameUI::SetCanvasGroupVisibility(_display->survivalButtonsCanvasGroup.Get(), false);
}

void GameUIMatchDisplay::SetCanvasGroupVisible(Enums::PanelTypes panelType) {
  if (_display) _display->SetCanvasGroupVisible(panelType);
}

// The timed return of the buttons does not depend on uiAnimations: without it there is no
// animation, yet the buttons still come back after 1.5 seconds.
void GameUIMatchDisplay::ActivateSurvivalRewardAnimation() {
  if (!_display) return;
  if (_display->uiAnimations) _display->uiAnimations->ActivateSurvivalRewardAnimation();
  // A completed run hid the panel's buttons for the reward's moment; they come back after it,
  // or the player would have no way off the panel.
  (void)_display->StartSequence(
      ShowAfter(_display->survivalButtonsCanvasGroup, kSurvivalRewardSeconds));
}

void GameUIMatchDisplay::UpdateUIGiftRewardByListIndex(int index) {
  if (_display) _display->UpdateUIGiftRewardByListIndex(index);
}

void GameUIMatchDisplay::RefreshRouletteGifts(const std::vector<RewardStruct>& gifts) {
  if (_display && _display->rouletteManager) _display->rouletteManager->RefreshRouletteGifts(gifts);
}

void GameUIMatchDisplay::StartCompetitorsUpperPanelCount(Enums::ModesTypes modeType) {
  if (_display) _display->StartCompetitorsUpperPanelCount(modeType);
}

// The learn card is asked to go below the panels before the lose sequence starts. A display
// without a card still runs the sequence.
void GameUIMatchDisplay::LoseCanvasVisibilityDelay() {
  if (!_display) return;
  if (_display->learnCard) _display->learnCard->MoveBelowPanels();
  _display->StartSequence(_display->LoseCanvasVisibilityDelay());
}

void GameUIMatchDisplay::OnRoundLost(int roundIndex) {
  if (_display && _display->uiProgressbar) _display->uiProgressbar->OnRoundLost(roundIndex);
}

void GameUIMatchDisplay::OnRoundRevived(int roundIndex) {
  if (_display && _display->uiProgressbar) _display->uiProgressbar->OnRoundRevived(roundIndex);
}

}  // namespace qr

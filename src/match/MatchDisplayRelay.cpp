/*
 * Forwards display requests, arguments unchanged, to the one display owned through _inner. Control
 * passes straight through: a method tests _inner, makes the same-named call and returns, so the
 * relay adds no queue, delay or reordering. The only state is the pointer that SetInner replaces,
 * which also destroys the display held before; a pointer taken from Inner() is good only until
 * then. A request added to MatchDisplay needs an override here too, or it does not reach the inner
 * display.
 */
#include "match/MatchDisplayRelay.h"

namespace qr {

void MatchDisplayRelay::UpdateCoinsText(int coins) {
  if (_inner) _inner->UpdateCoinsText(coins);
}

// The result is void, so a caller cannot tell a shown round change from one skipped for lack of a
// display.
void MatchDisplayRelay::RoundChangeSequence(int currentRound, int maxRound) {
  if (_inner) _inner->RoundChangeSequence(currentRound, maxRound);
}

void MatchDisplayRelay::TutorialRoundChangeSequence(int currentRound, int maxRound) {
  if (_inner) _inner->TutorialRoundChangeSequence(currentRound, maxRound);
}

void MatchDisplayRelay::ActivateRoundAnimations(int round, int maxRound) {
  if (_inner) _inner->ActivateRoundAnimations(round, maxRound);
}

void MatchDisplayRelay::TryShowCompetitorsContinueButton() {
  if (_inner) _inner->TryShowCompetitorsContinueButton();
}

// The vector goes on by reference; the relay makes no copy and keeps no hold of it.
void MatchDisplayRelay::UpdateBonusModeStarsAmount(const std::vector<bool>& roundsCompleted) {
  if (_inner) _inner->UpdateBonusModeStarsAmount(roundsCompleted);
}

// The three numbers are not checked against each other: 10, 5 and 20 arrive as 10, 5 and 20,
// though 10 + 5 is 15.
void MatchDisplayRelay::FlyingStarsAnimationCombinedWithStarsTextUpdate(
    Enums::CurrencyFlyingAnimationType flyingType, Enums::CurrencyPreAnimationType preType,
    const glm::vec3& from, int startValue, int amount, int endValue) {
  if (_inner)
    _inner->FlyingStarsAnimationCombinedWithStarsTextUpdate(flyingType, preType, from, startValue,
                                                            amount, endValue);
}

void MatchDisplayRelay::OnRoundAnswerRevealed(const Levels& level, int correctAnswer,
                                              bool isPlayerCorrect) {
  if (_inner) _inner->OnRoundAnswerRevealed(level, correctAnswer, isPlayerCorrect);
}

void MatchDisplayRelay::OnQuestionShown() {
  if (_inner) _inner->OnQuestionShown();
}

void MatchDisplayRelay::RequestLeagueProgressRoundAnimation(
    Enums::UIProgressRoundAnimTypes animType, int round) {
  if (_inner) _inner->RequestLeagueProgressRoundAnimation(animType, round);
}

// Three flags of the same type: swapping two still compiles, so keep the order clue, remove
// answer, more time. All false is passed on as well, not turned into HidePowerUpOffers.
void MatchDisplayRelay::ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime) {
  if (_inner) _inner->ShowPowerUpOffers(isClue, isRemoveAnswer, isMoreTime);
}

void MatchDisplayRelay::HidePowerUpOffers() {
  if (_inner) _inner->HidePowerUpOffers();
}

void MatchDisplayRelay::SetBonusStage(const Levels& level, int round) {
  if (_inner) _inner->SetBonusStage(level, round);
}

// No range check here; a negative index reaches the inner display as it is.
void MatchDisplayRelay::TrySetButtonAsPressed(int answerIndex) {
  if (_inner) _inner->TrySetButtonAsPressed(answerIndex);
}

void MatchDisplayRelay::SetBonusRevealTimer(float seconds) {
  if (_inner) _inner->SetBonusRevealTimer(seconds);
}

void MatchDisplayRelay::FromQuestionToAnswerPanel(int roundIndex, int correctAnswer,
                                                  bool isPlayerCorrect) {
  if (_inner) _inner->FromQuestionToAnswerPanel(roundIndex, correctAnswer, isPlayerCorrect);
}

void MatchDisplayRelay::UpdateWinGameStatistics() {
  if (_inner) _inner->UpdateWinGameStatistics();
}

void MatchDisplayRelay::HideLeagueProgressAndStarsPanels() {
  if (_inner) _inner->HideLeagueProgressAndStarsPanels();
}

void MatchDisplayRelay::HideSurvivalButtonsGroup() {
  if (_inner) _inner->HideSurvivalButtonsGroup();
}

void MatchDisplayRelay::SetCanvasGroupVisible(Enums::PanelTypes panelType) {
  if (_inner) _inner->SetCanvasGroupVisible(panelType);
}

void MatchDisplayRelay::ActivateSurvivalRewardAnimation() {
  if (_inner) _inner->ActivateSurvivalRewardAnimation();
}

void MatchDisplayRelay::UpdateUIGiftRewardByListIndex(int index) {
  if (_inner) _inner->UpdateUIGiftRewardByListIndex(index);
}

void MatchDisplayRelay::RefreshRouletteGifts(const std::vector<RewardStruct>& gifts) {
  if (_inner) _inner->RefreshRouletteGifts(gifts);
}

void MatchDisplayRelay::StartCompetitorsUpperPanelCount(Enums::ModesTypes modeType) {
  if (_inner) _inner->StartCompetitorsUpperPanelCount(modeType);
}

void MatchDisplayRelay::LoseCanvasVisibilityDelay() {
  if (_inner) _inner->LoseCanvasVisibilityDelay();
}

void MatchDisplayRelay::OnRoundLost(int roundIndex) {
  if (_inner) _inner->OnRoundLost(roundIndex);
}

// Lost rounds are not remembered, so a revival is passed on whether or not OnRoundLost came first
// for that index.
void MatchDisplayRelay::OnRoundRevived(int roundIndex) {
  if (_inner) _inner->OnRoundRevived(roundIndex);
}

}  // namespace qr

// GameUI: the rewarded-video offers of the end panels, the flying currency with its counting
// counters, the controller's rules and calls the panels rely on, and the hand-over from the
// controller's stage endings.

#include <algorithm>

#include "contestants/DummyCharacter.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIProgressbar.h"
#include "hud/RVButton.h"
#include "hud/RewardedVideoClick.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/LogicManager.h"
#include "services/ScenesManager.h"

namespace qr {

using Modes = Enums::ModesTypes;
using Panels = Enums::PanelTypes;
using RV = Enums::RVButtonsTypes;

// ---- The controller's state and rules.

int GameUI::CurrentRoundID() const {
  // Without a controller the getters here fall back to neutral values, so the panels can still be
  // asked to draw themselves.
  return logicManager ? logicManager->CurrentRoundID() : 1;
}
int GameUI::RoundsAmount() const {
  return logicManager ? logicManager->roundsAmount : 0;
}
int GameUI::CoinPool() const {
  return logicManager ? logicManager->CurrentCoinsPool() : 0;
}

bool GameUI::GetIsLastRoundInStage() const {
  // Uses >= so that a round number past the end still counts as the last. Without a controller
  // this compares 1 with 0 and is true, unlike the won and revive checks below, which are then
  // false.
  return CurrentRoundID() >= RoundsAmount();
}

bool GameUI::GetIsLastRoundInStageWon() const {
  return logicManager && logicManager->GetIsLastRoundInStageWon();
}

bool GameUI::GetCanRevive() const {
  return logicManager && logicManager->GetCanRevive();
}

int GameUI::GetCurrentGiftIndex() const {
  // Without a controller RoundsAmount() is 0 as well, so the fallback index is 0.
  return logicManager ? logicManager->GetCurrentGiftIndex() : RoundsAmount();
}

int GameUI::BonusCoinsAmount() const {
  return logicManager ? logicManager->GetBonusCoinsAmountByCorrectAnswersCount() : 0;
}

// ---- The controller's second chances and power-ups.

void GameUI::ControllerContinueToNextRound(float delayBeforeGameCanStart) {
  // TryContinueToNextRound only yields a sequence; it has to be started to take effect, and it is
  // started on the controller, not on this object.
  if (logicManager)
    logicManager->StartSequence(logicManager->TryContinueToNextRound(delayBeforeGameCanStart));
}

bool GameUI::ControllerSetModelRewardAtEndOfLeague() {
  return logicManager && logicManager->SetModelRewardAtEndOfLeague();
}

void GameUI::ControllerOnRevive() {
  if (logicManager) logicManager->OnRevive();
}

void GameUI::ControllerOnSkipRound() {
  if (logicManager) logicManager->OnSkipRound();
}

// Handles three offers. Any other type falls through the chain and does nothing.
void GameUI::ControllerOnPowerUp(RV offer) {
  if (!logicManager) return;
  if (offer == RV::UseClue)
    logicManager->OnClue();
  else if (offer == RV::RemoveAnswer)
    logicManager->OnRemoveAnswer();
  else if (offer == RV::MoreTime)
    logicManager->OnMoreTime();
}

// ---- Rewarded-video offers.

void GameUI::ReviveAfterVideo() {
  // The reward step of the revive offer. The lose panel's state is undone first, then the pawn is
  // revived, and only then does the controller run its own revive; the progress panel is shown
  // again while the lose panel fades.
  BackToDefaultGameFromLosePanel();
  if (logicManager && logicManager->player) logicManager->player->OnRevivePawn();
  ControllerOnRevive();
  SetOpacity(leagueProgressPanel, 1.0f);
  FadeOut(loseLastRoundPanel);
}

void GameUI::OnReviveButton() {
  // Stops the running lose-panel sequence before the video is requested, so it can't carry on
  // behind the video. The second callback below starts the countdown afresh.
  StopSequence(loseLastRoundHandle);
  PlayButtonSound();
  // The callbacks hold a Ref and test it before use, because they may run after this method has
  // returned and the HUD may be gone by then.
  const Ref<GameUI> self(*this);
  RewardedVideoClick::Request(
      *this, additionalEventParam, RVButton::PlacementOf(RV::Revive),
      [self] {
        if (self) self->ReviveAfterVideo();
      },
      [self] {
        if (self) self->StartReviveCountdown();
      });
}

// Shared by both skip offers, which differ only in the lose panel to fade. It follows the same
// order as ReviveAfterVideo, but the controller skips the round instead of reviving into it.
void GameUI::SkipRoundAfterVideo(const Ref<CanvasGroup>& losePanel) {
  BackToDefaultGameFromLosePanel();
  if (logicManager && logicManager->player) logicManager->player->OnRevivePawn();
  ControllerOnSkipRound();
  SetOpacity(leagueProgressPanel, 1.0f);
  FadeOut(losePanel);
}

void GameUI::OnLoseLastRoundSkipRoundButton() {
  StopSequence(loseLastRoundHandle);
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  RewardedVideoClick::Request(*this, additionalEventParam,
                              RVButton::PlacementOf(RV::RevivableLoseSkipRound), [self] {
                                if (self) self->SkipRoundAfterVideo(self->loseLastRoundPanel);
                              });
}

void GameUI::OnLosePrematureSkipRoundButton() {
  // No countdown handle is stopped here, unlike in the two last-round handlers.
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  RewardedVideoClick::Request(
      *this, additionalEventParam, RVButton::PlacementOf(RV::PrematureLoseSkipRound), [self] {
        if (!self) return;
        // The dummy of the premature loss is switched off before the shared skip steps bring the
        // player's pawn back.
        if (self->logicManager && self->logicManager->losePrematureDummy)
          self->logicManager->losePrematureDummy->gameObject().SetActive(false);
        self->FadeOut(self->loseLastRoundSkipRoundButton);
        self->SkipRoundAfterVideo(self->losePrematurePanel);
      });
}

void GameUI::OnLeagueDoubleCoinsReward() {
  // Disabled before the request, so a second tap can't ask for another video. The skip button
  // stays usable until the reward arrives, and is then disabled too, so that the player can't
  // leave by both ways.
  if (modelDoubleCoinsButton) modelDoubleCoinsButton->SetInteractable(false);
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  RewardedVideoClick::Request(
      *this, additionalEventParam, RVButton::PlacementOf(RV::LeagueDoubleMoney), [self] {
        if (!self) return;
        GameUI& ui = *self;
        if (ui.modelSkipDoubleCoinsButton) ui.modelSkipDoubleCoinsButton->SetInteractable(false);
        // The payment is twice the pool: a pool of 100 adds 200 coins.
        const int extra = 2 * ui.CoinPool();
        GameManager* profile = GameManager::Instance();
        if (profile) profile->AddPlayerCoins(extra);
        // Read after the coins were added, so coins - extra is the balance before the reward. With
        // 500 owned and a pool of 100, extra is 200, coins is 700 and the counter runs from 500 to
        // 700. Without a profile it runs from 0 to extra.
        const int coins = profile ? profile->GetCoins() : extra;
        ui.FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
            Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
            FlightOrigin::Screen(ui.ScreenPointOf(ui.modelDoubleCoinImage)), coins - extra, extra,
            coins);
        ui.StartCoinButtonConsequence(Enums::CoinButtonType::ModelDoubleCoins);
      });
}

// The same steps as OnLeagueDoubleCoinsReward, on the survival panel's buttons and image; a change
// to the payment rule has to be made in both.
void GameUI::OnSurvivalDoubleCoinsReward() {
  if (survivalDoubleCoinsButton) survivalDoubleCoinsButton->SetInteractable(false);
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  RewardedVideoClick::Request(
      *this, additionalEventParam, RVButton::PlacementOf(RV::SurvivalDoubleMoney), [self] {
        if (!self) return;
        GameUI& ui = *self;
        if (ui.survivalSkipDoubleCoinsButton)
          ui.survivalSkipDoubleCoinsButton->SetInteractable(false);
        const int extra = 2 * ui.CoinPool();
        GameManager* profile = GameManager::Instance();
        if (profile) profile->AddPlayerCoins(extra);
        // The balance after the payment, so the counter below starts from coins - extra, as in the
        // league version.
        const int coins = profile ? profile->GetCoins() : extra;
        ui.FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
            Enums::CurrencyFlyingAnimationType::Train, Enums::CurrencyPreAnimationType::None,
            FlightOrigin::Screen(ui.ScreenPointOf(ui.survivalDoubleCoinImage)), coins - extra,
            extra, coins);
        ui.StartCoinButtonConsequence(Enums::CoinButtonType::SurvivalDoubleCoins);
      });
}

void GameUI::FromModelByCollect() {
  PlayButtonSound();
  const Ref<GameUI> self(*this);
  RewardedVideoClick::Request(
      *this, additionalEventParam, RVButton::PlacementOf(RV::UnlockNewCharacter), [self] {
        if (!self) return;
        GameUI& ui = *self;
        GameManager* profile = GameManager::Instance();
        // The store item is unlocked only if the stage's reward is a model; its id is meaningful
        // as an item id only in that case. ModelEnding runs either way, so the panel closes in
        // both cases.
        if (profile && ui.logicManager &&
            ui.logicManager->modelRewardStruct.specificRewardType ==
                Enums::GiftMoreSpecificRewardTypes::Model)
          profile->UpdatePlayerStoreItemByItemID(ui.logicManager->modelRewardStruct.id);
        ui.ModelEnding(false);
      });
}

void GameUI::OnBonusSceneToSceneManager() {
  PlayButtonSound();
  const GameDatabase* db = GameDatabase::Instance();
  // Captures nothing and looks up the scene manager when it runs, so it stays valid even if this
  // HUD is gone when the video ends.
  const auto toBonus = [] {
    if (ScenesManager* scenes = ScenesManager::Instance()) scenes->ToGameScene(Modes::BonusMode);
  };
  // A free level opens at once. Without a database the level counts as not free and the video is
  // requested.
  if (db && db->isBonusLevelFree) {
    toBonus();
    return;
  }
  RewardedVideoClick::Request(*this, additionalEventParam,
                              RVButton::PlacementOf(RV::OpenBonusLevel), toBonus);
}

// ---- Flying currency and counting counters.

glm::vec2 GameUI::ScreenPointOf(const Ref<RectTransform>& rect) const {
  // An unset rect gives a fixed screen point, so that a flight still has somewhere to start.
  if (rect) return rect->ScreenPosition();
  return {360.0f, 640.0f};
}

void GameUI::FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
    Enums::CurrencyFlyingAnimationType animationType,
    Enums::CurrencyPreAnimationType preAnimationType, const FlightOrigin& origin,
    int currentCoinsOwned, int rewardedCoins, int maxCoinsOwned) {
  // The flight and the counter are two separate sequences that run side by side. The rewarded
  // amount only sets how many icons fly; the counter follows the owned amounts, so the caller must
  // make the three numbers agree.
  StartSequence(CreateFlyingCurrencyToSlotSequence(Enums::CurrencyTypes::Coins, preAnimationType,
                                                   animationType, origin, rewardedCoins));
  StartSequence(UpdateUpperCurrencyTextWithLerp(Enums::CurrencyTypes::Coins, currentCoinsOwned,
                                                maxCoinsOwned));
}

void GameUI::FlyingStarsAnimationCombinedWithStarsTextUpdate(
    Enums::CurrencyFlyingAnimationType animationType,
    Enums::CurrencyPreAnimationType preAnimationType, const FlightOrigin& origin,
    int currentStarsOwned, int rewardedStars, int maxStarsOwned) {
  StartSequence(CreateFlyingCurrencyToSlotSequence(Enums::CurrencyTypes::Stars, preAnimationType,
                                                   animationType, origin, rewardedStars));
  StartSequence(UpdateUpperCurrencyTextWithLerp(Enums::CurrencyTypes::Stars, currentStarsOwned,
                                                maxStarsOwned));
}

// The origin is taken by value on purpose: callers pass temporaries, and a reference would dangle
// once the coroutine is suspended at its first wait.
Sequence GameUI::CreateFlyingCurrencyToSlotSequence(
    Enums::CurrencyTypes currencyType, Enums::CurrencyPreAnimationType preAnimationType,
    Enums::CurrencyFlyingAnimationType animationType, FlightOrigin origin, int currency) {
  using Flight = Enums::CurrencyFlyingAnimationType;
  const bool isCoins = currencyType == Enums::CurrencyTypes::Coins;
  // Coins are reduced to a number of icons by CoinIconCount, while stars fly one icon each. A
  // negative star amount becomes 0 and ends the sequence.
  const int count = isCoins ? CoinIconCount(currency) : std::max(currency, 0);
  if (count == 0) co_return;
  const bool isProjectile = animationType == Flight::Projectile;
  // Rolled once for the whole flight, so the icons of one flight are evenly spaced. Projectiles
  // get the wider gaps, and stars wider ones than coins.
  float spacing = 0.0f;
  if (isCoins)
    spacing = isProjectile ? GetRandom().Range(0.05f, 0.15f) : GetRandom().Range(0.02f, 0.1f);
  else
    spacing = isProjectile ? GetRandom().Range(0.2f, 0.4f) : GetRandom().Range(0.05f, 0.15f);
  for (int i = 0; i < count; ++i) {
    // Tested for each icon, since the creator may go away during a wait. A world origin is also
    // projected anew each time, so later icons start from where the point is on the screen at that
    // moment.
    if (coinCreator) {
      glm::vec2 screen =
          origin.isScreenPoint ? origin.screen : coinCreator->WorldToScreen(origin.world);
      if (animationType == Flight::Group) {
        // Offsets in screen pixels (y down): the icons burst from around the reward.
        screen += glm::vec2(GetRandom().Range(-10.0f, 10.0f), GetRandom().Range(-10.0f, 10.0f));
      }
      coinCreator->CreateUICurrencyFromScreenPoint(currencyType, preAnimationType, screen,
                                                   isProjectile);
    }
    co_await Wait(spacing);
  }
}

Sequence GameUI::UpdateUpperCurrencyTextWithLerp(Enums::CurrencyTypes currencyType, int oldAmount,
                                                 int newAmount) {
  // Writes to the counter of the given currency; a type other than coins or stars changes no text.
  const auto write = [this, currencyType](int value) {
    if (currencyType == Enums::CurrencyTypes::Coins)
      UpdateUpperPanelCoinsText(value);
    else if (currencyType == Enums::CurrencyTypes::Stars)
      UpdateInGameStarsText(value);
  };
  int value = oldAmount;
  const int total = newAmount - oldAmount;
  // Holds the counter back so that the first icons are on their way before it moves.
  co_await Wait(0.6f);
  // Nothing gained means the text is left alone; this also keeps the division below from dividing
  // by zero.
  if (total <= 0) co_return;
  float time = 1.0f;
  const float step = 1.0f / static_cast<float>(total);
  // Large gains climb in bigger strides. A gain of 30 takes 30 strides of 1; a gain of 200 has a
  // step of 0.005 s and strides of 4, so it is done after 50 strides; a gain of 100000 is capped
  // at strides of 1000 and takes 100.
  const int rise = std::clamp(total / 50, 1, 1000);
  while (time > 0.0f && value < newAmount) {
    co_await Wait(step);
    time -= step;
    value += rise;
    write(value);
  }
  // Strides can pass the target: a gain of 170 climbs by 3 and reaches 171 after 57 strides. This
  // write follows without a wait and sets the exact amount. It also covers a loop that ran out of
  // time first.
  write(newAmount);
}

}  // namespace qr

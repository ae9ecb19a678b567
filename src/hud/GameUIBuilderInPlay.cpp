// GameUIBuilder, the display while a stage is played: the counters, the progress strip, the
// power-up offers, the won-round panel, the gift wheel and the bonus mode's panels.
#include <algorithm>
#include <string>

#include "data/GameDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/BonusModeUI.h"
#include "hud/Currency.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "hud/GameUIProgressbar.h"
#include "hud/HudKit.h"
#include "hud/HudPalette.h"
#include "hud/RVButton.h"
#include "hud/RouletteManager.h"
#include "match/LogicManager.h"

namespace qr {

namespace {

using P = HudPalette;
using Handler = void (GameUI::*)();
using Icon = HudKit::Icon;

}  // namespace

void GameUIBuilder::BuildInPlay(HudKit& kit, GameUI& ui, Animator& animator,
                                GameUIProgressbar*& bar) {
  using RV = Enums::RVButtonsTypes;
  // Coins and stars counters in the top corners, the stage title between them, all above the
  // scene's question line. The stars of the stage-won screens take the place of the in-play ones.
  RectTransform& coins = kit.Rect("CoinsPanel", nullptr, {0.0f, 1.0f}, {14, -8}, {170, 50});
  ui.coinsPanel = Ref<CanvasGroup>(kit.Panel(coins, true));
  ui.coinsText = Ref<Text>(kit.Counter(coins, Icon::Coin));
  RectTransform& stars = kit.Rect("StarsPanel", nullptr, {1.0f, 1.0f}, {-14, -8}, {170, 50});
  ui.inGameStarsPanel = Ref<CanvasGroup>(kit.Panel(stars, true));
  ui.inGameStarsText = Ref<Text>(kit.Counter(stars, Icon::Star));
  RectTransform& postStars = kit.Rect("PostGameStars", nullptr, {1.0f, 1.0f}, {-14, -8}, {170, 50});
  ui.postGameStarsPanel = Ref<CanvasGroup>(kit.Panel(postStars, true));
  ui.postGameStarsPanel->SetAlpha(0.0f);
  ui.postGameStarsText = Ref<Text>(kit.Counter(postStars, Icon::Star));
  ui.stageText =
      Ref<Text>(kit.Label(kit.Rect("StageText", nullptr, {0.5f, 1.0f}, {0, -10}, {340, 36}), "",
                          24.0f, {1.0f, 1.0f, 1.0f, 0.95f}));

  // The progress strip above the answer buttons: round line and slots, competitors bar. The
  // tutorial has neither a round line nor competitors: its strip is a small pill of slots at the
  // left, so the pawn, which starts at the bottom in the middle, stays in sight.
  const GameDatabase* db = GameDatabase::Instance();
  const bool tutorial = db && db->CurrentModeType() == Enums::ModesTypes::TutorialMode;
  RectTransform& bottom =
      tutorial ? kit.Rect("LeagueProgressPanel", nullptr, {0.0f, 0.0f}, {18, 156}, {250, 60})
               : kit.Rect("LeagueProgressPanel", nullptr, {0.5f, 0.0f}, {0, 154}, {684, 112});
  ui.leagueProgressPanel = Ref<CanvasGroup>(kit.Panel(bottom, true));
  kit.Shape(bottom, tutorial ? kit.Skin().Pill() : kit.Skin().Panel(), P::kNavy);
  Text& round =
      kit.Label(kit.Rect("RoundText", &bottom.transform(), {0.0f, 1.0f}, {22, -6}, {230, 52}),
                "ROUND 1", 36.0f, P::kGold, TextAnchor::MiddleLeft);
  ui.roundText = Ref<Text>(round);
  RectTransform& row =
      tutorial ? kit.Rect("ProgressRow", &bottom.transform(), {0.5f, 0.5f}, {0, 0}, {230, 48})
               : kit.Rect("ProgressRow", &bottom.transform(), {1.0f, 1.0f}, {-16, -8}, {420, 48});
  ui.leagueProgressHorizontalPanel = Ref<CanvasGroup>(kit.Panel(row, true));
  RectTransform& competitors =
      kit.Rect("CompetitorsPanel", &bottom.transform(), {0.5f, 0.0f}, {0, 8}, {652, 44});
  ui.inGameCompetitorsCountPanel = Ref<CanvasGroup>(kit.Panel(competitors, true));
  if (tutorial) competitors.gameObject().SetActive(false);
  ui.announcementText = Ref<Text>(
      kit.Label(kit.Rect("Announcement", &competitors.transform(), {0.0f, 0.5f}, {8, 0}, {300, 40}),
                "COMPETITORS", 22.0f, {1.0f, 1.0f, 1.0f, 0.9f}, TextAnchor::MiddleLeft));
  ui.announcementText->SetBestFit(true, 14.0f, 22.0f);
  ui.inGameCompetitorsSlider = Ref<Slider>(kit.Bar(
      kit.Rect("CompetitorsSlider", &competitors.transform(), {0.0f, 0.5f}, {316, 0}, {240, 24}),
      P::kGreen));
  ui.inGameCompetitorsCountText = Ref<Text>(kit.Label(
      kit.Rect("CompetitorsCount", &competitors.transform(), {1.0f, 0.5f}, {-4, 0}, {90, 44}), "0",
      32.0f, P::kWhite));

  // The progress rows (in play, and the smaller one on the revive panel, placed later).
  bar = &bottom.gameObject().AddComponent<GameUIProgressbar>();
  bar->gameProgressbarParent = Ref<RectTransform>(row);

  // Power-up offers in a column at the right edge, beside the picture board and above the doors,
  // so no door's letter, shape or tick is covered; each shown by its animator flag.
  struct Offer {
    const char* name;
    const char* label;
    glm::vec4 color;
    RV type;
    const char* flag;
    Handler handler;
    Ref<RVButton> GameUI::*field;
  };
  const Offer offers[] = {
      {"UseClue", "CLUE", P::kBlue, RV::UseClue, "IsClueRevealed", &GameUI::OnClueButton,
       &GameUI::useClueRVButton},
      {"RemoveAnswer", "-1\nANSWER", P::kRed, RV::RemoveAnswer, "IsRemoveAnswerRevealed",
       &GameUI::OnRemoveAnswerButton, &GameUI::removeAnswerRVButton},
      {"MoreTime", "MORE\nTIME", P::kGreen, RV::MoreTime, "IsMoreTimeRevealed",
       &GameUI::OnMoreTimeButton, &GameUI::moreTimeRVButton},
  };
  constexpr float kOffer = 112.0f;
  float y = 330.0f;
  for (const Offer& offer : offers) {
    RectTransform& holder = kit.Rect(std::string(offer.name) + "Offer", nullptr, {1.0f, 0.5f},
                                     {-10.0f, y}, glm::vec2(kOffer + 8.0f));
    CanvasGroup& group = kit.Panel(holder);
    RVButton& rv = kit.VideoButton(holder.transform(), offer.name, {0, 0}, glm::vec2(kOffer),
                                   offer.color, offer.label, offer.type, offer.handler, 24.0f);
    ui.*offer.field = Ref<RVButton>(rv);
    kit.FollowFlag(group, animator, offer.flag, false);
    y -= 126.0f;
  }
}

void GameUIBuilder::BuildWonRound(HudKit& kit, GameUI& ui, Animator& animator) {
  RectTransform& screen = kit.Fill("WinLeaguePanel", nullptr);
  ui.winLeaguePanel = Ref<CanvasGroup>(kit.Panel(screen));
  // The dim is the panel's child, so it stays the screen's size while the panel pops in.
  kit.Shape(kit.Fill("Dim", &screen.transform()), Sprite{}, {0.04f, 0.05f, 0.2f, 0.45f});

  Transform& card = kit.CardPanel("WinLeagueRoundPanel", ui.winLeagueRoundPanel, P::kNavy);
  ui.leagueCompetitorsRoundText =
      Ref<Text>(kit.Label(kit.Rect("RoundComplete", &card, {0.5f, 1.0f}, {0, -30}, {560, 150}),
                          "ROUND 1\nCOMPLETE!", 54.0f, P::kGold));
  kit.TextAt(card, "CompetitorsCaption", {0, 96}, {500, 40}, "COMPETITORS LEFT", 26.0f,
             {1, 1, 1, 0.8f});
  ui.leagueCompetitorsCountText =
      Ref<Text>(kit.TextAt(card, "CompetitorsLeft", {0, 30}, {400, 100}, "0", 92.0f, P::kWhite));
  RectTransform& coinsRow = kit.Rect("CoinsRow", &card, {0.5f, 0.5f}, {0, -75}, {220, 64});
  ui.leagueCompetitorsCoinsText = Ref<Text>(kit.Counter(coinsRow, Icon::Coin, P::kNavyLight));
  RectTransform& multiplier =
      kit.Rect("TimerMultiplier", &card, {0.5f, 0.5f}, {175, -75}, {100, 64});
  ui.leagueCompetitorsTimerMultiplierPanel = Ref<CanvasGroup>(kit.Panel(multiplier, true));
  kit.Shape(multiplier, kit.Skin().Pill(), P::kOrange);
  ui.leagueCompetitorsTimerMultiplierText =
      Ref<Text>(kit.Label(kit.Fill("Text", &multiplier.transform()), "x1", 36.0f, P::kWhite));
  RectTransform& continueGroup =
      kit.Rect("ContinueGroup", &card, {0.5f, 0.0f}, {0, 56}, kBigButton);
  ui.leagueCompetitorsContinueButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(continueGroup));
  ui.leagueCompetitorsContinueButton = Ref<Button>(kit.BigButton(
      continueGroup.transform(), "Continue", {0, 0}, kBigButton, P::kGreen, "CONTINUE", nullptr));
  // Under the card, between rounds when nothing is timed: the name shown over the pawn.
  kit.BigButton(card, "ChangeName", {0, -HudKit::kCardSize.y * 0.5f - 70.0f}, kSmallButton,
                P::kBlue, "YOUR NAME", &GameUI::OnChangeNameButton, 30.0f);
  (void)animator;
}

void GameUIBuilder::BuildGiftWheel(HudKit& kit, GameUI& ui, Animator& animator) {
  RectTransform& panel = kit.Fill("WinLeagueGiftPanel", nullptr);
  ui.winLeagueGiftPanel = Ref<CanvasGroup>(kit.Panel(panel));
  RouletteManager& wheel = RouletteManager::CreateStandardGiftPanel(panel);
  wheel.coinsPanel = ui.coinsPanel;
  wheel.winLeagueGiftPanel = ui.winLeagueGiftPanel;
  wheel.uiAnimator = Ref<Animator>(animator);
  const Ref<GameUI> self(ui);
  wheel.flyingCoins = [self](Enums::CurrencyFlyingAnimationType type,
                             Enums::CurrencyPreAnimationType pre, const glm::vec3& from, int start,
                             int amount, int end) {
    if (self)
      self->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
          type, pre, GameUI::FlightOrigin::Screen(glm::vec2(from)), start, amount, end);
  };
  if (ui.logicManager) {
    const Ref<LogicManager> logic = ui.logicManager;
    wheel.createGiftReward = [logic](bool withDoubleCoins) {
      if (logic) logic->CreateGiftReward(withDoubleCoins);
    };
  }
  wheel.fromLeagueCompetitorPanelByContinue = [self] {
    if (self) self->FromLeagueCompetitorPanelByContinue();
  };
  ui.rouletteManager = Ref<RouletteManager>(wheel);
  ui.spinAgainGiftRVButton = wheel.spinAgainGiftRVButton;
  ui.giftOpenButton = wheel.giftOpenButton;
}

void GameUIBuilder::BuildBonusPanels(GameUI& ui, RectTransform& playArea, RectTransform& endArea) {
  const GameDatabase* db = GameDatabase::Instance();
  if (!db || db->CurrentModeType() != Enums::ModesTypes::BonusMode) return;
  BonusModeUI& bonus = BonusModeUI::CreateStandardPanels(
      playArea, endArea, std::max(db->GetCurrentStageRoundsAmount(), 1));
  const Ref<GameUI> self(ui);
  bonus.flyingCoins = [self](Enums::CurrencyFlyingAnimationType type,
                             Enums::CurrencyPreAnimationType pre, const glm::vec3& from, int start,
                             int amount, int end) {
    if (self)
      self->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
          type, pre, GameUI::FlightOrigin::Screen(glm::vec2(from)), start, amount, end);
  };
  ui.bonusModeUI = Ref<BonusModeUI>(bonus);
}

}  // namespace qr

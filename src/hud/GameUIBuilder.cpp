#include "hud/GameUIBuilder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/PictureLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/AchievementsUI.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/BonusModeUI.h"
#include "hud/Currency.h"
#include "hud/GameCues.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIMatchDisplay.h"
#include "hud/GameUIProgressbar.h"
#include "hud/HudKit.h"
#include "hud/HudPalette.h"
#include "hud/LearnCard.h"
#include "hud/NewInGameName.h"
#include "hud/RVButton.h"
#include "hud/RouletteManager.h"
#include "hud/ThemePicturesDisplay.h"
#include "hud/TutorialHint.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/AchievementManager.h"
#include "match/LogicManager.h"
#include "match/TutoriaManager.h"
#include "services/GameCameraAndLightsManager.h"

namespace qr {

namespace {

using P = HudPalette;
using Handler = void (GameUI::*)();

// Canvas units of the layout: the reference screen is 720 x 1280, y up from the centre.
constexpr glm::vec2 kCardSize = HudKit::kCardSize;
constexpr glm::vec2 kBigButton{420.0f, 104.0f};
constexpr glm::vec2 kSmallButton{300.0f, 76.0f};
// Two buttons side by side at the foot of a card.
constexpr glm::vec2 kPairButton{270.0f, 80.0f};
constexpr float kPairX = 145.0f;

using Icon = HudKit::Icon;

void BuildInPlay(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar*& bar) {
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

void BuildWonRound(HudKit& kit, GameUI& ui, Animator& animator) {
  RectTransform& dim = kit.Fill("WinLeaguePanel", nullptr);
  ui.winLeaguePanel = Ref<CanvasGroup>(kit.Panel(dim));
  kit.Shape(dim, Sprite{}, {0.04f, 0.05f, 0.2f, 0.45f});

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
  kit.BigButton(card, "ChangeName", {0, -kCardSize.y * 0.5f - 70.0f}, kSmallButton, P::kBlue,
                "YOUR NAME", &GameUI::OnChangeNameButton, 30.0f);
  (void)animator;
}

// The gift wheel, wired to the display's coins and its continue step.
void BuildGiftWheel(HudKit& kit, GameUI& ui, Animator& animator) {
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

// The bonus mode's question panels and end stars, in a bonus level only.
void BuildBonusPanels(GameUI& ui, RectTransform& playArea, RectTransform& endArea) {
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

// The theme-pictures announcement under the card of a win panel, `y` from the screen's middle,
// when the game has one to build (the menu module registers it).
Ref<Component> ThemeAnnouncement(Transform& card, float y) {
  Transform* screen = card.Parent();
  if (!screen) return {};
  Scene& scene = card.gameObject().GetScene();
  const TemplateLibrary& templates = scene.GetEngine().Templates();
  if (!templates.Has(ThemePicturesDisplay::kTemplate)) return {};
  GameObject* made = templates.Instantiate(ThemePicturesDisplay::kTemplate, scene, screen);
  if (!made) return {};
  if (auto* rect = made->GetComponent<RectTransform>())
    rect->Place({0.5f, 0.5f}, {0.0f, y}, {700.0f, 240.0f});
  auto* display = made->GetComponent<ThemePicturesDisplay>();
  auto* component = dynamic_cast<Component*>(display);
  return component ? Ref<Component>(*component) : Ref<Component>{};
}

// A coin-offer button's amount: the label moves left and the amount sits in a darker pill with
// a coin at the button's right end. Returns the amount's text.
Text& OfferAmount(HudKit& kit, Button& button) {
  if (Text* label = button.gameObject().GetComponentInChildren<Text>())
    label->rectTransform().SetOffsetMax({-150, 0});
  RectTransform& pill =
      kit.Rect("DoubleAmount", &button.transform(), {1.0f, 0.5f}, {-14, 0}, {150, 64});
  return kit.Counter(pill, Icon::Coin, {0.0f, 0.0f, 0.0f, 0.22f});
}

void BuildStageWon(HudKit& kit, GameUI& ui, Animator& animator) {
  using RV = Enums::RVButtonsTypes;
  // League finished: the trophy on a card in the upper half, the theme pictures under it.
  Transform& trophy = kit.CardPanel("WinLeagueStagePanel", ui.winLeagueStagePanel, P::kNavy,
                                    {kCardSize.x, 620.0f}, 170.0f);
  kit.Title(trophy, "LEAGUE COMPLETE!");
  kit.Halo(trophy, {0, 70}, 330.0f, animator, "IsEndTrophy", true);
  RectTransform& badge = kit.Rect("Trophy", &trophy, {0.5f, 0.5f}, {0, 70}, {200, 200});
  ui.fullTrophyImage = Ref<Image>(kit.Shape(badge, kit.Skin().Disc(), P::kGold));
  ui.fullTrophyImage->SetPreserveAspect(true);
  ui.wonTrophyText =
      Ref<Text>(kit.TextAt(trophy, "TrophyName", {0, -88}, {560, 60}, "", 46.0f, P::kWhite));
  ui.winStageStatisticsText =
      Ref<Text>(kit.TextAt(trophy, "Statistics", {0, -142}, {560, 40}, "", 26.0f, {1, 1, 1, 0.8f}));
  ui.winStageStatisticsText->SetBestFit(true, 16.0f, 26.0f);
  kit.BigButton(trophy, "TrophyNext", {0, -232}, kBigButton, P::kGreen, "NEXT",
                &GameUI::OnLeagueTrophyNextButton);
  ui.leagueThemesImages = ThemeAnnouncement(trophy, -290.0f);

  // Stage won: the first half (new-skin progress, coins and the coin offers) on its own card;
  // the second half (the new character) keeps the middle of the screen clear for the model the
  // camera shows, with its title in a ribbon at the top and its buttons at the bottom.
  RectTransform& modelScreen = kit.Fill("WinLeagueModelPanel", nullptr);
  ui.winLeagueModelPanel = Ref<CanvasGroup>(kit.Panel(modelScreen));
  RectTransform& first = kit.Fill("ModelFirstPanel", &modelScreen.transform());
  ui.modelFirstPanelCanvasGroup = Ref<CanvasGroup>(kit.Panel(first, true));
  Transform& card =
      kit.Card("WinLeagueModelPanel", first.transform(), P::kNavy, {kCardSize.x, 700.0f}, 50.0f);
  kit.Title(card, "STAGE COMPLETE!");
  RectTransform& progress = kit.Rect("ModelProgress", &card, {0.5f, 1.0f}, {0, -150}, {540, 110});
  ui.modelProgressPanel = Ref<CanvasGroup>(kit.Panel(progress, true));
  ui.modelProgressText =
      Ref<Text>(kit.Label(kit.Rect("Text", &progress.transform(), {0.5f, 1.0f}, {0, 0}, {540, 48}),
                          "NEW SKIN 0%", 34.0f, P::kWhite));
  ui.modelProgressSlider = Ref<Slider>(kit.Bar(
      kit.Rect("Slider", &progress.transform(), {0.5f, 0.0f}, {0, 8}, {520, 38}), P::kPink));
  kit.TextAt(card, "EarnedCaption", {0, 50}, {400, 40}, "YOU EARNED", 28.0f, {1, 1, 1, 0.8f});
  RectTransform& earned = kit.Rect("Earned", &card, {0.5f, 0.5f}, {0, -12}, {250, 72});
  ui.earnedCoinsText = Ref<Text>(kit.Counter(earned, Icon::Coin, P::kNavyLight));
  RVButton& doubleCoins =
      kit.VideoButton(card, "ModelDoubleCoins", {0, -140}, {460, 104}, P::kOrange, "GET x3",
                      RV::LeagueDoubleMoney, &GameUI::OnLeagueDoubleCoinsReward);
  ui.doubleMoneyFinishStageRVButton = Ref<RVButton>(doubleCoins);
  auto& doubleButton = *doubleCoins.gameObject().GetComponent<Button>();
  ui.modelDoubleCoinsButton = Ref<Button>(doubleButton);
  ui.modelDoubleCoinImage =
      Ref<RectTransform>(doubleCoins.gameObject().GetComponent<RectTransform>());
  ui.earnedDoubleCoinsText = Ref<Text>(OfferAmount(kit, doubleButton));
  Button& skipCoins = kit.BigButton(card, "ModelSkipDoubleCoins", {0, -262}, kSmallButton, P::kGrey,
                                    "NO THANKS", &GameUI::OnLeagueDoubleCoinsRewardBySkip, 30.0f);
  ui.modelSkipDoubleCoinsButton = Ref<Button>(skipCoins);
  ui.modelSkipDoubleCoinImage =
      Ref<RectTransform>(skipCoins.gameObject().GetComponent<RectTransform>());

  RectTransform& second = kit.Fill("ModelSecondPanel", &modelScreen.transform());
  ui.modelSecondPanelCanvasGroup = Ref<CanvasGroup>(kit.Panel(second, true));
  ui.modelSecondPanelCanvasGroup->SetAlpha(0.0f);
  RectTransform& ribbon =
      kit.Rect("ModelRibbon", &second.transform(), {0.5f, 1.0f}, {0, -118}, {640, 120});
  kit.Shape(ribbon, kit.Skin().Panel(), P::kNavy);
  kit.Label(kit.Fill("Title", &ribbon.transform()), "NEW CHARACTER!", 54.0f, P::kPink);
  RectTransform& collectGroup =
      kit.Rect("CollectGroup", &second.transform(), {0.5f, 0.0f}, {0, 300}, kBigButton);
  ui.modelCollectButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(collectGroup));
  ui.unlockNewCharacterRVButton = Ref<RVButton>(
      kit.VideoButton(collectGroup.transform(), "Collect", {0, 0}, kBigButton, P::kGreen, "COLLECT",
                      RV::UnlockNewCharacter, &GameUI::FromModelByCollect));
  RectTransform& buttons =
      kit.Rect("ModelButtons", &second.transform(), {0.5f, 0.0f}, {0, 190}, kSmallButton);
  ui.modelButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(buttons, true));
  kit.FollowFlag(*ui.modelButtonsCanvasGroup, animator, "IsModelButtonsPanelWithSkipDelay", false);
  Button& loseIt = kit.BigButton(buttons.transform(), "ModelSkip", {0, 0}, kSmallButton, P::kGrey,
                                 "LOSE IT", nullptr, 30.0f);
  ui.modelSkipButton = Ref<Button>(loseIt);
  ui.modelSkipButtonText = Ref<Text>(loseIt.gameObject().GetComponentInChildren<Text>());
  RectTransform& nextAt =
      kit.Rect("ModelNextAt", &modelScreen.transform(), {0.5f, 0.0f}, {0, 250}, kBigButton);
  Button& next = kit.BigButton(nextAt.transform(), "ModelNext", {0, 0}, kBigButton, P::kGreen,
                               "NEXT STAGE", &GameUI::OnLeagueModelNextStage);
  ui.modelNextButton = Ref<Button>(next);
  next.gameObject().SetActive(false);

  // The bonus-level offer, plain and animated layouts.
  const auto bonusOffer = [&](const char* name, Ref<CanvasGroup>& panel, Ref<RVButton>& start,
                              Ref<CanvasGroup>& startGroup, Ref<CanvasGroup>& skipGroup) {
    Transform& offer = kit.CardPanel(name, panel, P::kPurple, {kCardSize.x, 700.0f}, 0.0f);
    kit.Title(offer, "BONUS LEVEL!");
    kit.TextAt(offer, "Pitch", {0, 140}, {540, 110}, "ANSWER FAST,\nWIN BIG!", 44.0f, P::kWhite);
    RectTransform& startRect = kit.Rect("StartGroup", &offer, {0.5f, 0.5f}, {0, -50}, kBigButton);
    startGroup = Ref<CanvasGroup>(kit.Panel(startRect, true));
    start = Ref<RVButton>(kit.VideoButton(startRect.transform(), "BonusStart", {0, 0}, kBigButton,
                                          P::kOrange, "PLAY BONUS", RV::OpenBonusLevel,
                                          &GameUI::OnBonusSceneToSceneManager));
    RectTransform& skipRect = kit.Rect("SkipGroup", &offer, {0.5f, 0.0f}, {0, 90}, {580, 90});
    skipGroup = Ref<CanvasGroup>(kit.Panel(skipRect));
    kit.BigButton(skipRect.transform(), "BonusSkip", {-kPairX, 0}, kPairButton, P::kGrey, "SKIP",
                  &GameUI::OnLeagueBonusSkipButton, 32.0f);
    kit.BigButton(skipRect.transform(), "BonusNext", {kPairX, 0}, kPairButton, P::kGreen,
                  "NEXT STAGE", &GameUI::OnLeagueBonusNextStage, 32.0f);
    return &offer;
  };
  Transform* plain =
      bonusOffer("WinLeagueBonusPanel", ui.winLeagueBonusPanel, ui.openBonusLevelRVButton,
                 ui.bonusStartButtonRVPanelCanvasGroup, ui.bonusSkipButtonCanvasGroup);
  Transform* animated =
      bonusOffer("WinLeagueBonusAnimatedPanel", ui.winLeagueBonusAnimatedPanel,
                 ui.openBonusAnimatedLevelRVButton, ui.bonusAnimatedStartButtonCanvasGroup,
                 ui.bonusAnimatedSkipButtonCanvasGroup);
  // The free start shows on the layout in use (the remote flag is read when the display is made):
  // on the other one the player would have no way into a free bonus level.
  RectTransform& free = kit.Rect("FreeStart", ui.isBonusAnimatedScreen ? animated : plain,
                                 {0.5f, 0.5f}, {0, -50}, kBigButton);
  ui.bonusAnimatedFreeStartButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(free));
  kit.BigButton(free.transform(), "FreeStart", {0, 0}, kBigButton, P::kGreen, "PLAY FREE",
                &GameUI::OnBonusSceneToSceneManager);

  // Survival stage won.
  Transform& survival = kit.CardPanel("WinSurvivalPanel", ui.winSurvivalPanel, P::kNavy,
                                      {kCardSize.x, 720.0f}, 40.0f, 0.35f);
  kit.Title(survival, "SURVIVED!");
  kit.Halo(survival, {0, 160}, 270.0f, animator, "IsSurvivalReward", false);
  RectTransform& reward = kit.Rect("SurvivalReward", &survival, {0.5f, 0.5f}, {0, 160}, {150, 150});
  ui.survivalRewardImage = Ref<Image>(kit.Shape(reward, kit.Skin().Disc(), P::kGold));
  ui.survivalRewardImage->SetPreserveAspect(true);
  RectTransform& survivalEarned =
      kit.Rect("SurvivalEarned", &survival, {0.5f, 0.5f}, {0, 30}, {250, 72});
  ui.survivalEarnedCoinsText = Ref<Text>(kit.Counter(survivalEarned, Icon::Coin, P::kNavyLight));
  RectTransform& survivalButtons = kit.Fill("SurvivalButtons", &survival);
  ui.survivalButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(survivalButtons, true));
  RVButton& survivalDouble = kit.VideoButton(
      survivalButtons.transform(), "SurvivalDoubleCoins", {0, -100}, {460, 104}, P::kOrange,
      "GET x3", RV::SurvivalDoubleMoney, &GameUI::OnSurvivalDoubleCoinsReward);
  ui.doubleMoneyFinishSurvivalRVButton = Ref<RVButton>(survivalDouble);
  auto& survivalDoubleButton = *survivalDouble.gameObject().GetComponent<Button>();
  ui.survivalDoubleCoinsButton = Ref<Button>(survivalDoubleButton);
  ui.survivalDoubleCoinImage =
      Ref<RectTransform>(survivalDouble.gameObject().GetComponent<RectTransform>());
  ui.survivalEarnedDoubleCoinsText = Ref<Text>(OfferAmount(kit, survivalDoubleButton));
  Button& survivalSkip = kit.BigButton(survivalButtons.transform(), "SurvivalSkipDoubleCoins",
                                       {-kPairX, -240}, kPairButton, P::kGrey, "COLLECT",
                                       &GameUI::OnSurvivalDoubleCoinsRewardBySkip, 32.0f);
  ui.survivalSkipDoubleCoinsButton = Ref<Button>(survivalSkip);
  ui.survivalSkipDoubleCoinImage =
      Ref<RectTransform>(survivalSkip.gameObject().GetComponent<RectTransform>());
  kit.BigButton(survivalButtons.transform(), "SurvivalContinue", {kPairX, -240}, kPairButton,
                P::kGreen, "CONTINUE", &GameUI::OnNextStageButtonToScenesManager, 32.0f);

  // Bonus level won: the bonus display lays its stars, outcome line and coins on this card.
  Transform& bonus = kit.CardPanel("WinBonusPanel", ui.winBonusPanel, P::kPurple);
  kit.Title(bonus, "BONUS COMPLETE!");
  RectTransform& bonusButtons = kit.Rect("BonusButtons", &bonus, {0.5f, 0.0f}, {0, 70}, kBigButton);
  kit.FollowFlag(kit.Panel(bonusButtons), animator, "IsBonusButtonsPanel", true);
  Button& bonusCollect =
      kit.BigButton(bonusButtons.transform(), "BonusCollect", {0, 0}, kBigButton, P::kGreen,
                    "COLLECT", &GameUI::OnBonusDoubleCoinsRewardBySkip);
  ui.bonusSkipDoubleCoinsButton = Ref<Button>(bonusCollect);
  ui.bonusSkipDoubleCoinImage =
      Ref<RectTransform>(bonusCollect.gameObject().GetComponent<RectTransform>());

  // Tutorial won: a short card at the top, the theme pictures under it and the play button at
  // the bottom, so the dancing pawn shows between them.
  Transform& tutorial = kit.CardPanel("WinTutorialPanel", ui.winTutorialPanel, P::kNavy,
                                      {kCardSize.x, 360.0f}, 330.0f, 0.2f);
  kit.Title(tutorial, "WELL DONE!");
  kit.TextAt(tutorial, "Ready", {0, -50}, {560, 120}, "YOU'RE READY\nFOR THE LEAGUE!", 44.0f,
             P::kWhite);
  Transform& tutorialScreen = *tutorial.Parent();
  RectTransform& tutorialButtons =
      kit.Rect("TutorialButtons", &tutorialScreen, {0.5f, 0.0f}, {0, 200}, kBigButton);
  kit.FollowFlag(kit.Panel(tutorialButtons), animator, "IsTutorialPanel", true);
  kit.BigButton(tutorialButtons.transform(), "TutorialPlay", {0, 0}, kBigButton, P::kGreen, "PLAY",
                &GameUI::OnNextStageButtonToScenesManager);
  ui.tutorialThemesImages = ThemeAnnouncement(tutorial, -200.0f);
}

void BuildLose(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar& bar) {
  using RV = Enums::RVButtonsTypes;
  Transform& last = kit.CardPanel("LoseLastRoundPanel", ui.loseLastRoundPanel, P::kNavy,
                                  {kCardSize.x, 760.0f}, 20.0f, 0.3f);
  kit.Title(last, "SO CLOSE!", P::kRed);
  ui.loseLastRoundStatisticsText =
      Ref<Text>(kit.TextAt(last, "Place", {0, 215}, {400, 100}, "2nd", 92.0f, P::kWhite));
  ui.loseLastRoundStageText =
      Ref<Text>(kit.TextAt(last, "Stage", {-135, 140}, {270, 40}, "", 28.0f, {1, 1, 1, 0.85f}));
  ui.loseLastRoundRoundText =
      Ref<Text>(kit.TextAt(last, "Round", {135, 140}, {270, 40}, "", 28.0f, {1, 1, 1, 0.85f}));
  // The revive panel's round slots are laid out small by the progress bar; drawn twice as large
  // on a strip of their own so the rounds read at a glance.
  RectTransform& rowBack = kit.Rect("LoseProgressBack", &last, {0.5f, 0.5f}, {0, 88}, {300, 50});
  kit.Shape(rowBack, kit.Skin().Pill(), {0.0f, 0.0f, 0.0f, 0.25f});
  RectTransform& loseRow = kit.Rect("LoseProgressRow", &last, {0.5f, 0.5f}, {0, 88}, {200, 24});
  loseRow.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  bar.loseProgressbarParent = Ref<RectTransform>(loseRow);
  RectTransform& atStake = kit.Rect("CoinsAtStake", &last, {0.5f, 0.5f}, {0, 18}, {250, 72});
  ui.loseLastRoundCoinsText = Ref<Text>(kit.Counter(atStake, Icon::Coin, P::kNavyLight));

  RectTransform& reviveGroup =
      kit.Rect("ReviveButtons", &last, {0.5f, 0.5f}, {0, -110}, {560, 170});
  AnimatorFlagPanel& reviveOffer =
      kit.FollowFlag(kit.Panel(reviveGroup), animator, "IsLostLastRoundButtons", false);
  ui.reviveLevelRVButton =
      Ref<RVButton>(kit.VideoButton(reviveGroup.transform(), "Revive", {0, 30}, kBigButton,
                                    P::kGreen, "REVIVE", RV::Revive, &GameUI::OnReviveButton));
  ui.reviveCountdownSlider = Ref<Slider>(kit.Bar(
      kit.Rect("ReviveCountdown", &reviveGroup.transform(), {0.5f, 0.5f}, {0, -52}, {420, 26}),
      P::kGold));

  RectTransform& skipGroup = kit.Rect("SkipRoundGroup", &last, {0.5f, 0.5f}, {0, -110}, kBigButton);
  ui.loseLastRoundSkipRoundButton = Ref<CanvasGroup>(kit.Panel(skipGroup));
  // When the countdown runs out the skip-round offer takes the revive buttons' place.
  reviveOffer.replacedBy = Ref<AnimatorFlagPanel>(kit.FollowFlag(
      *ui.loseLastRoundSkipRoundButton, animator, "IsLoseLastRoundSkipRoundButton", true));
  ui.revivableLoseSkipRoundButton = Ref<RVButton>(kit.VideoButton(
      skipGroup.transform(), "RevivableSkipRound", {0, 0}, kBigButton, P::kOrange, "SKIP ROUND",
      RV::RevivableLoseSkipRound, &GameUI::OnLoseLastRoundSkipRoundButton));
  kit.BigButton(last, "LoseLastRoundNoThanks", {0, -290}, kSmallButton, P::kGrey, "NO THANKS",
                &GameUI::OnLoseLastRoundSkipButton, 30.0f);

  Transform& premature =
      kit.CardPanel("LosePrematurePanel", ui.losePrematurePanel, P::kNavy, kCardSize, 40.0f, 0.3f);
  kit.Title(premature, "YOU FELL!", P::kRed);
  kit.TextAt(premature, "Oops", {0, 120}, {540, 110}, "BETTER LUCK\nNEXT TIME!", 44.0f, P::kWhite);
  RectTransform& buttons = kit.Fill("LosePrematureButtons", &premature);
  ui.losePrematureButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(buttons, true));
  RectTransform& skipRound =
      kit.Rect("SkipRound", &buttons.transform(), {0.5f, 0.5f}, {0, -70}, kBigButton);
  ui.losePrematureSkipRoundButton = Ref<CanvasGroup>(kit.Panel(skipRound));
  kit.FollowFlag(*ui.losePrematureSkipRoundButton, animator, "IsLostPrematureSkipButton", false);
  ui.prematureLoseSkipRoundButton = Ref<RVButton>(kit.VideoButton(
      skipRound.transform(), "PrematureSkipRound", {0, 0}, kBigButton, P::kOrange, "SKIP ROUND",
      RV::PrematureLoseSkipRound, &GameUI::OnLosePrematureSkipRoundButton));
  kit.BigButton(premature, "PrematureMenu", {-kPairX, -230}, kPairButton, P::kGrey, "MENU",
                &GameUI::OnLosePrematureSkipButton, 34.0f);
  kit.BigButton(premature, "PrematureRetry", {kPairX, -230}, kPairButton, P::kBlue, "RETRY",
                &GameUI::OnRestartButton, 34.0f);
}

void BuildFlyingIcons(HudKit& kit, GameUI& ui, WorldToScreenCoinsCreator& creator) {
  for (int i = 0; i < GameUIBuilder::kCoinIcons + GameUIBuilder::kStarIcons; ++i) {
    const bool isCoin = i < GameUIBuilder::kCoinIcons;
    RectTransform& icon =
        kit.Rect(isCoin ? "Coin" : "Star", &creator.transform(), {0.5f, 0.5f}, {0, 0}, {32, 32});
    if (isCoin) {
      kit.Shape(icon, kit.Skin().Disc(), {0.86f, 0.56f, 0.05f, 1.0f});
      kit.Shape(kit.Rect("Face", &icon.transform(), {0.5f, 0.5f}, {0, 0}, {25, 25}),
                kit.Skin().Disc(), P::kGold);
    } else {
      kit.Shape(icon, kit.StarShape(), P::kPurple);
      kit.Shape(kit.Rect("Face", &icon.transform(), {0.5f, 0.5f}, {0, 0}, {20, 20}),
                kit.StarShape(), {0.85f, 0.7f, 1.0f, 1.0f});
    }
    auto& currency = icon.gameObject().AddComponent<Currency>();
    (isCoin ? creator.coinsPool : creator.starsPool).emplace_back(currency);
  }
  if (ui.coinsPanel)
    creator.coinSlot =
        Ref<RectTransform>(ui.coinsPanel->gameObject().GetComponent<RectTransform>());
  if (ui.inGameStarsPanel)
    creator.starSlot =
        Ref<RectTransform>(ui.inGameStarsPanel->gameObject().GetComponent<RectTransform>());
}

// The pictures the end panels show (the trophy, the survival reward, the gift wheel's slots):
// the library hands out stand-ins until a picture is about to be shown, and nothing else in the
// game scene reads these before they appear.
void LoadEndPanelPictures() {
  GameDatabase* db = GameDatabase::Instance();
  if (!db || !db->Pictures()) return;
  PictureLibrary& pictures = *db->Pictures();
  const auto load = [&pictures](const PictureSprite& picture) {
    if (picture) (void)pictures.EnsureLoaded(*picture);
  };
  load(db->GetLeagueStruct().badgeSprite);
  load(db->GetLeagueStruct().fullTrophySprite);
  load(db->currentSurvival.fullTrophySprite);
  const GameManager* profile = GameManager::Instance();
  if (!profile || db->CurrentModeType() != Enums::ModesTypes::LeaguesMode || !db->GetIsGiftTurn())
    return;
  for (const PictureSprite& picture : {profile->coinSprite, profile->coinsSprite,
                                       profile->colorsSprite, profile->animationsSprite})
    load(picture);
  for (const PictureSprite& picture : profile->storeItemModelsSprites)
    load(picture);
}

}  // namespace

GameUI& GameUIBuilder::Build(Scene& scene, const Wiring& wiring) {
  GameObject& root = scene.CreateGameObject("GameUICanvas");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetSortOrder(10);
  auto& animator = root.AddComponent<Animator>();
  GameUIAnimations::DeclareParameters(animator);
  auto& animations = root.AddComponent<GameUIAnimations>();
  GameUI& ui = root.AddComponent<GameUI>();
  ui.logicManager = wiring.logicManager;
  ui.gameCameraAndLightsManager = wiring.cameras;
  ui.gameStageManager = wiring.gameStageManager;
  ui.uiAnimations = Ref<GameUIAnimations>(animations);

  LoadEndPanelPictures();
  HudKit kit(scene, root.transform(), ui);
  GameUIProgressbar* bar = nullptr;
  BuildInPlay(kit, ui, animator, bar);
  ui.uiProgressbar = Ref<GameUIProgressbar>(bar);
  RectTransform& bonusGame = kit.Fill("BonusGamePanel", nullptr);
  ui.bonusGamePanel = Ref<CanvasGroup>(kit.Panel(bonusGame));
  BuildWonRound(kit, ui, animator);
  BuildGiftWheel(kit, ui, animator);
  BuildStageWon(kit, ui, animator);
  if (ui.winBonusPanel)
    BuildBonusPanels(ui, bonusGame, *ui.winBonusPanel->gameObject().GetComponent<RectTransform>());
  BuildLose(kit, ui, animator, *bar);
  // Over the doors while a round ends, above the lose panels (laid out clear of their buttons).
  ui.learnCard = Ref<LearnCard>(LearnCard::CreateStandard(kit, root.transform()));

  // The counters stay above the end panels: the coins fly to them and count up there.
  for (const Ref<CanvasGroup>& counter :
       {ui.coinsPanel, ui.inGameStarsPanel, ui.postGameStarsPanel})
    if (counter) counter->transform().SetAsLastSibling();
  RectTransform& icons = kit.Fill("FlyingCurrency", nullptr);
  auto& creator = icons.gameObject().AddComponent<WorldToScreenCoinsCreator>();
  ui.coinCreator = Ref<WorldToScreenCoinsCreator>(creator);
  BuildFlyingIcons(kit, ui, creator);

  RectTransform& fade = kit.Fill("FadeOverlay", nullptr);
  kit.Shape(fade, Sprite{}, {0.02f, 0.02f, 0.08f, 1.0f});
  kit.FollowFlag(kit.Panel(fade), animator, "IsFadeInActive", true, 0.2f);

  // The burst of confetti where the new character appears, played when its offer opens.
  GameObject& reveal = scene.CreateGameObject("ModelRevealParticle");
  reveal.AddComponent<ParticleSystem>(ParticleSettings::Confetti());
  if (const GameCameraAndLightsManager* cameras = wiring.cameras.Get();
      cameras && cameras->playerModelWinTransform)
    reveal.transform().SetPosition(cameras->playerModelWinTransform->transform().Position());
  reveal.SetActive(false);
  ui.modelRevealParticle = Ref<GameObject>(reveal);

  // The name panel and the badge banner come last so they draw over the fade and the panels.
  ui.newInGameName = Ref<NewInGameName>(NewInGameName::CreateStandard(scene, ui, root.transform()));
  AchievementsUI& banner = AchievementsUI::CreateStandard(scene, root.transform());
  // From the player's fall to the revive or skip: the lose panels' buttons fill the middle.
  banner.holdWhile = [shown = Ref<GameUI>(ui)] {
    const LogicManager* logic = LogicManager::Instance();
    if (logic && logic->player && logic->player->IsFell()) return true;
    const GameUI* display = shown.Get();
    if (!display) return false;
    const auto up = [](const Ref<CanvasGroup>& panel) { return panel && panel->Alpha() > 0.0f; };
    return up(display->loseLastRoundPanel) || up(display->losePrematurePanel);
  };
  if (LogicManager* logic = wiring.logicManager.Get()) {
    const GameDatabase* database = GameDatabase::Instance();
    auto* tutorial = logic->gameObject().GetComponent<TutoriaManager>();
    if (tutorial && database && database->CurrentModeType() == Enums::ModesTypes::TutorialMode) {
      (void)TutorialHint::CreateStandard(scene, root.transform(), *tutorial);
    }
    if (auto* achievements = logic->gameObject().GetComponent<AchievementManager>()) {
      achievements->achievementsUI = Ref<AchievementsUI>(banner);
      const Ref<AchievementsUI> shown(banner);
      achievements->showBadge = [shown](const Sprite& badge) {
        if (AchievementsUI* display = shown.Get()) display->ActivateAchievement(badge);
      };
    }
  }

  Engine& engine = scene.GetEngine();
  GameUIMatchDisplay::Install(engine, ui);
  (void)GameCues::Install(engine, &ui);
  return ui;
}

GameUI& GameUIBuilder::BuildForGameScene(Scene& scene) {
  GameObject& object = scene.CreateGameObject("GameCameraAndLightsManager");
  auto& cameras = object.AddComponent<GameCameraAndLightsManager>();
  const auto anchor = [&scene](const char* name) { return Ref<GameObject>(scene.Find(name)); };
  cameras.defaultCameraTransform = anchor("DefaultCameraTransform");
  cameras.defaultBonusCameraTransform = anchor("DefaultBonusCameraTransform");
  cameras.loseCameraTransform = anchor("LoseCameraTransform");
  cameras.winCameraTransform = anchor("WinCameraTransform");
  cameras.rouletteCameraTransform = anchor("RouletteCameraTransform");
  cameras.trophyCameraTransform = anchor("TrophyCameraTransform");
  cameras.newModelCameraTransform = anchor("NewModelCameraTransform");
  cameras.playerModelWinTransform = anchor("PlayerModelWinTransform");
  // The scene's sun as laid out is the default view's.
  if (cameras.directionalLight)
    cameras.defaultLightRotation = cameras.directionalLight->transform().EulerAngles();

  Wiring wiring;
  wiring.cameras = Ref<GameCameraAndLightsManager>(cameras);
  if (LogicManager* logic = LogicManager::Instance();
      logic && &logic->gameObject().GetScene() == &scene) {
    wiring.logicManager = Ref<LogicManager>(*logic);
    wiring.gameStageManager = logic->gameStageManager;
  }
  return Build(scene, wiring);
}

}  // namespace qr

// GameUIBuilder, the stage-won screens: the league trophy, the model reward, the bonus-level
// offer, the survival and bonus rewards and the tutorial's end.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "hud/HudKit.h"
#include "hud/HudPalette.h"
#include "hud/RVButton.h"
#include "hud/ThemePicturesDisplay.h"

namespace qr {

namespace {

using P = HudPalette;
using Icon = HudKit::Icon;

// The theme-pictures announcement under the card of a win panel, `y` from the screen's middle,
// when the game has one to build (the menu module registers it).
Ref<Component> ThemeAnnouncement(Transform& card, float y) {
  // The announcement is attached to the card's parent, not to the card. That makes `y` count from
  // the middle of the screen, and it shows and fades together with the panel that holds the card.
  Transform* screen = card.Parent();
  if (!screen) return {};
  Scene& scene = card.gameObject().GetScene();
  const TemplateLibrary& templates = scene.GetEngine().Templates();
  // Lets a game without the menu module's template build its win panels anyway: the result is an
  // empty Ref, as it is for the other early exits.
  if (!templates.Has(ThemePicturesDisplay::kTemplate)) return {};
  GameObject* made = templates.Instantiate(ThemePicturesDisplay::kTemplate, scene, screen);
  if (!made) return {};
  // Centred on `y` and 240 high, so it reaches 120 units either way. Under the trophy card, -290
  // gives a span from -410 to -170.
  if (auto* rect = made->GetComponent<RectTransform>())
    rect->Place({0.5f, 0.5f}, {0.0f, y}, {700.0f, 240.0f});
  auto* display = made->GetComponent<ThemePicturesDisplay>();
  // ThemePicturesDisplay is reached as an interface, so the cast crosses over to the Component
  // side of the same object, which is what a Ref can hold. A null display passes through the cast
  // as null and ends as an empty Ref.
  auto* component = dynamic_cast<Component*>(display);
  return component ? Ref<Component>(*component) : Ref<Component>{};
}

// A coin-offer button's amount: the label moves left and the amount sits in a darker pill with
// a coin at the button's right end. Returns the amount's text.
Text& OfferAmount(HudKit& kit, Button& button) {
  // Pulls the label's right edge in by 150, the width of the pill, so the words centre in the
  // space left over. The label is fetched before the pill is made, while it is the only text the
  // function has to tell apart; Counter then adds the second one.
  if (Text* label = button.gameObject().GetComponentInChildren<Text>())
    label->rectTransform().SetOffsetMax({-150, 0});
  RectTransform& pill =
      kit.Rect("DoubleAmount", &button.transform(), {1.0f, 0.5f}, {-14, 0}, {150, 64});
  return kit.Counter(pill, Icon::Coin, {0.0f, 0.0f, 0.0f, 0.22f});
}

}  // namespace

// Builds every stage-won screen up front, whatever the mode, and leaves showing them to the
// display and the animator. CardPanel stores the panel's group in the GameUI field passed to it
// and returns the card inside, so positions given to children count from the card. Buttons get
// their action as a pointer to a GameUI member.
void GameUIBuilder::BuildStageWon(HudKit& kit, GameUI& ui, Animator& animator) {
  using RV = Enums::RVButtonsTypes;
  // League finished: the trophy on a card in the upper half, the theme pictures under it.
  Transform& trophy = kit.CardPanel("WinLeagueStagePanel", ui.winLeagueStagePanel, P::kNavy,
                                    {HudKit::kCardSize.x, 620.0f}, 170.0f);
  kit.Title(trophy, "LEAGUE COMPLETE!");
  // Made before the badge and at the same centre, so its 330 units show as a ring of light behind
  // the 200-unit trophy. It reacts to the trigger that SetProgressTrophyVisibility fires.
  kit.Halo(trophy, {0, 70}, 330.0f, animator, "IsEndTrophy", true);
  RectTransform& badge = kit.Rect("Trophy", &trophy, {0.5f, 0.5f}, {0, 70}, {200, 200});
  ui.fullTrophyImage = Ref<Image>(kit.Shape(badge, kit.Skin().Disc(), P::kGold));
  // The league's picture need not be square; this fits it inside the 200 by 200 area without
  // stretching it.
  ui.fullTrophyImage->SetPreserveAspect(true);
  ui.wonTrophyText =
      Ref<Text>(kit.TextAt(trophy, "TrophyName", {0, -88}, {560, 60}, "", 46.0f, P::kWhite));
  ui.winStageStatisticsText =
      Ref<Text>(kit.TextAt(trophy, "Statistics", {0, -142}, {560, 40}, "", 26.0f, {1, 1, 1, 0.8f}));
  // The length of this line varies, so the size may shrink from 26 down to 16 to keep it within
  // 560 by 40 units.
  ui.winStageStatisticsText->SetBestFit(true, 16.0f, 26.0f);
  kit.BigButton(trophy, "TrophyNext", {0, -232}, kBigButton, P::kGreen, "NEXT",
                &GameUI::OnLeagueTrophyNextButton);
  // The card is 620 high and centred at 170, so it ends at -140. The announcement's top edge at
  // -170 leaves a gap of 30; a taller card needs a lower value here.
  ui.leagueThemesImages = ThemeAnnouncement(trophy, -290.0f);

  // Stage won: the first half (new-skin progress, coins and the coin offers) on its own card;
  // the second half (the new character) keeps the middle of the screen clear for the model the
  // camera shows, with its title in a ribbon at the top and its buttons at the bottom.
  RectTransform& modelScreen = kit.Fill("WinLeagueModelPanel", nullptr);
  // The outer group covers both halves and the next button, so its alpha fades the screen as a
  // whole, while the groups inside switch between the halves.
  ui.winLeagueModelPanel = Ref<CanvasGroup>(kit.Panel(modelScreen));
  RectTransform& first = kit.Fill("ModelFirstPanel", &modelScreen.transform());
  ui.modelFirstPanelCanvasGroup = Ref<CanvasGroup>(kit.Panel(first, true));
  Transform& card = kit.Card("WinLeagueModelPanel", first.transform(), P::kNavy,
                             {HudKit::kCardSize.x, 700.0f}, 50.0f);
  kit.Title(card, "STAGE COMPLETE!");
  // Progress text and slider share a group of their own, so they can be hidden without touching
  // the coins below them. It hangs from the card's top edge, 150 units down.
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
  // The video button's kind tells which offer is being watched, and the handler runs the reward.
  // The object carries an RVButton, a Button and a rectangle, and the display keeps a reference to
  // each, so the offer can be disabled or moved on its own.
  RVButton& doubleCoins =
      kit.VideoButton(card, "ModelDoubleCoins", {0, -140}, {460, 104}, P::kOrange, "GET x3",
                      RV::LeagueDoubleMoney, &GameUI::OnLeagueDoubleCoinsReward);
  ui.doubleMoneyFinishStageRVButton = Ref<RVButton>(doubleCoins);
  // Dereferenced without a test: VideoButton has to put a Button on the same object as the
  // RVButton it returns.
  auto& doubleButton = *doubleCoins.gameObject().GetComponent<Button>();
  ui.modelDoubleCoinsButton = Ref<Button>(doubleButton);
  ui.modelDoubleCoinImage =
      Ref<RectTransform>(doubleCoins.gameObject().GetComponent<RectTransform>());
  ui.earnedDoubleCoinsText = Ref<Text>(OfferAmount(kit, doubleButton));
  // Sits below the offer with room between them: the offer spans -192 to -88 and this one -300 to
  // -224, inside a card that ends at -350.
  Button& skipCoins = kit.BigButton(card, "ModelSkipDoubleCoins", {0, -262}, kSmallButton, P::kGrey,
                                    "NO THANKS", &GameUI::OnLeagueDoubleCoinsRewardBySkip, 30.0f);
  ui.modelSkipDoubleCoinsButton = Ref<Button>(skipCoins);
  ui.modelSkipDoubleCoinImage =
      Ref<RectTransform>(skipCoins.gameObject().GetComponent<RectTransform>());

  RectTransform& second = kit.Fill("ModelSecondPanel", &modelScreen.transform());
  ui.modelSecondPanelCanvasGroup = Ref<CanvasGroup>(kit.Panel(second, true));
  // Both halves fill the same screen, so the second starts fully transparent and doesn't cover the
  // first.
  ui.modelSecondPanelCanvasGroup->SetAlpha(0.0f);
  RectTransform& ribbon =
      kit.Rect("ModelRibbon", &second.transform(), {0.5f, 1.0f}, {0, -118}, {640, 120});
  kit.Shape(ribbon, kit.Skin().Panel(), P::kNavy);
  kit.Label(kit.Fill("Title", &ribbon.transform()), "NEW CHARACTER!", 54.0f, P::kPink);
  // The button sits at the origin of a wrapper of the same size. The wrapper carries the group and
  // the position, so collect can fade separately from the skip button below, which has its own
  // group.
  RectTransform& collectGroup =
      kit.Rect("CollectGroup", &second.transform(), {0.5f, 0.0f}, {0, 300}, kBigButton);
  ui.modelCollectButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(collectGroup));
  ui.unlockNewCharacterRVButton = Ref<RVButton>(
      kit.VideoButton(collectGroup.transform(), "Collect", {0, 0}, kBigButton, P::kGreen, "COLLECT",
                      RV::UnlockNewCharacter, &GameUI::FromModelByCollect));
  RectTransform& buttons =
      kit.Rect("ModelButtons", &second.transform(), {0.5f, 0.0f}, {0, 190}, kSmallButton);
  ui.modelButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(buttons, true));
  // Watches a bool and not a trigger, hence the false.
  // ActivateModelButtonsPanelWithSkipDelayVisibility raises it, which brings in the skip button.
  kit.FollowFlag(*ui.modelButtonsCanvasGroup, animator, "IsModelButtonsPanelWithSkipDelay", false);
  // The one button in this function created with no handler. Its click action has to come through
  // ui.modelSkipButton, and the label is kept as well so its wording can change.
  Button& loseIt = kit.BigButton(buttons.transform(), "ModelSkip", {0, 0}, kSmallButton, P::kGrey,
                                 "LOSE IT", nullptr, 30.0f);
  ui.modelSkipButton = Ref<Button>(loseIt);
  ui.modelSkipButtonText = Ref<Text>(loseIt.gameObject().GetComponentInChildren<Text>());
  // Attached to the whole model screen and not to the second half, so the second half's alpha,
  // zero at the start, has no hold over the next button.
  RectTransform& nextAt =
      kit.Rect("ModelNextAt", &modelScreen.transform(), {0.5f, 0.0f}, {0, 250}, kBigButton);
  Button& next = kit.BigButton(nextAt.transform(), "ModelNext", {0, 0}, kBigButton, P::kGreen,
                               "NEXT STAGE", &GameUI::OnLeagueModelNextStage);
  ui.modelNextButton = Ref<Button>(next);
  // Only the button is switched off, not its wrapper, so activating the object behind
  // ui.modelNextButton is enough to show it.
  next.gameObject().SetActive(false);

  // The bonus-level offer, plain and animated layouts.
  const auto bonusOffer = [&](const char* name, Ref<CanvasGroup>& panel, Ref<RVButton>& start,
                              Ref<CanvasGroup>& startGroup, Ref<CanvasGroup>& skipGroup) {
    // The lambda fills the four references it is given and returns the card. Both layouts
    // therefore hold the same controls at the same places and differ only in name and in the
    // fields they fill; a change here reaches both.
    Transform& offer = kit.CardPanel(name, panel, P::kPurple, {HudKit::kCardSize.x, 700.0f}, 0.0f);
    kit.Title(offer, "BONUS LEVEL!");
    kit.TextAt(offer, "Pitch", {0, 140}, {540, 110}, "ANSWER FAST,\nWIN BIG!", 44.0f, P::kWhite);
    // The start button has its own group because a free start can take its place at the very same
    // spot.
    RectTransform& startRect = kit.Rect("StartGroup", &offer, {0.5f, 0.5f}, {0, -50}, kBigButton);
    startGroup = Ref<CanvasGroup>(kit.Panel(startRect, true));
    start = Ref<RVButton>(kit.VideoButton(startRect.transform(), "BonusStart", {0, 0}, kBigButton,
                                          P::kOrange, "PLAY BONUS", RV::OpenBonusLevel,
                                          &GameUI::OnBonusSceneToSceneManager));
    // The pair is centred 145 units either side of the middle. With buttons 270 wide they cover
    // -280 to -10 and 10 to 280, which leaves a gap of 20 and fits the 580-wide row.
    RectTransform& skipRect = kit.Rect("SkipGroup", &offer, {0.5f, 0.0f}, {0, 90}, {580, 90});
    skipGroup = Ref<CanvasGroup>(kit.Panel(skipRect));
    kit.BigButton(skipRect.transform(), "BonusSkip", {-kPairX, 0}, kPairButton, P::kGrey, "SKIP",
                  &GameUI::OnLeagueBonusSkipButton, 32.0f);
    kit.BigButton(skipRect.transform(), "BonusNext", {kPairX, 0}, kPairButton, P::kGreen,
                  "NEXT STAGE", &GameUI::OnLeagueBonusNextStage, 32.0f);
    return &offer;
  };
  // Both cards are built in every game. Their pointers are kept just long enough to choose where
  // the free start goes.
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
  // In spite of the field's name, the group may sit on the plain card: with isBonusAnimatedScreen
  // false it is a child of `plain`. It covers the same area as that card's video start, so only
  // one of the two should be visible at a time.
  ui.bonusAnimatedFreeStartButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(free));
  kit.BigButton(free.transform(), "FreeStart", {0, 0}, kBigButton, P::kGreen, "PLAY FREE",
                &GameUI::OnBonusSceneToSceneManager);

  // Survival stage won.
  Transform& survival = kit.CardPanel("WinSurvivalPanel", ui.winSurvivalPanel, P::kNavy,
                                      {HudKit::kCardSize.x, 720.0f}, 40.0f, 0.35f);
  kit.Title(survival, "SURVIVED!");
  // Follows a bool, so the halo stays tied to IsSurvivalReward for as long as it is set. It shares
  // its centre with the 150-unit reward picture and is made first to lie behind it.
  kit.Halo(survival, {0, 160}, 270.0f, animator, "IsSurvivalReward", false);
  RectTransform& reward = kit.Rect("SurvivalReward", &survival, {0.5f, 0.5f}, {0, 160}, {150, 150});
  ui.survivalRewardImage = Ref<Image>(kit.Shape(reward, kit.Skin().Disc(), P::kGold));
  ui.survivalRewardImage->SetPreserveAspect(true);
  RectTransform& survivalEarned =
      kit.Rect("SurvivalEarned", &survival, {0.5f, 0.5f}, {0, 30}, {250, 72});
  ui.survivalEarnedCoinsText = Ref<Text>(kit.Counter(survivalEarned, Icon::Coin, P::kNavyLight));
  // Fills the card, so the positions inside still count from the card's centre, and one group
  // shows or hides the offer, collect and continue together.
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
  // Adds the pill to the finished offer button; the returned text is where the display writes the
  // larger amount.
  ui.survivalEarnedDoubleCoinsText = Ref<Text>(OfferAmount(kit, survivalDoubleButton));
  // Shares its row with the continue button, one at -145 and one at 145, with the same 20-unit gap
  // as in the bonus offer.
  Button& survivalSkip = kit.BigButton(survivalButtons.transform(), "SurvivalSkipDoubleCoins",
                                       {-kPairX, -240}, kPairButton, P::kGrey, "COLLECT",
                                       &GameUI::OnSurvivalDoubleCoinsRewardBySkip, 32.0f);
  ui.survivalSkipDoubleCoinsButton = Ref<Button>(survivalSkip);
  ui.survivalSkipDoubleCoinImage =
      Ref<RectTransform>(survivalSkip.gameObject().GetComponent<RectTransform>());
  // Goes straight on to the next scene, with no reference kept in the display, so it can only be
  // hidden along with the whole button group.
  kit.BigButton(survivalButtons.transform(), "SurvivalContinue", {kPairX, -240}, kPairButton,
                P::kGreen, "CONTINUE", &GameUI::OnNextStageButtonToScenesManager, 32.0f);

  // Bonus level won: the bonus display lays its stars, outcome line and coins on this card.
  Transform& bonus = kit.CardPanel("WinBonusPanel", ui.winBonusPanel, P::kPurple);
  kit.Title(bonus, "BONUS COMPLETE!");
  // The group waits for the trigger fired by SetIsBonusCoinsCountStarted, so the collect button
  // doesn't come in with the card itself.
  RectTransform& bonusButtons = kit.Rect("BonusButtons", &bonus, {0.5f, 0.0f}, {0, 70}, kBigButton);
  kit.FollowFlag(kit.Panel(bonusButtons), animator, "IsBonusButtonsPanel", true);
  // The only button on this card, and no video offer stands beside it; that is why it runs the
  // handler that takes the coins by skipping.
  Button& bonusCollect =
      kit.BigButton(bonusButtons.transform(), "BonusCollect", {0, 0}, kBigButton, P::kGreen,
                    "COLLECT", &GameUI::OnBonusDoubleCoinsRewardBySkip);
  ui.bonusSkipDoubleCoinsButton = Ref<Button>(bonusCollect);
  ui.bonusSkipDoubleCoinImage =
      Ref<RectTransform>(bonusCollect.gameObject().GetComponent<RectTransform>());

  // Tutorial won: a short card at the top, the theme pictures under it and the play button at
  // the bottom, so the dancing pawn shows between them.
  Transform& tutorial = kit.CardPanel("WinTutorialPanel", ui.winTutorialPanel, P::kNavy,
                                      {HudKit::kCardSize.x, 360.0f}, 330.0f, 0.2f);
  kit.Title(tutorial, "WELL DONE!");
  kit.TextAt(tutorial, "Ready", {0, -50}, {560, 120}, "YOU'RE READY\nFOR THE LEAGUE!", 44.0f,
             P::kWhite);
  // The card's parent is the full-screen panel. The play button is attached there because its
  // place is measured from the bottom of the screen, while it still belongs to the same panel as
  // the card.
  Transform& tutorialScreen = *tutorial.Parent();
  RectTransform& tutorialButtons =
      kit.Rect("TutorialButtons", &tutorialScreen, {0.5f, 0.0f}, {0, 200}, kBigButton);
  // Held back until SetIsTutorialPanelStarted fires the trigger, so the player can't leave before
  // the panel has begun.
  kit.FollowFlag(kit.Panel(tutorialButtons), animator, "IsTutorialPanel", true);
  kit.BigButton(tutorialButtons.transform(), "TutorialPlay", {0, 0}, kBigButton, P::kGreen, "PLAY",
                &GameUI::OnNextStageButtonToScenesManager);
  // The card is 360 high at 330, so it ends at 150, and the announcement begins at -80. The 230
  // units between are the window for the pawn; raising this value narrows it.
  ui.tutorialThemesImages = ThemeAnnouncement(tutorial, -200.0f);
}

}  // namespace qr

// GameUIBuilder, the lose panels: the revivable one with its countdown and skip-round offer, and
// the premature one.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "hud/GameUIProgressbar.h"
#include "hud/HudKit.h"
#include "hud/HudPalette.h"
#include "hud/RVButton.h"

namespace qr {

namespace {

using P = HudPalette;
using Icon = HudKit::Icon;

}  // namespace

// Builds the two cards shown after a loss: one with a revive offer and countdown, one for a loss
// that cannot be revived. Each part is created through the kit, stored as a reference in the
// GameUI, and bound to a GameUI handler if it is a button. Animator flags then decide which offer
// group is on show, so the lose sequences only have to change flags and fill in texts and the
// slider. The progress bar passed in is the component that BuildInPlay creates, so that method has
// to run first.
void GameUIBuilder::BuildLose(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar& bar) {
  using RV = Enums::RVButtonsTypes;
  Transform& last = kit.CardPanel("LoseLastRoundPanel", ui.loseLastRoundPanel, P::kNavy,
                                  {HudKit::kCardSize.x, 760.0f}, 20.0f, 0.3f);
  kit.Title(last, "SO CLOSE!", P::kRed);
  // "2nd" is just a starting text: LoseCanvasVisibilityDelay writes the real place in league mode
  // before it opens this card.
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
  // The scale acts on top of the row's own size, so a height of 24 is drawn as 48 and fits the
  // strip's 50. Layout code working inside the row still sees 24.
  loseRow.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  bar.loseProgressbarParent = Ref<RectTransform>(loseRow);
  RectTransform& atStake = kit.Rect("CoinsAtStake", &last, {0.5f, 0.5f}, {0, 18}, {250, 72});
  ui.loseLastRoundCoinsText = Ref<Text>(kit.Counter(atStake, Icon::Coin, P::kNavyLight));

  RectTransform& reviveGroup =
      kit.Rect("ReviveButtons", &last, {0.5f, 0.5f}, {0, -110}, {560, 170});
  // The returned flag panel is kept because the skip-round group, built further down, has to be
  // linked to it as its replacement.
  AnimatorFlagPanel& reviveOffer =
      kit.FollowFlag(kit.Panel(reviveGroup), animator, "IsLostLastRoundButtons", false);
  ui.reviveLevelRVButton =
      Ref<RVButton>(kit.VideoButton(reviveGroup.transform(), "Revive", {0, 30}, kBigButton,
                                    P::kGreen, "REVIVE", RV::Revive, &GameUI::OnReviveButton));
  // Driven by LoseLastRoundPanelSequence, which writes the time left as a fraction of the full
  // time, from nearly 1 down to 0.
  ui.reviveCountdownSlider = Ref<Slider>(kit.Bar(
      kit.Rect("ReviveCountdown", &reviveGroup.transform(), {0.5f, 0.5f}, {0, -52}, {420, 26}),
      P::kGold));

  // Has the same centre as the revive group, {0, -110}, so the two overlap and must not be shown
  // together.
  RectTransform& skipGroup = kit.Rect("SkipRoundGroup", &last, {0.5f, 0.5f}, {0, -110}, kBigButton);
  ui.loseLastRoundSkipRoundButton = Ref<CanvasGroup>(kit.Panel(skipGroup));
  // When the countdown runs out the skip-round offer takes the revive buttons' place.
  reviveOffer.replacedBy = Ref<AnimatorFlagPanel>(kit.FollowFlag(
      *ui.loseLastRoundSkipRoundButton, animator, "IsLoseLastRoundSkipRoundButton", true));
  ui.revivableLoseSkipRoundButton = Ref<RVButton>(kit.VideoButton(
      skipGroup.transform(), "RevivableSkipRound", {0, 0}, kBigButton, P::kOrange, "SKIP ROUND",
      RV::RevivableLoseSkipRound, &GameUI::OnLoseLastRoundSkipRoundButton));
  // Parented to the card and not to either offer group, so it stays in place when the skip-round
  // offer replaces the revive buttons.
  kit.BigButton(last, "LoseLastRoundNoThanks", {0, -290}, kSmallButton, P::kGrey, "NO THANKS",
                &GameUI::OnLoseLastRoundSkipButton, 30.0f);

  Transform& premature = kit.CardPanel("LosePrematurePanel", ui.losePrematurePanel, P::kNavy,
                                       HudKit::kCardSize, 40.0f, 0.3f);
  kit.Title(premature, "YOU FELL!", P::kRed);
  kit.TextAt(premature, "Oops", {0, 120}, {540, 110}, "BETTER LUCK\nNEXT TIME!", 44.0f, P::kWhite);
  RectTransform& buttons = kit.Fill("LosePrematureButtons", &premature);
  // This group holds the skip-round offer alone. MENU and RETRY hang directly on the card, so
  // fading this group leaves them as they are.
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

}  // namespace qr

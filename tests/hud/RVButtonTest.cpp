#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/RVButton.h"
#include "hud/RewardedVideoClick.h"

namespace qr::test {
namespace {

using RV = Enums::RVButtonsTypes;

class RVButtonTest : public HudFixture {
 protected:
  // A button whose image is laid out at `imageAlpha`, with one child text at 0.9 and one part
  // hidden while unavailable. The button's Start runs in the next frame.
  RVButton& MakeRVButton(RV type, float imageAlpha) {
    RectTransform& rect = Element("RV", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 120});
    auto& image = rect.gameObject().AddComponent<Image>();
    // The alpha is set before the button's first frame, so it is the laid-out value that the
    // button has to return to when a video is ready.
    image.SetAlpha(imageAlpha);
    rect.gameObject().AddComponent<Button>();
    auto& button = rect.gameObject().AddComponent<RVButton>();
    button.rvButtonType = type;
    RectTransform& label = Element("Label", &rect.transform(), {0.5f, 0.5f}, {0, 0}, {200, 50});
    text = &label.gameObject().AddComponent<Text>();
    text->SetAlpha(0.9f);
    RectTransform& icon = Element("VideoIcon", &rect.transform(), {0, 0.5f}, {0, 0}, {40, 40});
    hidden = &icon.gameObject().AddComponent<CanvasGroup>();
    button.childTexts.emplace_back(*text);
    button.childElementsToHide.emplace_back(*hidden);
    return button;
  }

  // Both point into the button made last, and a further call to MakeRVButton moves them to the new
  // one.
  Text* text = nullptr;
  CanvasGroup* hidden = nullptr;
};

TEST_F(RVButtonTest, IsDimmedUntilAVideoIsReadyAndKeepsItsLaidOutOpacityOtherwise) {
  // The field is set directly because no button exists yet. The later SetReady calls reach the
  // living button at once, with no frame in between.
  publisher->ready = false;
  RVButton& bright = MakeRVButton(RV::Revive, 0.8f);
  Frame();
  EXPECT_FALSE(bright.button->Interactable());
  // Dimming caps the opacity at 0.5 and does not scale it: 0.8 and the text's 0.9 both fall to
  // 0.5, while the fainter button below stays at its 0.3.
  EXPECT_FLOAT_EQ(bright.image->Color().a, 0.5f);
  EXPECT_FLOAT_EQ(text->Color().a, 0.5f);
  EXPECT_FLOAT_EQ(hidden->Alpha(), 0.0f);

  publisher->SetReady(true);
  EXPECT_TRUE(bright.isRVActive);
  EXPECT_TRUE(bright.button->Interactable());
  EXPECT_FLOAT_EQ(bright.image->Color().a, 0.8f);
  EXPECT_FLOAT_EQ(text->Color().a, 0.9f);
  EXPECT_FLOAT_EQ(hidden->Alpha(), 1.0f);

  publisher->SetReady(false);
  EXPECT_FALSE(bright.isRVActive);
  EXPECT_FLOAT_EQ(bright.image->Color().a, 0.5f);

  // The publisher is still not ready here, so this button starts dimmed, and 0.3 has to survive
  // both that and the change to ready.
  RVButton& faint = MakeRVButton(RV::Revive, 0.3f);
  Frame();
  EXPECT_FLOAT_EQ(faint.image->Color().a, 0.3f);
  publisher->SetReady(true);
  EXPECT_FLOAT_EQ(faint.image->Color().a, 0.3f);
}

TEST_F(RVButtonTest, AButtonMadeWhileAVideoIsAlreadyReadyStartsEnabled) {
  // Nothing here sets readiness, so the test relies on the fixture's publisher being ready from
  // the start.
  RVButton& button = MakeRVButton(RV::UseClue, 1.0f);
  Frame();
  EXPECT_TRUE(button.isRVActive);
  EXPECT_TRUE(button.button->Interactable());
}

TEST_F(RVButtonTest, EveryOfferHasItsPlacement) {
  // The names are spelled out by hand so that a changed placement fails here. A new button type is
  // covered only once it has a row of its own.
  const std::pair<RV, std::string> table[] = {
      {RV::SpinAgain, "spinAgainGift"},
      {RV::Revive, "reviveLevel"},
      {RV::OpenBonusLevel, "openBonusLevel"},
      {RV::UnlockNewCharacter, "unlockNewCharacter"},
      {RV::SurvivalDoubleMoney, "doubleMoneyFinishSurvival"},
      {RV::LeagueDoubleMoney, "doubleMoneyFinishStage"},
      {RV::UseClue, "useClue"},
      {RV::RemoveAnswer, "removeAnswer"},
      {RV::PrematureLoseSkipRound, "prematureLoseSkipRound"},
      {RV::RevivableLoseSkipRound, "revivableLoseSkipRound"},
      {RV::StoreItem, "buyItem"},
      {RV::MoreTime, "moreTime"},
  };
  for (const auto& [type, placement] : table)
    EXPECT_EQ(RVButton::PlacementOf(type), placement) << EnumName(type);
}

TEST_F(RVButtonTest, AnImpressionLogsLocationReadinessAndMissionInOrder) {
  RVButton& revive = MakeRVButton(RV::Revive, 1.0f);
  // Set after the button is made and without a frame, so adReady must come from the publisher at
  // the moment of the impression.
  publisher->ready = false;
  revive.ShowRVImpression();
  ASSERT_EQ(publisher->events.size(), 1u);
  const auto& event = publisher->events[0];
  EXPECT_EQ(event.name, "rvImpression");
  const auto& entries = event.parameters.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "location");
  // std::get throws when the variant holds another type, so these lines check the type of each
  // entry as well as its value.
  EXPECT_EQ(std::get<std::string>(entries[0].second), "reviveLevel");
  EXPECT_EQ(entries[1].first, "adReady");
  EXPECT_EQ(std::get<bool>(entries[1].second), false);
  EXPECT_EQ(entries[2].first, "lastMissionID");
  EXPECT_EQ(std::get<int32_t>(entries[2].second), 0);
}

TEST_F(RVButtonTest, OnlyAStoreItemImpressionLogsBuyItem) {
  RVButton& store = MakeRVButton(RV::StoreItem, 1.0f);
  RVButton& revive = MakeRVButton(RV::Revive, 1.0f);
  // Each button is first asked for the other kind of impression, and neither call may log
  // anything. The store item's own call then gives the single event.
  store.ShowRVImpression();
  revive.ShowStoreItemRVImpression();
  EXPECT_TRUE(publisher->events.empty());
  store.ShowStoreItemRVImpression();
  ASSERT_EQ(publisher->events.size(), 1u);
  EXPECT_EQ(std::get<std::string>(publisher->events[0].parameters.Entries()[0].second), "buyItem");
}

TEST_F(RVButtonTest, AClickIsLoggedBeforeTheRequestAndTheWatchOnlyWhenTheVideoIsWatched) {
  RVButton& owner = MakeRVButton(RV::Revive, 1.0f);
  AnalyticsParameters parameters;
  int paid = 0;
  int refused = 0;
  // The request logs the click and leaves one video pending. Neither callback runs until
  // CompleteRewarded says how it ended.
  RewardedVideoClick::Request(
      owner, parameters, "reviveLevel", [&] { ++paid; }, [&] { ++refused; });
  EXPECT_EQ(publisher->EventNames(), std::vector<std::string>{"rvClicked"});
  ASSERT_EQ(publisher->rewarded.size(), 1u);
  EXPECT_EQ(publisher->rewarded[0].placement, "reviveLevel");
  EXPECT_EQ(publisher->events[0].parameters.Entries().size(), 3u);
  publisher->CompleteRewarded(true);
  EXPECT_EQ(publisher->EventNames(), (std::vector<std::string>{"rvClicked", "rvWatched"}));
  const auto& watched = publisher->events[1].parameters.Entries();
  // A watch carries two entries where the click carried three: readiness is not among them.
  ASSERT_EQ(watched.size(), 2u);
  EXPECT_EQ(watched[0].first, "location");
  EXPECT_EQ(watched[1].first, "lastMissionID");
  EXPECT_EQ(paid, 1);

  RewardedVideoClick::Request(
      owner, parameters, "reviveLevel", [&] { ++paid; }, [&] { ++refused; });
  // A video that was not watched adds no event after its click. The recorded names go on from the
  // first request, so the list ends with the second click, and only `refused` goes up.
  publisher->CompleteRewarded(false);
  EXPECT_EQ(publisher->EventNames(),
            (std::vector<std::string>{"rvClicked", "rvWatched", "rvClicked"}));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(refused, 1);
}

}  // namespace
}  // namespace qr::test

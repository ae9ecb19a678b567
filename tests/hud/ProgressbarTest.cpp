/*
 * Builds progress rows from bare elements and checks how many slots they get, which extra slot
 * ends a league row, and how requests change the slots' animators. The fixture puts a database and
 * one bar with a game row and a lose row into the scene, and each test fills the rows itself
 * through CreateGameProgressbar. For a league, the stage must be set on the database before that
 * call, because it decides the look of the extra slot. The last test needs no bar: it follows a
 * single menu slot from popping in to being destroyed.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "data/ContentCatalogue.h"
#include "data/GameDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "hud/GameUIProgressbar.h"
#include "hud/ProgressSlotPanel.h"
#include "hud/RoundProgressSlot.h"

namespace qr::test {
namespace {

using Anim = Enums::UIProgressRoundAnimTypes;

class ProgressbarTest : public HudFixture {
 protected:
  void SetUp() override {
    database =
        &Active().CreateGameObject("GameDatabase").AddComponent<GameDatabase>(ContentCatalogue{});
    RectTransform& game = Element("GameRow", nullptr, {0.5f, 1.0f}, {0, -140}, {600, 50});
    RectTransform& lose = Element("LoseRow", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 20});
    bar = &game.gameObject().AddComponent<GameUIProgressbar>();
    bar->gameProgressbarParent = Ref<RectTransform>(game);
    bar->loseProgressbarParent = Ref<RectTransform>(lose);
  }
  // Reads the state from the slot's animator, so the tests see what a request really set there: 0
  // for an untouched slot and 2 for a completed round.
  static int State(const Ref<RoundProgressSlot>& slot) {
    return slot->anim->GetInteger("ProgressRoundState");
  }

  GameDatabase* database = nullptr;
  GameUIProgressbar* bar = nullptr;
};

TEST_F(ProgressbarTest, ALeagueRowEndsWithTheGiftOnOddStagesAndTheBonusOnEvenOnes) {
  database->SetCurrentLeagueStage(1);
  bar->CreateGameProgressbar(Enums::ModesTypes::LeaguesMode, 3);
  EXPECT_EQ(bar->gameRoundSlots.size(), 3u);
  EXPECT_EQ(bar->loseRoundSlots.size(), 3u);
  // Three rounds and the extra slot make four children, although gameRoundSlots counts only the
  // rounds.
  EXPECT_EQ(bar->gameProgressbarParent->transform().Children().size(), 4u);
  ASSERT_TRUE(bar->specialSlot);
  EXPECT_TRUE(bar->specialSlot->mainImage->Enabled());
  EXPECT_FALSE(bar->specialSlot->outlineImage->Enabled());
  const glm::vec4 giftLook = bar->specialSlot->mainImage->Color();
  EXPECT_EQ(bar->loseRoundSlots[0]->gameObject().GetComponent<RectTransform>()->SizeDelta(),
            glm::vec2(15.0f, 15.0f));

  GameUIProgressbar& even = Element("Even", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})
                                .gameObject()
                                .AddComponent<GameUIProgressbar>();
  // The second bar fills the same two rows, which by now hold the first bar's slots. Only its
  // extra slot is compared, so the children are not counted again.
  even.gameProgressbarParent = bar->gameProgressbarParent;
  even.loseProgressbarParent = bar->loseProgressbarParent;
  database->SetCurrentLeagueStage(2);
  even.CreateGameProgressbar(Enums::ModesTypes::LeaguesMode, 3);
  EXPECT_NE(even.specialSlot->mainImage->Color(), giftLook) << "the bonus look";
}

TEST_F(ProgressbarTest, OtherModesHaveNoExtraSlot) {
  for (auto mode : {Enums::ModesTypes::SurvivalMode, Enums::ModesTypes::BonusMode,
                    Enums::ModesTypes::TutorialMode}) {
    GameUIProgressbar& row = Element("Row", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})
                                 .gameObject()
                                 .AddComponent<GameUIProgressbar>();
    // Each mode gets a new game row, so the count of 3 below does not include slots from the mode
    // before. The lose row is shared because its children are not counted.
    row.gameProgressbarParent =
        Ref<RectTransform>(Element("Game", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    row.loseProgressbarParent = bar->loseProgressbarParent;
    row.CreateGameProgressbar(mode, 3);
    EXPECT_FALSE(row.specialSlot) << EnumName(mode);
    EXPECT_EQ(row.gameProgressbarParent->transform().Children().size(), 3u) << EnumName(mode);
  }
}

TEST_F(ProgressbarTest, ARoundRequestSetsTheSlotOfBothRowsAndIgnoresRoundsBeyondTheRow) {
  bar->CreateGameProgressbar(Enums::ModesTypes::LeaguesMode, 3);
  Frame();
  // Rounds count from 1, so 4 and 0 lie just outside a row of three on either side, and round 3
  // further down is index 2.
  bar->RequestLeagueProgressRoundAnimation(Anim::CurrentRound, 4);
  bar->RequestLeagueProgressRoundAnimation(Anim::CurrentRound, 0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(State(bar->gameRoundSlots[i]), 0);
    EXPECT_EQ(State(bar->loseRoundSlots[i]), 0);
  }
  bar->RequestLeagueProgressRoundAnimation(Anim::CompletedRound, 3);
  EXPECT_EQ(State(bar->gameRoundSlots[2]), 2);
  EXPECT_EQ(State(bar->loseRoundSlots[2]), 2);
  EXPECT_EQ(State(bar->gameRoundSlots[1]), 0);
  EXPECT_EQ(State(bar->specialSlot), 0) << "the extra slot never changes state";
  bar->OnRoundActivated(7);  // beyond the row: nothing, no crash
  bar->OnRoundLost(-1);
}

TEST_F(ProgressbarTest, AMenuSlotPopsInToFullSizeAndATrophyOverhangsItsAnchors) {
  RectTransform& rect = Element("Slot", nullptr, {0.5f, 0.5f}, {0, 0}, {40, 40});
  auto& slot = rect.gameObject().AddComponent<ProgressSlotPanel>();
  GameObject& empty =
      Element("Empty", &rect.transform(), {0.5f, 0.5f}, {0, 0}, {40, 40}).gameObject();
  RectTransform& special = Element("Special", &rect.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Stretching makes the image follow its 40 by 40 parent. The trophy then adds 24 to each side
  // length, which gives 64 by 64.
  special.Stretch();
  slot.emptyImage = Ref<GameObject>(empty);
  slot.specialImage = Ref<Image>(special.gameObject().AddComponent<Image>());
  slot.SetProgressSlot(Enums::ProgressBarImageTypes::Trophy, Sprite{});
  EXPECT_FALSE(empty.ActiveSelf());
  EXPECT_EQ(special.Rect().Width(), 40.0f + 24.0f);
  EXPECT_EQ(special.Rect().Height(), 40.0f + 24.0f);
  // The first step is taken inside SetProgressSlot, before any frame has run: 1/20 is 0.05.
  EXPECT_EQ(rect.transform().LocalScale().x, 0.05f) << "the first of 20 steps";
  Run(0.5);
  EXPECT_EQ(rect.transform().LocalScale().x, 1.0f);

  // The slot is looked for only after 0.3 s, so the test allows it to go away over some frames.
  slot.DestroySlot();
  Run(0.3);
  EXPECT_EQ(Active().Find("Slot"), nullptr);
}

}  // namespace
}  // namespace qr::test

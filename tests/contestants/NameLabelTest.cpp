/*
 * Checks the name tags that float over the pawns. Each NameLabel belongs to a pawn and follows its
 * head, while the plate, text and badge it shows live on one canvas layer shared by the pawns.
 * Tests change the pawn, the camera or the text size, run a frame so that label and layer catch
 * up, and then compare the tag with the projected world point. Screen y grows downwards, so above
 * means a smaller y.
 */
#include <gtest/gtest.h>

#include "ContestantWorld.h"
#include "contestants/NameLabel.h"
#include "contestants/NameLabelLayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qr {
namespace {

// One world at a time: the match controller and the database are single instances.
class NameLabelTest : public ::testing::Test {
 protected:
  // Spot 8 is straight ahead of the camera, so the head is straight above the feet on screen.
  NameLabelTest() : ai(world.MakeCompetitor(8)), label(*ai.aiNameText) { world.RunFrames(1); }

  [[nodiscard]] glm::vec3 OnScreen(const glm::vec3& point) const {
    return Camera::Main(world.engine)->WorldToScreenPoint(point);
  }

  // The order of these members matters: they are initialised as declared, the competitor is made
  // from the world and the label is taken from the competitor.
  test::ContestantWorld world;
  AI& ai;
  NameLabel& label;
};

TEST_F(NameLabelTest, TheNameSitsOnTheSharedLayerJustAboveTheHeadAndFollowsThePawn) {
  ASSERT_TRUE(label.IsShown());
  ASSERT_TRUE(label.Tag().text);
  EXPECT_EQ(label.Tag().text->GetText(), "Bot");
  const Canvas* layer = label.Tag().plate->GetCanvas();
  ASSERT_NE(layer, nullptr);
  EXPECT_LT(layer->SortOrder(), 0) << "under the match interface";
  ASSERT_TRUE(world.player->aiNameText);
  EXPECT_EQ(world.player->aiNameText->Tag().plate->GetCanvas(), layer) << "one layer for all";

  const glm::vec3 feet = OnScreen(ai.transform().Position());
  const glm::vec3 head = OnScreen(label.transform().Position());
  EXPECT_NEAR(label.ScreenPoint().x, feet.x, 1.0f);
  EXPECT_LT(label.ScreenPoint().y, feet.y - 40.0f) << "above the pawn, not on it";
  EXPECT_NEAR(label.Tag().plate->ScreenPosition().x, head.x, 0.5f);
  EXPECT_NEAR(label.Tag().plate->ScreenPosition().y, head.y, 0.5f);
  const float plateWidth = label.Tag().plate->Rect().Size().x;
  EXPECT_GT(plateWidth, label.Tag().text->PreferredSize().x) << "the plate holds the name";

  ai.transform().Translate({3.0f, 0.0f, 0.0f});
  world.RunFrames(1);
  // The tag is compared with the label's new projection and then with the old head position, so a
  // tag that stayed behind fails both checks.
  EXPECT_NEAR(label.ScreenPoint().x, OnScreen(label.transform().Position()).x, 0.5f);
  EXPECT_GT(label.ScreenPoint().x, head.x + 10.0f);
}

TEST_F(NameLabelTest, ACompetitorsPlateCarriesTheComputerBadgeAndGrowsWithTheTextSize) {
  ASSERT_TRUE(label.IsShown());
  RectTransform* badge = label.Tag().badge.Get();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->gameObject().ActiveInHierarchy());
  NameLabel& own = *world.player->aiNameText;
  ASSERT_TRUE(own.IsShown());
  EXPECT_FALSE(own.Tag().badge) << "the player is not a computer";
  // The badge comes before the name, and the name keeps its whole width after it.
  const RectTransform& plate = *label.Tag().plate;
  const UiRect name = label.Tag().text->rectTransform().ScreenRect();
  EXPECT_GE(name.min.x, badge->ScreenRect().max.x);
  // One pixel of slack absorbs rounding in the layout.
  EXPECT_GE(name.Size().x + 1.0f, label.Tag().text->PreferredSize().x);
  const glm::vec2 designed = plate.Rect().Size();

  FontLibrary::Of(world.engine).SetTextScale(1.5f);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(plate.Rect().Size().y, designed.y * 1.5f);
  // The height must scale by exactly 1.5, but the width only has to pass 1.3 times, as it also
  // depends on the measured text.
  EXPECT_GT(plate.Rect().Size().x, designed.x * 1.3f);
  EXPECT_FLOAT_EQ(label.Tag().text->ResolvedFontSize(), NameLabelLayer::kFontSize * 1.5f)
      << "the taller plate leaves the name room to grow";
  FontLibrary::Of(world.engine).SetTextScale(1.0f);
}

TEST_F(NameLabelTest, TheLabelHidesWhileFallenBehindTheCameraEmptyOrHiddenByThePawn) {
  ai.Fall();
  world.RunFrames(1);
  EXPECT_FALSE(label.IsShown()) << "fallen";
  ai.OnRevivePawn();
  world.RunFrames(1);
  EXPECT_TRUE(label.IsShown()) << "revived";

  Transform& camera = Camera::Main(world.engine)->transform();
  const glm::vec3 cameraAt = camera.Position();
  // The camera stands 6 units past the pawn along z and looks further along z, which puts the pawn
  // behind it. A point behind a camera can still project onto the screen, so the label has to test
  // for this case.
  camera.SetPosition(ai.transform().Position() + glm::vec3{0.0f, 2.0f, 6.0f});
  camera.LookAt(ai.transform().Position() + glm::vec3{0.0f, 2.0f, 20.0f});
  world.RunFrames(1);
  EXPECT_FALSE(label.IsShown()) << "behind the camera";
  // Position and aim are both put back, otherwise the checks on the empty name below would pass
  // for the wrong reason.
  camera.SetPosition(cameraAt);
  camera.LookAt({20, 0, 30});
  world.RunFrames(1);
  EXPECT_TRUE(label.IsShown());

  ai.SetNewNameCosmetically("");
  world.RunFrames(1);
  EXPECT_FALSE(label.IsShown()) << "no name";
  ai.SetNewNameCosmetically("Zed");
  world.RunFrames(1);
  EXPECT_TRUE(label.IsShown());
  EXPECT_EQ(label.Tag().text->GetText(), "Zed");

  ai.HideNameCanvas();
  world.RunFrames(1);
  EXPECT_FALSE(label.IsShown()) << "hidden by the pawn";
}

// A run that draws nothing places no tag and turns no label object; both pick up again once the
// looks are shown.
TEST_F(NameLabelTest, WithTheLooksHiddenNoTagIsPlacedUntilTheyAreShownAgain) {
  ASSERT_TRUE(label.IsShown());
  world.engine.SetLooksShown(false);
  world.RunFrames(1);
  EXPECT_FALSE(label.IsShown());
  const glm::quat turned = label.transform().Rotation();
  // Moving the pawn would normally make the label turn towards the camera, so an unchanged
  // rotation shows that the work was skipped.
  ai.transform().Translate({3.0f, 0.0f, 0.0f});
  world.RunFrames(1);
  EXPECT_EQ(label.transform().Rotation(), turned) << "nobody sees it face the camera";

  world.engine.SetLooksShown(true);
  world.RunFrames(1);
  ASSERT_TRUE(label.IsShown());
  EXPECT_NEAR(label.ScreenPoint().x, OnScreen(label.transform().Position()).x, 0.5f);
}

TEST_F(NameLabelTest, ARemovedCompetitorTakesItsTagWithItAndTheSceneUnloadsCleanly) {
  // The handle is copied first because ai and label refer to destroyed objects after the removal
  // and must not be used again.
  const Ref<RectTransform> plate = label.Tag().plate;
  ASSERT_TRUE(plate);
  world.engine.Destroy(ai.gameObject());
  world.RunFrames(1);
  // Removal takes two steps: after one frame the plate still exists but is inactive, and after the
  // next the handle is empty.
  ASSERT_TRUE(plate);
  EXPECT_FALSE(plate->gameObject().ActiveSelf()) << "hidden at once";
  world.RunFrames(1);
  EXPECT_FALSE(plate) << "removed by the layer";

  // The player's label and the layer go with the scene, the label first.
  world.engine.Scenes().Register("Next", [](Scene&) {});
  ASSERT_TRUE(world.engine.Scenes().LoadSceneNow("Next"));
  // Nothing is asserted after this; the test passes if the unload and two frames in the empty
  // scene run through.
  world.RunFrames(2);
}

TEST_F(NameLabelTest, WhereLabelsOverlapTheNearerOneIsDrawnOnTop) {
  // Spot 18 stands straight behind spot 8, seen from the camera.
  NameLabel& far = *world.MakeCompetitor(18).aiNameText;
  world.RunFrames(2);
  ASSERT_TRUE(far.IsShown());
  ASSERT_GT(far.Depth(), label.Depth());
  // Siblings are drawn in order, so the farther label needs the lower index for the nearer one to
  // cover it.
  EXPECT_LT(far.Tag().plate->transform().SiblingIndex(),
            label.Tag().plate->transform().SiblingIndex());
}

TEST_F(NameLabelTest, MarkupInANameIsShownAsTyped) {
  ai.SetNewNameCosmetically("<b>x</b>");
  world.RunFrames(1);
  // Rich text must be off, or the tags would be read as formatting instead of shown.
  EXPECT_FALSE(label.Tag().text->RichTextEnabled());
  EXPECT_EQ(label.Tag().text->GetText(), "<b>x</b>");
}

}  // namespace
}  // namespace qr

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"

namespace qr {
namespace {

class CanvasGroupTest : public UiFixture {
 protected:
  CanvasGroupTest() {
    RectTransform& outerRect = Element("outer", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 600});
    outer = &outerRect.gameObject().AddComponent<CanvasGroup>();
    RectTransform& innerRect =
        Element("inner", &outerRect.transform(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    inner = &innerRect.gameObject().AddComponent<CanvasGroup>();
    button = &MakeButton("button", &innerRect.transform(), {0, 0});
    clicks = 0;
    (void)button->AddClickListener([this] { ++clicks; });
  }

  // The opacity the canvas hands the button's image when it draws.
  float DrawnAlpha() {
    const DrawList2D& list = canvas->BuildDrawList();
    return list.vertices.empty() ? 0.0f : list.vertices.back().color.a;
  }

  CanvasGroup* outer = nullptr;
  CanvasGroup* inner = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  const glm::vec2 center{360.0f, 640.0f};
};

TEST_F(CanvasGroupTest, NestedOpacitiesMultiply) {
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(CanvasGroup::StateAt(button->gameObject()).alpha, 0.2f);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.2f);
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.4f);
  inner->SetIgnoreParentGroups(false);
  inner->SetEnabled(false);  // a disabled group has no effect
  EXPECT_FLOAT_EQ(DrawnAlpha(), 0.5f);
}

TEST_F(CanvasGroupTest, ANonInteractableGroupDisablesTheButtonsInsideButStillTakesThePointer) {
  outer->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
  Tap(center);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Events().IsPointerOverInterface(center));
  outer->SetInteractable(true);
  Tap(center);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasGroupTest, BlocksRaycastsOffLetsThePointerThrough) {
  // A full-screen backdrop button below the groups catches what they let through.
  Button& backdrop = MakeButton("backdrop", nullptr, {0, 0}, {720, 1280});
  backdrop.transform().SetAsFirstSibling();
  int backdropClicks = 0;
  (void)backdrop.AddClickListener([&] { ++backdropClicks; });

  Tap(center);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backdropClicks, 0);

  inner->SetBlocksRaycasts(false);
  Tap(center);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backdropClicks, 1);

  backdrop.gameObject().SetActive(false);
  EXPECT_FALSE(Events().IsPointerOverInterface(center));
}

TEST_F(CanvasGroupTest, ShowingSetsAllThreeWhileSettingTheOpacityLeavesTheRestAlone) {
  outer->SetVisible(false);
  EXPECT_EQ(outer->Alpha(), 0.0f);
  EXPECT_FALSE(outer->Interactable());
  EXPECT_FALSE(outer->BlocksRaycasts());
  EXPECT_FALSE(Events().IsPointerOverInterface(center));

  outer->SetAlpha(1.0f);  // opacity only: still neither interactive nor hit-testable
  EXPECT_FALSE(outer->Interactable());
  EXPECT_FALSE(Events().IsPointerOverInterface(center));

  outer->SetVisible(true);
  outer->SetAlpha(0.0f);  // transparent but still interactive and hit-testable
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(Events().IsPointerOverInterface(center));
  Tap(center);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(canvas->BuildDrawList().vertices.empty());  // nothing drawn at opacity 0
}

// A button keeps what the groups above make of it between frames; each way those groups or the
// hierarchy can change must show in the very next read.
TEST_F(CanvasGroupTest, InteractabilityFollowsEveryChangeOfTheGroupsAbove) {
  outer->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  outer->SetEnabled(false);
  EXPECT_TRUE(button->IsInteractable());
  outer->SetEnabled(true);
  EXPECT_FALSE(button->IsInteractable());
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(button->IsInteractable());
  inner->SetIgnoreParentGroups(false);
  EXPECT_FALSE(button->IsInteractable());

  button->transform().SetParent(nullptr);  // out from under both groups
  EXPECT_TRUE(button->IsInteractable());
  button->transform().SetParent(&inner->transform());
  EXPECT_FALSE(button->IsInteractable());

  // Switched off while its sub-tree is inactive, when the group hears nothing.
  outer->gameObject().SetActive(false);
  outer->SetEnabled(false);
  outer->gameObject().SetActive(true);
  EXPECT_TRUE(button->IsInteractable());

  auto& own = button->gameObject().AddComponent<CanvasGroup>();
  own.SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  own.SetVisible(true);
  EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
}  // namespace qr

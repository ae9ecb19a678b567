#include <gtest/gtest.h>

#include "UiFixture.h"

namespace qr {
namespace {

void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, FixedSizeElementsSitAtTheirAnchorAroundTheirPivot) {
  struct Case {
    glm::vec2 anchor;
    glm::vec2 pivot;
    glm::vec2 position;
    glm::vec2 size;
    UiRect screen;  // pixels, y down, on the 720 x 1280 reference screen
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{260, 590}, {460, 690}}},
      // Top-left anchor, pivot at the element's top left, 20 right and 30 down.
      {{0, 1}, {0, 1}, {20, -30}, {100, 50}, {{20, 30}, {120, 80}}},
      // Bottom-right anchor and pivot.
      {{1, 0}, {1, 0}, {-10, 10}, {80, 40}, {{630, 1230}, {710, 1270}}},
      // Pivot at the bottom left of a centred anchor: the element grows up and right.
      {{0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {{360, 540}, {460, 640}}},
  };
  for (const Case& c : cases) {
    RectTransform& rect = Element("e", nullptr, c.anchor, c.position, c.size);
    rect.SetPivot(c.pivot);
    ExpectRect(rect.ScreenRect(), c.screen);
  }
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentMinusTheirOffsets) {
  RectTransform& panel = Element("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 600});
  RectTransform& inner = Element("inner", &panel.transform(), {0, 0}, {0, 0}, {0, 0});
  inner.SetAnchors({0, 0}, {1, 1});
  inner.SetOffsetMin({10, 20});
  inner.SetOffsetMax({-30, -40});
  // Panel spans x 160..560, y 340..940 on screen.
  ExpectRect(inner.ScreenRect(), {{170, 380}, {530, 920}});
  EXPECT_EQ(inner.SizeDelta(), glm::vec2(-40, -60));

  // A bar stretched across the top: anchors (0,1)-(1,1), 80 tall hanging down from the top.
  RectTransform& bar = Element("bar", &panel.transform(), {0, 1}, {0, 0}, {0, 80});
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1.0f});
  ExpectRect(bar.ScreenRect(), {{160, 340}, {560, 420}});
}

TEST_F(RectTransformTest, ScaleAndParentsComposeAroundThePivot) {
  RectTransform& panel = Element("panel", nullptr, {0.5f, 0.5f}, {100, 0}, {200, 200});
  RectTransform& child = Element("child", &panel.transform(), {1, 1}, {0, 0}, {50, 50});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  // Panel: 100 x 100 centred at x 460, y 640; the child hangs inside its top-right corner
  // (pivot there too), at half size.
  ExpectRect(panel.ScreenRect(), {{410, 590}, {510, 690}});
  ExpectRect(child.ScreenRect(), {{485, 590}, {510, 615}});
  EXPECT_TRUE(child.ContainsScreenPoint({510, 590}));
  EXPECT_FALSE(child.ContainsScreenPoint({530, 590}));
}

TEST_F(RectTransformTest, SettingTheScreenPositionAndReparentingKeepThePlaceOnScreen) {
  RectTransform& a = Element("a", nullptr, {0, 0}, {100, 100}, {50, 50});
  RectTransform& b = Element("b", nullptr, {1, 1}, {-100, -100}, {300, 300});
  a.SetScreenPosition({200, 300});
  EXPECT_NEAR(a.ScreenPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(a.ScreenPosition().y, 300.0f, 1e-3f);
  a.SetParent(&b, true);
  EXPECT_EQ(a.transform().Parent(), &b.transform());
  EXPECT_NEAR(a.ScreenPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(a.ScreenPosition().y, 300.0f, 1e-3f);
}

TEST(CanvasScaleTest, TheCanvasScalesByWidthHeightOrABlend) {
  struct Case {
    int width;
    int height;
    float match;
    float scale;
  };
  const Case cases[] = {
      {720, 1280, 0.0f, 1.0f},
      {1440, 2560, 0.0f, 2.0f},
      {1080, 2400, 0.0f, 1.5f},
      {1080, 2400, 1.0f, 1.875f},
      // Halfway in log space: the geometric mean of 1.5 and 1.875.
      {1080, 2400, 0.5f, 1.6770510f},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.AddService(std::make_unique<Screen>(c.width, c.height));
    engine.Scenes().Register("Ui", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Ui"));
    auto& canvas = engine.Scenes().ActiveScene().CreateGameObject("c").AddComponent<Canvas>();
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
    // The canvas rectangle covers the whole screen.
    const UiRect full = canvas.gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(full.max.x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(full.max.y, static_cast<float>(c.height), 1e-2f);
  }
}

}  // namespace
}  // namespace qr

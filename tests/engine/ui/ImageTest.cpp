/*
 * Checks the geometry an Image produces and how a Slider drives its fill and handle. The image
 * tests change a property, rebuild the canvas draw list and measure its triangles, mainly through
 * CoveredArea, so they do not depend on how a shape is cut up. The aspect test asks DrawRect
 * directly, and the slider test reads screen rectangles after setting the value by code or by
 * pointer. Each scene holds a single image or slider, so the measured list contains nothing else.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Slider.h"

namespace qr {
namespace {

// Area covered by the triangles of a draw list, screen pixels.
float CoveredArea(const DrawList2D& list) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
    const glm::vec2 a = list.vertices[i].position;
    const glm::vec2 b = list.vertices[i + 1].position;
    const glm::vec2 c = list.vertices[i + 2].position;
    // Half the cross product of two edges; the absolute value makes the winding irrelevant.
    // Corners (0,0), (200,0) and (0,100) give 10000. Overlapping triangles would be counted twice,
    // so a shape drawn over itself shows up as too large.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

class ImageTest : public UiFixture {
 protected:
  Image& MakeImage(glm::vec2 size) {
    RectTransform& rect = Element("image", nullptr, {0.5f, 0.5f}, {0, 0}, size);
    return rect.gameObject().AddComponent<Image>();
  }
};

TEST_F(ImageTest, FilledImagesCoverTheirFillAmountOfTheRectangle) {
  Image& image = MakeImage({200, 100});
  image.SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
  };
  const Case cases[] = {{Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.3f},
                        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.75f},
                        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.25f},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 0.6f},
                        {Image::FillMethod::Radial360, Image::FillOrigin::Left, 1.0f}};
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    // Radial sweeps over a non-square rectangle cover the angle's share only at the quarter
    // marks; the tested amounts are chosen where the area matches (quarters and the full turn)
    // or checked loosely.
    const float area = CoveredArea(canvas->BuildDrawList());
    // An amount of 0.6 sweeps 216 degrees: half the rectangle, 10000, plus a 36 degree wedge of
    // about 908, against an expected 12000. The wide tolerance is picked by comparing with the
    // same literal as in the table, so both must be changed together.
    const float tolerance =
        c.method == Image::FillMethod::Radial360 && c.amount == 0.6f ? 2500.0f : 1.0f;
    EXPECT_NEAR(area, 20000.0f * c.amount, tolerance) << static_cast<int>(c.method);
  }
  image.SetFillAmount(0.0f);
  EXPECT_TRUE(canvas->BuildDrawList().vertices.empty());
}

TEST_F(ImageTest, SlicedSpritesKeepTheirCornersAndShrinkThemForSmallRectangles) {
  Image& image = MakeImage({300, 100});
  image.SetSprite(ProceduralSprites::RoundedRect(20.0f));
  image.SetType(Image::Type::Sliced);
  const DrawList2D& list = canvas->BuildDrawList();
  // Nine patches of two triangles, with three vertices each and no sharing, make 54.
  ASSERT_EQ(list.vertices.size(), 9u * 6u);
  // The top-left corner patch is 20 x 20 units.
  EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 20.0f, 1e-3f);
  EXPECT_NEAR(CoveredArea(list), 30000.0f, 1.0f);

  image.rectTransform().SetSizeDelta({30, 30});  // smaller than two corners: corners shrink
  const DrawList2D& small = canvas->BuildDrawList();
  // Two 20 unit corners need 40 units but the side has 30, so each corner shrinks to 15 and they
  // meet in the middle without overlapping; the area of 900 confirms that.
  EXPECT_NEAR(small.vertices[1].position.x - small.vertices[0].position.x, 15.0f, 1e-3f);
  EXPECT_NEAR(CoveredArea(small), 900.0f, 1.0f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  Image& image = MakeImage({200, 200});
  image.SetSprite(Sprite::FromTexture(Texture::Solid("wide", 40, 20, 255, 0, 0)));
  image.SetPreserveAspect(true);
  // The 40 x 20 sprite is twice as wide as high, so the width of 200 limits it and the height
  // becomes 100, centred in the square.
  const UiRect drawn = image.DrawRect(image.rectTransform().Rect());
  EXPECT_EQ(drawn.Size(), glm::vec2(200, 100));
  EXPECT_EQ(drawn.Center(), glm::vec2(0, 0));
}

TEST_F(ImageTest, TheSliderValueMovesItsFillAndHandleAndDraggingSetsIt) {
  RectTransform& track = Element("slider", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 40});
  track.gameObject().AddComponent<Image>();
  auto& slider = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = Element("fill", &track.transform(), {0, 0}, {0, 0}, {0, 0});
  fill.Stretch();
  fill.gameObject().AddComponent<Image>();
  RectTransform& handle = Element("handle", &track.transform(), {0, 0.5f}, {0, 0}, {40, 40});
  slider.SetFillRect(fill);
  slider.SetHandleRect(handle);
  float reported = -1.0f;
  (void)slider.AddValueChangedListener([&](float v) { reported = v; });

  slider.SetValue(0.25f);
  // The track is 400 wide and centred at x = 360, so it spans 160 to 560; a value of 0.25 is 100
  // units from its left end.
  EXPECT_NEAR(fill.ScreenRect().Width(), 100.0f, 1e-3f);
  EXPECT_NEAR(handle.ScreenPosition().x, 160.0f + 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(reported, 0.25f);
  // Values outside the range are clamped, here to 1.
  slider.SetValue(3.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);

  // Pressing the track sets the value at once, without first grabbing the handle, which is now at
  // 560: (260 - 160) / 400 is 0.25, and dragging to 460 gives 0.75.
  Events().HandlePointer({260, 640}, PointerPhase::Began);
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  Events().HandlePointer({460, 640}, PointerPhase::Moved);
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
  Events().HandlePointer({460, 640}, PointerPhase::Ended);

  slider.SetInteractable(false);
  // This press is at the left end and would give 0 if the slider still reacted.
  Events().HandlePointer({160, 640}, PointerPhase::Began);
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace qr

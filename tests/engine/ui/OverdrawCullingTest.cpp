#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "SoftwareRaster.h"
#include "UiFixture.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ProceduralSprites.h"

namespace qr {
namespace {

// Colours no other element uses, to find an element's vertices in the list.
const glm::vec4 kDim{0.0f, 0.0f, 0.1f, 0.5f};
const glm::vec4 kUnder{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kPanel{0.2f, 0.3f, 0.8f, 1.0f};
const glm::vec4 kBadge{1.0f, 0.9f, 0.0f, 0.6f};

class OverdrawCullingTest : public UiFixture {
 protected:
  Image& AddImage(const std::string& name, glm::vec2 position, glm::vec2 size,
                  const glm::vec4& color, Sprite sprite = {}) {
    Image& image =
        Element(name, nullptr, {0.5f, 0.5f}, position, size).gameObject().AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
  }
  // A stretched translucent backdrop, an element under an opaque panel and a translucent badge
  // over the panel (whole canvas units: every edge falls between pixel centres).
  void Backdrop() {
    RectTransform& dim = Element("Dim", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim.Stretch();
    dim.gameObject().AddComponent<Image>().SetColor(kDim);
    AddImage("Under", {0, 0}, {200, 120}, kUnder);
  }
  DrawList2D Culled() { return CanvasSystem::Of(engine).BuildDrawList(); }
  DrawList2D Full() {
    CanvasSystem::Of(engine).SetCullsOverdraw(false);
    DrawList2D list = CanvasSystem::Of(engine).BuildDrawList();
    CanvasSystem::Of(engine).SetCullsOverdraw(true);
    return list;
  }
  static int VerticesOf(const DrawList2D& list, const glm::vec4& color) {
    return static_cast<int>(std::count_if(list.vertices.begin(), list.vertices.end(),
                                          [&](const Vertex2D& v) { return v.color == color; }));
  }
  static double Fill(const DrawList2D& list) {
    double area = 0.0;
    for (size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
      const glm::vec2 a = list.vertices[i + 1].position - list.vertices[i].position;
      const glm::vec2 b = list.vertices[i + 2].position - list.vertices[i].position;
      area += std::abs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) * 0.5;
    }
    return area;
  }
  // Both lists drawn give the same picture.
  static void ExpectSamePicture(const DrawList2D& culled, const DrawList2D& full) {
    SoftwareRaster a(720, 1280);
    SoftwareRaster b(720, 1280);
    a.Draw(culled);
    b.Draw(full);
    EXPECT_TRUE(a.Pixels() == b.Pixels());
  }
};

TEST_F(OverdrawCullingTest, AnOpaquePanelHidesWhatIsUnderItAndNotWhatIsOverIt) {
  Backdrop();
  Image& panel = AddImage("Panel", {0, 0}, {400, 300}, kPanel);
  AddImage("Badge", {0, 40}, {100, 60}, kBadge);
  Image& offscreen = AddImage("Offscreen", {900, 0}, {100, 100}, kUnder);
  offscreen.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  AddImage("Invisible", {0, -400}, {100, 100}, {1.0f, 1.0f, 1.0f, 0.0f});

  const DrawList2D culled = Culled();
  const DrawList2D full = Full();
  EXPECT_EQ(VerticesOf(culled, kUnder), 0);
  EXPECT_EQ(VerticesOf(culled, {0.5f, 0.5f, 0.5f, 1.0f}), 0);
  EXPECT_EQ(VerticesOf(culled, {1.0f, 1.0f, 1.0f, 0.0f}), 0);
  EXPECT_EQ(VerticesOf(culled, kBadge), 6);
  EXPECT_EQ(VerticesOf(culled, kPanel), 6);
  // The backdrop keeps the frame round the panel only.
  EXPECT_GT(VerticesOf(culled, kDim), 6);
  EXPECT_NEAR(Fill(culled), Fill(full) - 400.0 * 300.0 - 200.0 * 120.0 - 100.0 * 100.0, 1.0);
  ExpectSamePicture(culled, full);

  // See-through, then gone: what was under shows again.
  struct Case {
    float alpha;
    bool shown;
  };
  for (const Case& c : {Case{0.9f, true}, Case{1.0f, false}}) {
    panel.SetAlpha(c.alpha);
    panel.gameObject().SetActive(c.shown);
    const DrawList2D again = Culled();
    EXPECT_EQ(VerticesOf(again, kUnder), 6);
    ExpectSamePicture(again, Full());
  }
}

TEST_F(OverdrawCullingTest, OnlyTheOpaqueTexelsOfASpriteHide) {
  // A round-cornered panel hides the element in its middle, not the one in its corner; a disc
  // as large as the element under it hides nothing (its corners are see-through).
  Backdrop();
  const glm::vec4 corner{0.1f, 0.9f, 0.1f, 1.0f};
  AddImage("Corner", {-190, 140}, {10, 10}, corner);
  Image& panel =
      AddImage("Panel", {0, 0}, {400, 300}, kPanel, ProceduralSprites::RoundedRect(24.0f));
  panel.SetType(Image::Type::Sliced);
  AddImage("UnderDisc", {0, 400}, {200, 200}, kUnder);
  AddImage("Disc", {0, 400}, {200, 200}, kPanel, ProceduralSprites::Circle());

  const DrawList2D culled = Culled();
  EXPECT_EQ(VerticesOf(culled, kUnder), 6);  // under the disc, not under the panel
  EXPECT_EQ(VerticesOf(culled, corner), 6);
  ExpectSamePicture(culled, Full());
}

}  // namespace
}  // namespace qr

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

namespace qr {
namespace {

class TextTest : public UiFixture {
 protected:
  Text& MakeText(const std::string& value, glm::vec2 size, float fontSize = 40.0f) {
    RectTransform& rect = Element("text", nullptr, {0.5f, 0.5f}, {0, 0}, size);
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(fontSize);
    return text;
  }
};

TEST_F(TextTest, TheDefaultFontIsFoundFromTheSystemFontPackages) {
  Font* font = FontLibrary::Of(engine).DefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->Faces().empty());
  // Characters the title face lacks come from a face later in the chain.
  const FontGlyph latin = font->Resolve(U'A');
  EXPECT_NE(latin.index, 0u);
  EXPECT_EQ(latin.face, 0);
}

TEST_F(TextTest, AMissingFontFileGivesAnErrorNamingIt) {
  const Result<Font*> font = FontLibrary::Of(engine).AddFont("x", {"/nonexistent/font.otf"});
  ASSERT_FALSE(font.Ok());
  EXPECT_NE(font.GetError().message.find("/nonexistent/font.otf"), std::string::npos);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndLineBreaksAlwaysBreak) {
  Text& text = MakeText("PLAYERS JOINING THE ROUND", {300, 400});
  const TextLayoutResult& wrapped = text.Layout();
  EXPECT_GE(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.size.x, 300.0f);

  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_EQ(text.Layout().lineCount, 1);
  EXPECT_GT(text.Layout().size.x, 300.0f);

  text.SetText("ROUND 3\nCOMPLETE!");
  EXPECT_EQ(text.Layout().lineCount, 2);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheirBox) {
  Text& text = MakeText("HI", {400, 200});
  struct Case {
    TextAnchor anchor;
    float column;  // 0 left, 0.5 centre, 1 right
    float row;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperRight, 1, 0},
                        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::LowerCenter, 0.5f, 1}};
  for (const Case& c : cases) {
    text.SetAlignment(c.anchor);
    const TextLayoutResult& layout = text.Layout();
    ASSERT_FALSE(layout.glyphs.empty());
    const float left = layout.glyphs.front().pen.x;
    EXPECT_NEAR(left, (400.0f - layout.size.x) * c.column, 1.5f) << static_cast<int>(c.anchor);
    const float lineTop = layout.glyphs.front().pen.y -
                          text.GetFont()->Line(40).ascender;  // box is at canvas scale 1
    EXPECT_NEAR(lineTop, (200.0f - layout.size.y) * c.row, 1.5f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text& text = MakeText("TOURNAMENT 12", {300, 60});
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  text.SetBestFit(true, 10, 80);
  const float size = text.ResolvedFontSize();
  EXPECT_LT(size, 80.0f);
  EXPECT_GE(size, 10.0f);
  EXPECT_TRUE(text.Layout().fits);
  // One size up no longer fits.
  text.SetBestFit(false);
  text.SetFontSize(size + 1.0f);
  EXPECT_FALSE(text.Layout().fits);
}

TEST_F(TextTest, TheTextScaleGrowsTextsOnlyAsFarAsTheirBoxes) {
  Text& roomy = MakeText("PLAY", {600, 200}, 40.0f);
  Text& tight = MakeText("TOURNAMENT 12", {300, 60}, 30.0f);
  Text& spilling = MakeText("TOURNAMENT 12 OF 40", {100, 20}, 30.0f);
  Text& fitted = MakeText("TOURNAMENT 12", {300, 60});
  fitted.SetBestFit(true, 10, 30);
  const float fittedAtOne = fitted.ResolvedFontSize();
  ASSERT_EQ(fittedAtOne, 30.0f);

  FontLibrary::Of(engine).SetTextScale(1.5f);
  EXPECT_FLOAT_EQ(roomy.ResolvedFontSize(), 60.0f);
  // Grown, but only to the largest size that stays inside the box.
  EXPECT_GT(tight.ResolvedFontSize(), 30.0f);
  EXPECT_LT(tight.ResolvedFontSize(), 45.0f);
  EXPECT_TRUE(tight.Layout().fits);
  // Growing never breaks a word that fitted its line.
  Text& word = MakeText("-1 ANSWER", {120, 200}, 22.0f);
  EXPECT_GT(word.ResolvedFontSize(), 22.0f);
  EXPECT_EQ(word.Layout().lineCount, 2);
  // A text that spilled at its own size is not made to spill more.
  EXPECT_FLOAT_EQ(spilling.ResolvedFontSize(), 30.0f);
  // Best fit's ceiling grows with the scale, and the box still wins.
  EXPECT_GT(fitted.ResolvedFontSize(), fittedAtOne);
  EXPECT_TRUE(fitted.Layout().fits);
  // Measured sizes follow the scale too (labels sized to their text).
  const float wide = roomy.PreferredSize().x;
  FontLibrary::Of(engine).SetTextScale(1.0f);
  EXPECT_FLOAT_EQ(roomy.ResolvedFontSize(), 40.0f);
  EXPECT_NEAR(wide, roomy.PreferredSize().x * 1.5f, 3.0f);
}

TEST_F(TextTest, RichTextColoursItsRunsAndMarkupIsNotDrawn) {
  Text& text = MakeText("x<color=#ff0000>3</color>", {400, 100});
  text.SetColor({1, 1, 1, 1});
  const TextLayoutResult& layout = text.Layout();
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_FALSE(layout.glyphs[0].color.has_value());
  EXPECT_EQ(layout.glyphs[1].color, glm::vec4(1, 0, 0, 1));
  text.SetRichTextEnabled(false);
  EXPECT_EQ(text.Layout().glyphs.size(), 25u);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheScreenScaleIntoAnAlphaMaskAtlas) {
  // A screen twice the reference: a 40-unit font draws 80 pixels tall.
  engine.GetService<Screen>()->SetSize(1440, 2560);
  Text& text = MakeText("Ag", {400, 200});
  const DrawList2D& list = canvas->BuildDrawList();
  ASSERT_FALSE(list.commands.empty());
  EXPECT_TRUE(list.commands.front().alphaMask);
  const Texture* atlas = list.commands.front().texture;
  ASSERT_NE(atlas, nullptr);
  EXPECT_GT(atlas->Revision(), 1u);  // the new glyphs reached the texture
  // Glyph quads are whole pixels and as tall as the rasterised glyph: the 'A' is about
  // cap height of an 80 px font.
  const Vertex2D& topLeft = list.vertices[0];
  const Vertex2D& bottomRight = list.vertices[2];
  EXPECT_EQ(topLeft.position, glm::round(topLeft.position));
  EXPECT_GT(bottomRight.position.y - topLeft.position.y, 40.0f);
  EXPECT_LT(bottomRight.position.y - topLeft.position.y, 80.0f);
  // The atlas holds coverage in red.
  const auto& pixels = atlas->Pixels();
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 255; }));
  (void)text;
}

}  // namespace
}  // namespace qr

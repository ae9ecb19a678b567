/*
 * Checks the rich text functions as plain string work, with no engine, canvas or font set up.
 * Parse is held to exact lists of styled runs, StripTags to the text that is left, and
 * ParseHexColor to a colour or an empty optional. Together the cases fix one rule: a tag takes
 * effect only when it is well formed and properly closed, and otherwise its characters stay in the
 * text.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace qr {
namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

TEST(RichTextTest, ColourAndBoldTagsSplitTheTextIntoStyledRuns) {
  struct Case {
    std::string markup;
    std::vector<RichTextRun> expected;
  };
  // An empty colour means the markup set none. Tags nest: in the fifth row "b" takes the inner
  // green, and closing that tag brings red back for "c". Empty markup gives no runs at all, not
  // one empty run.
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt, false}}},
      {"ROUND <color=#ff0000>3</color>", {{"ROUND ", std::nullopt, false}, {"3", kRed, false}}},
      {"<b>x{0}</b> coins", {{"x{0}", std::nullopt, true}, {" coins", std::nullopt, false}}},
      {"<color=#00ff00>a<b>b</b></color>c",
       {{"a", kGreen, false}, {"b", kGreen, true}, {"c", std::nullopt, false}}},
      {"<color=#ff0000>a<color=#00ff00>b</color>c</color>",
       {{"a", kRed, false}, {"b", kGreen, false}, {"c", kRed, false}}},
      {"<color=\"#FF0000\">q</color>", {{"q", kRed, false}}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RichText::Parse(c.markup), c.expected) << c.markup;
}

TEST(RichTextTest, MalformedOrUnknownMarkupStaysLiteral) {
  const std::string cases[] = {
      "a<b>unclosed",             // opening tag never closed
      "stray</b> closing",        // closing tag with nothing open
      "<i>italic</i>",            // not part of the subset
      "<color=red>x</color>",     // named colours are not accepted
      "<color=#12345>x</color>",  // wrong digit count
      "1 < 2 > 0",
      "<b><color=#ff0000>x</b></color>",  // crossed tags: the inner pair is matched only
  };
  EXPECT_EQ(RichText::Parse(cases[0]), (std::vector<RichTextRun>{{cases[0], {}, false}}));
  EXPECT_EQ(RichText::Parse(cases[1]), (std::vector<RichTextRun>{{cases[1], {}, false}}));
  EXPECT_EQ(RichText::Parse(cases[2]), (std::vector<RichTextRun>{{cases[2], {}, false}}));
  EXPECT_EQ(RichText::Parse(cases[3]), (std::vector<RichTextRun>{{cases[3], {}, false}}));
  EXPECT_EQ(RichText::Parse(cases[4]), (std::vector<RichTextRun>{{cases[4], {}, false}}));
  EXPECT_EQ(RichText::Parse(cases[5]), (std::vector<RichTextRun>{{cases[5], {}, false}}));
  // Only the colour pair is removed here; both bold tags stay as text.
  EXPECT_EQ(RichText::StripTags(cases[6]), "<b>x</b>");
}

TEST(RichTextTest, HexColoursAcceptAnOptionalAlphaPair) {
  const auto rgba = RichText::ParseHexColor("#ff000080");
  ASSERT_TRUE(rgba.has_value());
  // The last pair, 80 in hex, is 128 of 255, so alpha is about 0.502.
  EXPECT_FLOAT_EQ(rgba->a, 128.0f / 255.0f);
  EXPECT_FALSE(RichText::ParseHexColor("ff0000").has_value());
  EXPECT_FALSE(RichText::ParseHexColor("#gg0000").has_value());
}

}  // namespace
}  // namespace qr

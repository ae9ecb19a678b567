/*
 * Pins down the edge cases of the number and string helpers: ties in rounding, factors out of
 * range, characters outside the BMP and unusual format templates.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace qr {
namespace {

TEST(HelpersTest, RoundingHalfToEvenGoesToTheEvenNeighbour) {
  // Exact halves go to the even side, so 1.5 and 2.5 both give 2, while 2.51 is no tie and gives
  // 3.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4},  {-2.5f, -2}, {0.5f, 0},
                                         {1.5f, 2}, {2.51f, 3}, {-0.4f, 0}};
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
  EXPECT_EQ(Mathf::TruncateToInt(-2.9f), -2);
}

TEST(HelpersTest, LerpsClampTheirFactor) {
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 10.0f), 5.0f);
}

TEST(HelpersTest, Utf16LengthsCountSurrogatePairsAsTwo) {
  EXPECT_EQ(Strings::Utf16Length("Ninelives"), 9u);
  // Two bytes in UTF-8 but a single UTF-16 unit, so counting bytes would give 4.
  EXPECT_EQ(Strings::Utf16Length("Zoë"), 3u);
  EXPECT_EQ(Strings::Utf16Length("a\xF0\x9F\x90\xB1"), 3u);  // "a" and a cat face beyond the BMP
}

TEST(HelpersTest, TruncatingByUtf16UnitsNeverCutsInsideACharacter) {
  const std::string cat = "\xF0\x9F\x90\xB1";
  EXPECT_EQ(Strings::TruncateUtf16("abcdefghijk", 9), "abcdefghi");
  EXPECT_EQ(Strings::TruncateUtf16("abcdefgh" + cat, 9), "abcdefgh") << "the pair would need 10";
  // Seven letters and the pair make exactly 9 units, so the cat still fits.
  EXPECT_EQ(Strings::TruncateUtf16("abcdefg" + cat, 9), "abcdefg" + cat);
  EXPECT_EQ(Strings::TruncateUtf16("Zoë", 2), "Zo");
}

TEST(HelpersTest, IndexedTemplatesFormatLikeTheDesignsExamples) {
  EXPECT_EQ(Strings::Format("QUESTION {0}", 3), "QUESTION 3");
  EXPECT_EQ(Strings::Format("{1} of {0}", {"4", "2"}), "2 of 4");
  // Doubled braces stand for literal ones, and a placeholder without an argument stays in the
  // text.
  EXPECT_EQ(Strings::Format("{{0}} {0} {5}", {"x"}), "{0} x {5}");
  EXPECT_EQ(Strings::Format("-{0}", -12), "--12");
}

}  // namespace
}  // namespace qr

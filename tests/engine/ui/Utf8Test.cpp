#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

namespace qr {
namespace {

TEST(Utf8Test, LengthCountsUtf16CodeUnits) {
  EXPECT_EQ(Utf8::Utf16Length(""), 0u);
  EXPECT_EQ(Utf8::Utf16Length("Anna"), 4u);
  EXPECT_EQ(Utf8::Utf16Length("Zoë"), 3u);                // 2-byte character, 1 unit
  EXPECT_EQ(Utf8::Utf16Length("名前"), 2u);               // 3-byte characters, 1 unit each
  EXPECT_EQ(Utf8::Utf16Length("a\xF0\x9F\x98\x80"), 3u);  // an emoji is a surrogate pair
}

TEST(Utf8Test, TruncationStopsAtTheLimitWithoutCuttingACharacter) {
  struct Case {
    std::string text;
    size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"PlayerNameLong", 9, "PlayerNam"},
      {"short", 9, "short"},
      // An emoji needing units 9 and 10 does not fit in 9: it is left out whole.
      {"abcdefgh\xF0\x9F\x98\x80z", 9, "abcdefgh"},
      {"abcdefgh\xF0\x9F\x98\x80z", 10, "abcdefgh\xF0\x9F\x98\x80"},
      // Multi-byte characters in the BMP count one unit each and are never split.
      {"éééééééééé", 9, "ééééééééé"},
      {"\xF0\x9F\x98\x80", 1, ""},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::TruncateUtf16(c.text, c.limit), c.expected) << c.text << " / " << c.limit;
  }
}

TEST(Utf8Test, MalformedBytesDecodeAsReplacementAndDecodingMovesOn) {
  const std::string bad = "a\xC3(\xE2\x82\xED\xA0\x80";
  size_t i = 0;
  EXPECT_EQ(Utf8::Decode(bad, i), U'a');
  EXPECT_EQ(Utf8::Decode(bad, i), U'\uFFFD');  // lead byte without its continuation
  EXPECT_EQ(Utf8::Decode(bad, i), U'(');
  EXPECT_EQ(Utf8::Decode(bad, i), U'\uFFFD');  // truncated three-byte sequence
  size_t surrogate = 0;
  const std::string encodedSurrogate = "\xED\xA0\x80";
  EXPECT_EQ(Utf8::Decode(encodedSurrogate, surrogate), U'\uFFFD');
}

TEST(Utf8Test, PopBackRemovesOneWholeCharacter) {
  std::string text = "ab\xF0\x9F\x98\x80";
  Utf8::PopBack(text);
  EXPECT_EQ(text, "ab");
  text = "né";
  Utf8::PopBack(text);
  EXPECT_EQ(text, "n");
}

TEST(Utf8Test, AppendRoundTripsThroughDecode) {
  std::string out;
  for (char32_t cp : {U'A', U'\u00E9', U'\u540D', U'\U0001F600'})
    Utf8::Append(out, cp);
  size_t i = 0;
  EXPECT_EQ(Utf8::Decode(out, i), U'A');
  EXPECT_EQ(Utf8::Decode(out, i), U'\u00E9');
  EXPECT_EQ(Utf8::Decode(out, i), U'\u540D');
  EXPECT_EQ(Utf8::Decode(out, i), U'\U0001F600');
  EXPECT_EQ(i, out.size());
}

}  // namespace
}  // namespace qr

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qr {

// UTF-8 text as the interface stores it, measured the way the game's limits count characters:
// in UTF-16 code units (a character outside the Basic Multilingual Plane counts 2).
class Utf8 {
 public:
  // The code point starting at `text[index]`; advances `index` past it. A malformed or truncated
  // sequence yields U+FFFD and advances by one byte, so decoding always moves on.
  [[nodiscard]] static char32_t Decode(std::string_view text, size_t& index);
  // Appends the UTF-8 form of `codePoint` (surrogates and values past U+10FFFF become U+FFFD).
  static void Append(std::string& out, char32_t codePoint);

  [[nodiscard]] static size_t Utf16Length(std::string_view text);
  // The longest prefix of `text` that fits in `maxUnits` UTF-16 code units, never cut inside a
  // character (a surrogate pair that would straddle the limit is left out whole).
  [[nodiscard]] static std::string_view TruncateUtf16(std::string_view text, size_t maxUnits);
  // Removes the last character (not the last byte).
  static void PopBack(std::string& text);
};

}  // namespace qr

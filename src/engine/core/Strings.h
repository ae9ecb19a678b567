#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// String helpers. Our strings are UTF-8; limits that the game counts in 16-bit code units (a
// 9-character name) are counted and cut by UTF-16 units here, never inside a character.
namespace qr::Strings {

// Length in UTF-16 code units (characters beyond the basic plane count 2). Invalid bytes count 1.
[[nodiscard]] size_t Utf16Length(std::string_view utf8);

// The longest prefix of at most `maxUnits` UTF-16 code units, ending on a character boundary.
[[nodiscard]] std::string TruncateUtf16(std::string_view utf8, size_t maxUnits);

// Formats "QUESTION {0}" style templates: {0}, {1}, ... are replaced by the arguments in plain
// form; "{{" and "}}" stand for braces; an index without an argument is left as written.
[[nodiscard]] std::string Format(std::string_view pattern,
                                 std::initializer_list<std::string_view> arguments);
[[nodiscard]] std::string Format(std::string_view pattern, long long argument);

// Lower and upper case of ASCII letters (names and keys are ASCII in the content).
[[nodiscard]] std::string ToUpperAscii(std::string_view text);
[[nodiscard]] std::string ToLowerAscii(std::string_view text);

}  // namespace qr::Strings

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text as the reader hands it out: UTF-8, each invalid byte replaced with U+FFFD as .NET does.
// Internal to the serialization module.
namespace qr::nrbf {

// The length of the longest valid UTF-8 prefix of `raw`.
[[nodiscard]] std::size_t ValidUtf8Prefix(std::string_view raw);
[[nodiscard]] inline bool IsValidUtf8(std::string_view raw) {
  return ValidUtf8Prefix(raw) == raw.size();
}
// The text as UTF-8, each invalid byte replaced with U+FFFD.
[[nodiscard]] std::string ToUtf8(std::string_view raw);
// The same into `out`, reusing its storage.
void AssignUtf8(std::string_view raw, std::string& out);

}  // namespace qr::nrbf

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace qr {

// A stretch of text with one style. `color` is empty where the text keeps its component's colour.
struct RichTextRun {
  std::string text;
  std::optional<glm::vec4> color;
  bool bold = false;

  friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// The markup the interface texts understand: <color=#rrggbb>...</color> (also #rrggbbaa) and
// <b>...</b>, nested freely. A tag counts only when it is well formed and closed in the right
// order; anything else (an unknown tag, an unclosed one, a stray closing tag) stays as literal
// text, so a player's name with "<" in it shows as typed.
class RichText {
 public:
  [[nodiscard]] static std::vector<RichTextRun> Parse(std::string_view markup);
  // The text without its markup (what a length or a search should see).
  [[nodiscard]] static std::string StripTags(std::string_view markup);
  // "#rrggbb" or "#rrggbbaa" as straight RGBA 0..1.
  [[nodiscard]] static std::optional<glm::vec4> ParseHexColor(std::string_view hex);
};

}  // namespace qr

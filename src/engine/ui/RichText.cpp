/*
 * Splits marked-up text into runs that each have one colour and weight. Parse collects the tags
 * ReadTag recognises, pairs them with a stack, then copies the text between paired tags into runs.
 * Whatever is not part of a pair stays in the text as written. StripTags joins the same runs, so
 * both agree on what counts as markup.
 */
#include "engine/ui/RichText.h"

#include <cstddef>

namespace qr {

namespace {

enum class TagKind { OpenColor, CloseColor, OpenBold, CloseBold };

struct Tag {
  size_t begin;  // byte offset of '<'
  size_t end;    // one past '>'
  TagKind kind;
  glm::vec4 color{1.0f};
  bool matched = false;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects `at` to be on a '<'. Names must match exactly, with no spaces or capitals; anything
// else, a bad colour included, gives nullopt and stays literal.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
  const size_t close = text.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(at + 1, close - at - 1);
  Tag tag{at, close + 1, TagKind::OpenBold};
  if (body == "b") return tag;
  if (body == "/b") {
    tag.kind = TagKind::CloseBold;
    return tag;
  }
  if (body == "/color") {
    tag.kind = TagKind::CloseColor;
    return tag;
  }
  constexpr std::string_view kColor = "color=";
  if (body.starts_with(kColor)) {
    std::string_view value = body.substr(kColor.size());
    // Quoted values are accepted as editors write them: <color="#ff0000">.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      // The size check above keeps a lone quote from counting as both ends.
      value = value.substr(1, value.size() - 2);
    }
    if (const auto color = RichText::ParseHexColor(value)) {
      tag.kind = TagKind::OpenColor;
      tag.color = *color;
      return tag;
    }
  }
  return std::nullopt;
}

}  // namespace

// Without alpha digits the colour is opaque: "#ff8000" gives 1, 128/255, 0 and 1.
std::optional<glm::vec4> RichText::ParseHexColor(std::string_view hex) {
  if (hex.empty() || hex.front() != '#') return std::nullopt;
  hex.remove_prefix(1);
  // An even length also keeps the read of hex[i + 1] in range.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return glm::vec4{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<RichTextRun> RichText::Parse(std::string_view markup) {
  // First find every well-formed tag, then pair openings with closings like brackets; only
  // paired tags act as markup.
  std::vector<Tag> tags;
  for (size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at + 1)) {
    if (auto tag = ReadTag(markup, at)) {
      tags.push_back(*tag);
      // Leaves `at` on the '>', so the search resumes just after the tag.
      at = tag->end - 1;
    }
  }
  std::vector<size_t> open;
  for (size_t i = 0; i < tags.size(); ++i) {
    const TagKind kind = tags[i].kind;
    if (kind == TagKind::OpenColor || kind == TagKind::OpenBold) {
      open.push_back(i);
      continue;
    }
    // An unclosed tag blocks those around it: in "<b>a<color=#ff0000>b</b>" the colour is still on
    // top when "</b>" arrives, so nothing pairs and all of it is literal.
    const TagKind wanted = kind == TagKind::CloseColor ? TagKind::OpenColor : TagKind::OpenBold;
    // A closing tag matches the innermost open tag of its kind only when nothing else is open
    // inside it; otherwise it is literal.
    if (!open.empty() && tags[open.back()].kind == wanted) {
      tags[open.back()].matched = true;
      tags[i].matched = true;
      open.pop_back();
    }
  }

  std::vector<RichTextRun> runs;
  // A stack, so that closing an inner colour brings back the outer one.
  std::vector<glm::vec4> colors;
  int boldDepth = 0;
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    std::optional<glm::vec4> color;
    if (!colors.empty()) color = colors.back();
    const bool bold = boldDepth > 0;
    // Neighbours of equal style merge: "<b>a</b><b>b</b>" becomes one bold run, "ab".
    if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), color, bold});
    }
  };
  size_t cursor = 0;
  for (const Tag& tag : tags) {
    if (!tag.matched) continue;
    emit(markup.substr(cursor, tag.begin - cursor));
    cursor = tag.end;
    switch (tag.kind) {
      case TagKind::OpenColor:
        colors.push_back(tag.color);
        break;
      case TagKind::CloseColor:
        // Matched tags nest properly, so the colour on top belongs to this tag's opening.
        colors.pop_back();
        break;
      case TagKind::OpenBold:
        ++boldDepth;
        break;
      case TagKind::CloseBold:
        --boldDepth;
        break;
    }
  }
  // The text after the last paired tag, or the whole markup if there was none; empty markup gives
  // no runs.
  emit(markup.substr(cursor));
  return runs;
}

std::string RichText::StripTags(std::string_view markup) {
  std::string plain;
  for (const RichTextRun& run : Parse(markup))
    plain += run.text;
  return plain;
}

}  // namespace qr

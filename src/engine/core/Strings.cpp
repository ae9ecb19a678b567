/*
 * Measures, cuts, fills in and changes the case of UTF-8 text. The two UTF-16 functions walk the
 * same way, from lead byte to lead byte while adding up units, so a cut made by one agrees with a
 * count made by the other. The case functions work byte by byte on a copy.
 */
#include "engine/core/Strings.h"

#include <cctype>

namespace qr::Strings {

namespace {

// Bytes in the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    // A sequence cut off by the end of the text is shortened to the bytes left, so the index
    // cannot pass the end.
    const size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

std::string TruncateUtf16(std::string_view utf8, size_t maxUnits) {
  size_t units = 0;
  size_t end = 0;
  while (end < utf8.size()) {
    const size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(utf8[end])), utf8.size() - end);
    const size_t cost = length == 4 ? 2 : 1;
    // A character is taken whole or not at all: with 1 unit left, a 4-byte character costing 2
    // ends the prefix.
    if (units + cost > maxUnits) break;
    units += cost;
    end += length;
  }
  return std::string(utf8.substr(0, end));
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Doubled braces are handled before placeholders, so "{{0}}" gives "{0}" and is not replaced.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view digits = pattern.substr(i + 1, close - i - 1);
        bool allDigits = true;
        for (char d : digits)
          allDigits = allDigits && std::isdigit(static_cast<unsigned char>(d));
        // At most three digits keeps stoul in range; a longer number stays as written.
        if (allDigits && digits.size() < 4) {
          const size_t index = std::stoul(std::string(digits));
          if (index < arguments.size()) {
            out += *(arguments.begin() + index);
            // The loop's own increment then steps past the closing brace.
            i = close;
            continue;
          }
        }
      }
    }
    out += c;
  }
  return out;
}

std::string Format(std::string_view pattern, long long argument) {
  const std::string text = std::to_string(argument);
  return Format(pattern, {text});
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace qr::Strings

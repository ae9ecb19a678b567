/*
 * Converts between UTF-8 bytes and code points and measures text in UTF-16 units. The length,
 * truncation and backspace methods all read through Decode, which moves the index forward by at
 * least one byte, so their loops end on malformed text too.
 */
#include "engine/ui/Utf8.h"

namespace qr {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// `index` must be below text.size(). Malformed input gives U+FFFD and consumes one byte, so
// reading resumes at the very next byte.
char32_t Utf8::Decode(std::string_view text, size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  int extra = 0;
  char32_t cp = 0;
  // Smallest value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is rejected.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++index;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++index;
    return kReplacement;
  }
  if (index + static_cast<size_t>(extra) >= text.size()) {
    ++index;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto byte = static_cast<unsigned char>(text[index + static_cast<size_t>(i)]);
    if (!IsContinuation(byte)) {
      ++index;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    cp = (cp << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++index;
    return kReplacement;
  }
  index += static_cast<size_t>(extra) + 1;
  return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

size_t Utf8::Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();)
    units += Decode(text, i) >= 0x10000 ? 2 : 1;
  return units;
}

std::string_view Utf8::TruncateUtf16(std::string_view text, size_t maxUnits) {
  size_t units = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t next = i;
    const size_t width = Decode(text, next) >= 0x10000 ? 2 : 1;
    // Stops before a character that would not fit whole: with a limit of 2, "a" followed by
    // U+1F600 needs 1 + 2 units, so only "a" stays.
    if (units + width > maxUnits) break;
    units += width;
    i = next;
  }
  return text.substr(0, i);
}

void Utf8::PopBack(std::string& text) {
  if (text.empty()) return;
  size_t start = text.size() - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  for (int n = 0; n < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(text[start]));
       ++n) {
    --start;
  }
  // Decoding from the lead shows whether the sequence reaches exactly to the end and can be erased
  // whole.
  size_t probe = start;
  (void)Decode(text, probe);
  // A stray continuation byte that does not belong to this lead is removed on its own.
  text.erase(probe == text.size() ? start : text.size() - 1);
}

}  // namespace qr

#include "engine/serialization/NrbfUtf8.h"

#include <cstdint>
#include <cstring>

namespace qr::nrbf {
namespace {

std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  auto cont = [&](std::size_t i) { return i < left && (p[i] & 0xc0) == 0x80; };
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
  if (c >= 0xe0 && c <= 0xef) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xe0 && p[1] < 0xa0) return 0;   // overlong
    if (c == 0xed && p[1] >= 0xa0) return 0;  // UTF-16 surrogate
    return 3;
  }
  if (c >= 0xf0 && c <= 0xf4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xf0 && p[1] < 0x90) return 0;   // overlong
    if (c == 0xf4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::size_t ValidUtf8Prefix(std::string_view raw) {
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  std::size_t i = 0;
  // Names and most texts are ASCII or valid UTF-8: copy them whole. Eight bytes at a time
  // while they are ASCII.
  for (; i + 8 <= raw.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < raw.size()) {
    const std::size_t n = p[i] < 0x80 ? 1 : Utf8SequenceLength(p + i, raw.size() - i);
    if (n == 0) break;
    i += n;
  }
  return i;
}

void AssignUtf8(std::string_view raw, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  std::size_t i = ValidUtf8Prefix(raw);
  out.assign(raw.substr(0, i));
  while (i < raw.size()) {
    const std::size_t n = Utf8SequenceLength(p + i, raw.size() - i);
    if (n == 0) {
      out += "\xef\xbf\xbd";
      ++i;
    } else {
      out.append(raw.data() + i, n);
      i += n;
    }
  }
}

std::string ToUtf8(std::string_view raw) {
  std::string out;
  AssignUtf8(raw, out);
  return out;
}

}  // namespace qr::nrbf

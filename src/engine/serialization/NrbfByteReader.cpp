/*
 * Implements the checked reads of counts, strings and skipped ranges, and builds the error that a
 * failed read throws. Sizes are tested against the bytes left before the cursor passes over the
 * data, and failures end in FailAt, which adds the record and member set beforehand.
 */
#include "engine/serialization/NrbfByteReader.h"

#include <fmt/format.h>

#include "engine/serialization/NrbfFormat.h"

namespace qr {

void NrbfByteReader::Truncated(std::size_t n, std::string_view what) const {
  Fail(fmt::format("{} needs {} bytes, only {} left (truncated stream)", what, n, Remaining()));
}

int32_t NrbfByteReader::Count(std::string_view what, std::size_t itemBytes) {
  const std::size_t at = _offset;
  const int32_t n = I32(what);
  if (n < 0) FailAt(at, fmt::format("{} is negative ({})", what, n));
  // Dividing avoids the overflow that multiplying the count could cause. With 10 bytes left and
  // 4-byte items, 2 fit and a count of 3 fails.
  if (static_cast<std::size_t>(n) > Remaining() / itemBytes) {
    FailAt(at, fmt::format("{} {} is more than the {} bytes left can hold", what, n, Remaining()));
  }
  return n;
}

std::string_view NrbfByteReader::String(std::string_view what) {
  const std::size_t at = _offset;
  // 7-bit varint, at most 5 bytes; the top byte carries the last 4 bits of an Int32.
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift > 28) FailAt(at, fmt::format("length of {} has more than 5 bytes", what));
    const uint8_t b = U8(what);
    // Low bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
    length |= static_cast<uint32_t>(b & 0x7f) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (length > Remaining()) {
    FailAt(at, fmt::format("{} claims {} bytes, only {} left", what, length, Remaining()));
  }
  // Nothing is copied, so the view is valid only while the stream's bytes are.
  std::string_view s(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
  _offset += length;
  return s;
}

void NrbfByteReader::Skip(std::size_t n, std::string_view what) {
  if (Remaining() < n) Truncated(n, what);
  _offset += n;
}

void NrbfByteReader::Fail(std::string_view problem) const {
  FailAt(_offset, problem);
}

void NrbfByteReader::FailAt(std::size_t offset, std::string_view problem) const {
  const std::string member =
      _member.empty() ? std::string() : fmt::format("member '{}': ", _member);
  throw NrbfError{
      fmt::format("offset {:#x}: {} ({}) record at {:#x}: {}{}", offset,
                  nrbf::RecordTypeName(_recordType), _recordType, _recordOffset, member, problem),
      offset};
}

}  // namespace qr

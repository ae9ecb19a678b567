#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/serialization/NrbfResult.h"

namespace qr {

// A bounds-checked cursor over a stream. Every read that would pass the end, and every Fail,
// throws an NrbfError whose message names the offset and the record being read; the reader
// catches it at its edge. Internal to the serialization module.
class NrbfByteReader {
 public:
  explicit NrbfByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  [[nodiscard]] std::size_t Offset() const { return _offset; }
  [[nodiscard]] std::size_t Remaining() const { return _bytes.size() - _offset; }
  [[nodiscard]] std::span<const uint8_t> Bytes() const { return _bytes; }

  // The record errors are reported against: its first byte's offset and its type byte.
  void BeginRecord(std::size_t offset, uint8_t type) {
    _recordOffset = offset;
    _recordType = type;
  }

  // The class member whose value is being read, named in error messages; empty for none.
  void SetMember(std::string_view name) { _member = name; }

  [[nodiscard]] uint8_t U8(std::string_view what) {
    if (Remaining() < 1) Truncated(1, what);
    return _bytes[_offset++];
  }
  [[nodiscard]] int32_t I32(std::string_view what) {
    if (Remaining() < 4) Truncated(4, what);
    const uint8_t* p = _bytes.data() + _offset;
    _offset += 4;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
  }
  // A non-negative Int32 count of items of `itemBytes` bytes each (at least 1) that must fit in
  // what is left of the stream.
  [[nodiscard]] int32_t Count(std::string_view what, std::size_t itemBytes);
  // LengthPrefixedString; a view into the stream.
  [[nodiscard]] std::string_view String(std::string_view what);
  void Skip(std::size_t n, std::string_view what);

  // Throws an NrbfError at the current offset.
  [[noreturn]] void Fail(std::string_view problem) const;
  [[noreturn]] void FailAt(std::size_t offset, std::string_view problem) const;

 private:
  [[noreturn]] void Truncated(std::size_t n, std::string_view what) const;

  std::span<const uint8_t> _bytes;
  std::size_t _offset = 0;
  std::size_t _recordOffset = 0;
  uint8_t _recordType = 0;
  std::string_view _member;
};

}  // namespace qr

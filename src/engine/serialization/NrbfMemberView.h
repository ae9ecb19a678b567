#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfValue.h"

namespace qr {

// One member of the root class of a stream being read by ReadNrbfMembers, borrowed from the
// stream for the time of the call: a member of the types NrbfValue holds, already checked as
// ReadNrbf checks it, or one of another type (Skipped()). Reading it into the caller's own record
// copies only what the caller takes, into storage it already has, where ReadNrbf would build a
// whole NrbfRecord first.
class NrbfMemberView {
 public:
  // What the reader fills in. `type` is the NrbfValue alternative's index, or kSkipped.
  struct Parts {
    std::string_view name;  // as stored: UTF-8, compared with ASCII names as it is
    std::size_t type = 0;
    std::string_view skippedType;    // Skipped: as the stream declares it ("Int64", ...)
    std::span<const uint8_t> bytes;  // the whole stream
    std::size_t offset = 0;          // a primitive's bytes, or the first element of an array
    std::size_t count = 0;           // elements: an array's length, a list's _size
    bool null = false;               // reference types: ObjectNull
    std::string_view text;           // String: as stored, UTF-8 not yet repaired
  };
  static constexpr std::size_t kSkipped = std::variant_size_v<NrbfValue>;

  explicit NrbfMemberView(const Parts& parts) : _p(parts) {}

  [[nodiscard]] std::string_view Name() const { return _p.name; }
  // True when the member's type is T, one of NrbfValue's alternatives.
  template <class T>
  [[nodiscard]] bool Holds() const {
    return _p.type == kNrbfValueIndex<T>;
  }
  [[nodiscard]] bool Skipped() const { return _p.type == kSkipped; }
  // "Int32", "Boolean[]", "List<Int32>", ... as NrbfValueTypeName gives them; the declared type
  // of a skipped member.
  [[nodiscard]] std::string_view TypeName() const;

  // The value of a member of that primitive type.
  [[nodiscard]] int32_t Int32() const;
  [[nodiscard]] bool Boolean() const;
  [[nodiscard]] float Single() const;
  // Reference types: the value into `out` (null as std::nullopt), reusing its storage. String
  // text has each invalid UTF-8 byte replaced with U+FFFD; a List<Int32> gives its items.
  void CopyTo(std::optional<std::string>& out) const;
  void CopyTo(std::optional<std::vector<bool>>& out) const;
  void CopyTo(std::optional<std::vector<int32_t>>& out) const;  // Int32[] or List<Int32>
  void CopyTo(std::optional<std::vector<float>>& out) const;

 private:
  const Parts& _p;
};

}  // namespace qr

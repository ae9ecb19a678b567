#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfMemberView.h"
#include "engine/serialization/NrbfReader.h"

namespace qr {

// The usual layout of one class's streams, learned from an example, for reading them without
// the general reader's object table. A save file nearly always starts with the very bytes its
// class record was written with (header, library, the class's member names and types), and
// then holds the values, strings, arrays and a list in the writer's order; Read checks that
// and reads the values straight from their places.
//
// Read accepts only what the general reader accepts with the same result: anything else (other
// metadata, another record type or order, an object referred to twice or not at all, a
// fault of any kind) makes it return false without calling the visitor, and the caller reads
// the stream with ReadNrbfMembers, which gives the fault its message.
// One member's value for NrbfLayout::Write, borrowed: the field of the member's type is read
// (null pointers and empty optionals are null references).
struct NrbfLayoutValue {
  int32_t int32 = 0;
  bool boolean = false;
  float single = 0;
  const std::optional<std::string>* text = nullptr;
  const std::optional<std::vector<bool>>* flags = nullptr;
  // Int32[], or a List<Int32>'s items, written as a list filled by one Add per value
  // (NrbfInt32List::FromAdds).
  const std::optional<std::vector<int32_t>>* int32s = nullptr;
  const std::optional<std::vector<float>>* singles = nullptr;
};

class NrbfLayout {
 public:
  // The layout of `example` (a stream WriteNrbf wrote for a record of the class, with every
  // reference-typed member non-null). A stream the general reader refuses, or with members of
  // types the layout does not cover, gives a layout that reads nothing.
  explicit NrbfLayout(std::vector<uint8_t> example);
  // It keeps views into its own copy of the example.
  NrbfLayout(const NrbfLayout&) = delete;
  NrbfLayout& operator=(const NrbfLayout&) = delete;

  [[nodiscard]] bool Read(std::span<const uint8_t> bytes, NrbfMemberVisitor& visitor) const;

  // Whether Write can write records of this class: a usable layout with at most one List.
  [[nodiscard]] bool CanWrite() const { return _usable && _lists <= 1; }
  // The bytes WriteNrbf writes for a record of the class with these member values (one per
  // member, in the layout's order), from the example's metadata and the values alone.
  [[nodiscard]] std::vector<uint8_t> Write(std::span<const NrbfLayoutValue> values) const;

 private:
  struct MemberType {
    std::string_view name;
    std::size_t type = 0;        // the NrbfValue alternative
    std::size_t valueBytes = 0;  // primitives
    uint8_t element = 0;         // arrays: the PrimitiveTypeEnum of the elements
  };

  std::vector<uint8_t> _example;
  std::vector<MemberType> _members;
  std::span<const uint8_t> _prefix;     // up to the root's first value
  std::span<const uint8_t> _listClass;  // a List's record after its id, up to its values
  std::string_view _className;
  std::string_view _libraryName;
  int32_t _rootId = 0;
  std::size_t _lists = 0;
  bool _usable = false;
};

}  // namespace qr

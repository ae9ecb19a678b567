#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/serialization/NrbfRecord.h"
#include "engine/serialization/NrbfResult.h"

namespace qr {

// Typed lookups of a read record's members by name, as Mono's reader binds a stream to a class:
// a member the record lacks reads as zero, false or null; a member present with another type
// is an error. Lookups never fail on the spot: each returns the default on a mismatch and the
// first mismatch is kept, so a whole record maps in straight-line code and is checked once.
//
//   NrbfMemberReader in(record);
//   save.coins = in.Int32("coins");
//   save.characterOwnedColors = in.BooleanArray("characterOwnedColors");
//   if (in.Error()) return *in.Error();
//
// Borrows the record, which must outlive the reader.
class NrbfMemberReader {
 public:
  explicit NrbfMemberReader(const NrbfRecord& record) : _record(record) {}
  explicit NrbfMemberReader(NrbfRecord&&) = delete;  // would dangle

  [[nodiscard]] int32_t Int32(std::string_view name);
  [[nodiscard]] bool Boolean(std::string_view name);
  [[nodiscard]] float Single(std::string_view name);
  [[nodiscard]] NrbfString String(std::string_view name);
  [[nodiscard]] NrbfBooleanArray BooleanArray(std::string_view name);
  [[nodiscard]] NrbfInt32Array Int32Array(std::string_view name);
  [[nodiscard]] NrbfSingleArray SingleArray(std::string_view name);
  [[nodiscard]] NrbfList Int32List(std::string_view name);

  // The first mismatch, naming the member, its type in the stream and the type asked for.
  [[nodiscard]] const std::optional<NrbfError>& Error() const { return _error; }

 private:
  template <class T>
  T Get(std::string_view name, std::string_view expected);

  const NrbfRecord& _record;
  std::optional<NrbfError> _error;
};

}  // namespace qr

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/serialization/NrbfInt32List.h"
#include "engine/serialization/NrbfShared.h"

namespace qr {

// Reference-typed member values: std::nullopt is a null reference (written as ObjectNull). Arrays
// and lists are shared between the members that refer to one object of a stream (NrbfShared);
// strings are copied, within the reader's decode budget.
using NrbfString = std::optional<std::string>;  // UTF-8 text
using NrbfBooleanArray = NrbfShared<std::vector<bool>>;
using NrbfInt32Array = NrbfShared<std::vector<int32_t>>;
using NrbfSingleArray = NrbfShared<std::vector<float>>;
using NrbfList = NrbfShared<NrbfInt32List>;

// One member value of a save record. The alternatives and how each is stored:
//   int32_t           Primitive Int32              4 bytes inline
//   bool              Primitive Boolean            1 byte inline
//   float             Primitive Single             4 bytes inline
//   NrbfString        String                       BinaryObjectString inline, or ObjectNull
//   NrbfBooleanArray  PrimitiveArray of Boolean    ArraySinglePrimitive, after the record
//   NrbfInt32Array    PrimitiveArray of Int32      ArraySinglePrimitive, after the record
//   NrbfSingleArray   PrimitiveArray of Single     ArraySinglePrimitive, after the record
//   NrbfList          SystemClass List<int>        its own class record plus its backing array
using NrbfValue = std::variant<int32_t, bool, float, NrbfString, NrbfBooleanArray, NrbfInt32Array,
                               NrbfSingleArray, NrbfList>;

// The index of alternative T in NrbfValue, as NrbfValue::index() gives it.
template <class T, class Variant = NrbfValue>
inline constexpr std::size_t kNrbfValueIndex = std::variant_npos;
template <class T, class... Ts>
inline constexpr std::size_t kNrbfValueIndex<T, std::variant<Ts...>> = [] {
  std::size_t i = 0;
  (void)((std::is_same_v<T, Ts> ? true : (++i, false)) || ...);
  return i;
}();

// The type name of a value as error messages give it ("Int32", "Boolean[]", "List<Int32>").
[[nodiscard]] std::string_view NrbfValueTypeName(const NrbfValue& value);

}  // namespace qr

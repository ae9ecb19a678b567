#include "engine/serialization/NrbfValue.h"

#include <array>

namespace qr {

std::string_view NrbfValueTypeName(const NrbfValue& value) {
  static constexpr std::array<std::string_view, std::variant_size_v<NrbfValue>> kNames = {
      "Int32", "Boolean", "Single", "String", "Boolean[]", "Int32[]", "Single[]", "List<Int32>",
  };
  return kNames[value.index()];
}

}  // namespace qr

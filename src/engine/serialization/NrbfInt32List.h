#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qr {

// The state of a .NET List<int> as the save format stores it: the backing array with its whole
// capacity (entries past the count are written as zeros), the count and the mutation counter.
// Capacity and version only matter for writing byte for byte what Mono would write for the same
// list; a reader takes `items` and may ignore the rest.
struct NrbfInt32List {
  std::vector<int32_t> items;  // the list's entries, count = items.size()
  int32_t capacity = 0;        // length of the backing array, >= items.size()
  int32_t version = 0;         // mutations since construction (every Add, Clear, ... counts one)

  // The list a new List<int> holds after one Add per value: capacity 0, then 4, doubling when
  // full; version = number of values.
  [[nodiscard]] static NrbfInt32List FromAdds(std::span<const int32_t> values);
  // The capacity FromAdds gives `count` values.
  [[nodiscard]] static int32_t CapacityAfterAdds(std::size_t count);

  friend bool operator==(const NrbfInt32List&, const NrbfInt32List&) = default;
};

}  // namespace qr

#include "engine/serialization/NrbfInt32List.h"

namespace qr {

NrbfInt32List NrbfInt32List::FromAdds(std::span<const int32_t> values) {
  NrbfInt32List list;
  list.items.assign(values.begin(), values.end());
  list.capacity = CapacityAfterAdds(values.size());
  list.version = static_cast<int32_t>(values.size());
  return list;
}

int32_t NrbfInt32List::CapacityAfterAdds(std::size_t count) {
  // List<T>.Add grows an empty backing array to 4 and a full one to twice its length.
  int64_t capacity = 0;
  while (capacity < static_cast<int64_t>(count))
    capacity = capacity == 0 ? 4 : capacity * 2;
  return static_cast<int32_t>(capacity);
}

}  // namespace qr

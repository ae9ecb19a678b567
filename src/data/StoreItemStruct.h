#pragma once

#include <string>

#include "data/Enums.h"

namespace qr {

// One store item as configured on a store slot.
struct StoreItemStruct {
  Enums::StoreItemTypes itemType = Enums::StoreItemTypes::Color;
  int price = 0;      // coins; 0 or less: free
  int itemIndex = 0;  // index within its kind (colour, walk animation or model)
  std::string itemName;
};

}  // namespace qr

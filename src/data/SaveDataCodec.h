#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/SaveData.h"
#include "engine/core/Result.h"
#include "engine/serialization/NrbfRecord.h"

namespace qr {

// SaveData in the save-file format (MS-NRBF): the class record "GameManager+SaveData" of the
// library below, its twenty members in declaration order, the bool arrays as primitive arrays,
// the index list as a List<int>, the name as a string or null.
class SaveDataCodec {
 public:
  // The library the record's class belongs to, as the format's standard reader must find it.
  static constexpr std::string_view kLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kClassName = "GameManager+SaveData";

  [[nodiscard]] static NrbfRecord ToRecord(const SaveData& data);
  // Members are matched by name; a member the record lacks keeps its initial value (older or
  // newer layouts), a member of the wrong type or another class name is an error naming it.
  [[nodiscard]] static Result<SaveData> FromRecord(const NrbfRecord& record);

  [[nodiscard]] static std::vector<uint8_t> Encode(const SaveData& data);
  [[nodiscard]] static Result<SaveData> Decode(std::span<const uint8_t> bytes);
};

}  // namespace qr

#include "engine/serialization/NrbfFormat.h"

#include <array>

namespace qr::nrbf {

std::string_view RecordTypeName(uint8_t type) {
  static constexpr std::array<std::string_view, 23> kNames = {
      "SerializedStreamHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
      "unknown",
      "unknown",
      "unknown",
      "MethodCall",
      "MethodReturn",
  };
  return type < kNames.size() ? kNames[type] : "unknown";
}

std::string_view PrimitiveTypeName(uint8_t type) {
  static constexpr std::array<std::string_view, 19> kNames = {
      "unknown", "Boolean", "Byte",   "Char",  "unknown", "Decimal",  "Double",
      "Int16",   "Int32",   "Int64",  "SByte", "Single",  "TimeSpan", "DateTime",
      "UInt16",  "UInt32",  "UInt64", "Null",  "String",
  };
  return type < kNames.size() ? kNames[type] : "unknown";
}

std::size_t PrimitiveSize(uint8_t type) {
  switch (static_cast<PrimitiveType>(type)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

}  // namespace qr::nrbf

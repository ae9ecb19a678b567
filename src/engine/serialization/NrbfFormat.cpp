/*
 * Turns the type bytes of a stream into names by table lookup, with the byte itself as the index.
 * Bytes past the table's end give "unknown", so a damaged stream can still be reported.
 */
#include "engine/serialization/NrbfFormat.h"

#include <array>

namespace qr::nrbf {

std::string_view RecordTypeName(uint8_t type) {
  // The fillers at 18 to 20 keep MethodCall at index 21, matching RecordType.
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
  // Indices 0 and 4 are fillers, so that 8 yields "Int32"; 19 and above fall outside the table.
  static constexpr std::array<std::string_view, 19> kNames = {
      "unknown", "Boolean", "Byte",   "Char",  "unknown", "Decimal",  "Double",
      "Int16",   "Int32",   "Int64",  "SByte", "Single",  "TimeSpan", "DateTime",
      "UInt16",  "UInt32",  "UInt64", "Null",  "String",
  };
  return type < kNames.size() ? kNames[type] : "unknown";
}

}  // namespace qr::nrbf

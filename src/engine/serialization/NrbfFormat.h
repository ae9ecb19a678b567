#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Constants of the MS-NRBF binary object serialization format shared by the reader and the
// writer. Internal to the serialization module: callers use NrbfRecord, WriteNrbf and ReadNrbf.
namespace qr::nrbf {

// A save record is a few hundred bytes to a few kilobytes; anything above this is not one.
inline constexpr std::size_t kMaxStreamBytes = 1024 * 1024;

// Limits on what a stream may decode to, so that a hostile file of at most kMaxStreamBytes can
// neither exhaust memory nor stall the start. A save record has 20 members, arrays of at most a
// few hundred entries and one level of nesting (the List<int> and its backing array); the
// limits leave room for far larger records of the same shape.
inline constexpr std::size_t kMaxMembersPerClass = 1024;
inline constexpr int32_t kMaxArrayElements = 1 << 16;
// Decoded values (strings, arrays, list items, in bytes of their elements) may add up to this
// many times the stream's size, or kMinDecodedBytes for a small stream. Arrays and lists are
// decoded once and shared by every member that refers to them; strings are copied per member,
// and this bounds what those copies can cost.
inline constexpr std::size_t kDecodedBytesPerStreamByte = 8;
inline constexpr std::size_t kMinDecodedBytes = 64 * 1024;
// Objects nested below the root: a List<int> (1) and its backing array (2).
inline constexpr int kMaxDepth = 2;

// RecordTypeEnum: the first byte of every record.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// BinaryTypeEnum: how a class member's type is described in its MemberTypeInfo.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// PrimitiveTypeEnum (4 is unused by the format).
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The name of a record type for error messages ("ArraySinglePrimitive"), or "unknown".
[[nodiscard]] std::string_view RecordTypeName(uint8_t type);
// The name of a primitive type ("Int32"), or "unknown".
[[nodiscard]] std::string_view PrimitiveTypeName(uint8_t type);
// Bytes one value of a fixed-size primitive type takes; 0 for Char and Decimal (variable size)
// and for values that are not primitive types of a member (Null, String, 4, above 18).
//                                         Bool Byte Char - Dec Dbl I16 I32 I64 SB Sgl TS DT U16 U32
//                                         U64
inline constexpr uint8_t kPrimitiveSizes[17] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8};
[[nodiscard]] constexpr std::size_t PrimitiveSize(uint8_t type) {
  return type < 17 ? kPrimitiveSizes[type] : 0;
}

// Mono writes this exact type name for List<int>; readers accept any mscorlib version after the
// prefix.
inline constexpr std::string_view kInt32ListTypeName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kInt32ListTypePrefix =
    "System.Collections.Generic.List`1[[System.Int32,";

// Serialization header of every stream Mono writes: root id 1, header id -1, version 1.0.
inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kLibraryId = 2;
inline constexpr int32_t kHeaderId = -1;
inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

}  // namespace qr::nrbf

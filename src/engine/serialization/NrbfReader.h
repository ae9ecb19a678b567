#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/serialization/NrbfMemberView.h"
#include "engine/serialization/NrbfRecord.h"
#include "engine/serialization/NrbfResult.h"

namespace qr {

// Reads a stream that Mono's BinaryFormatter wrote for one [Serializable] class instance into
// an NrbfRecord: the root object's class name, its library's name, and its members in the
// stream's order.
//
// Members of the types NrbfValue holds (Int32, Boolean, Single, String, Boolean[], Int32[],
// Single[], List<int> of any mscorlib version) come back as values; members of other types
// (Int64, a nested class, ...) come back as NrbfRecord::SkippedMembers() with the declared
// type, their records parsed and left alone. Missing members are simply absent: the caller
// picks the default, as Mono's reader leaves them zero, false or null. Which members a record
// must have, and their types, is the caller's business (see NrbfMemberReader).
//
// What it refuses, with a message naming the offset and the record: streams over 1 MiB, a
// truncated stream or one without MessageEnd, record types other than those Mono writes for
// such a class (SerializedStreamHeader, BinaryLibrary, ClassWithMembersAndTypes,
// SystemClassWithMembersAndTypes, ClassWithId, BinaryObjectString, ArraySinglePrimitive,
// MemberReference, ObjectNull, MemberPrimitiveTyped, MessageEnd), any count or length beyond
// the bytes left, ids defined twice or never defined, a member whose value record does not
// match its declared type, a List whose _size exceeds its _items. It never looks up or creates
// a type the stream names. Text that is not valid UTF-8 is repaired with U+FFFD, as .NET does.
[[nodiscard]] NrbfResult<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes);

// What ReadNrbfMembers hands out: the root's names, then each member in the stream's order.
class NrbfMemberVisitor {
 public:
  virtual ~NrbfMemberVisitor() = default;
  // UTF-8; the library name is empty for a system class.
  virtual void Class(std::string_view className, std::string_view libraryName) = 0;
  virtual void Member(const NrbfMemberView& member) = 0;
};

// The same stream, checked and refused exactly as ReadNrbf checks and refuses it, handed to
// `visitor` member by member instead of built into an NrbfRecord: a caller that maps the record
// onto its own copies only what it keeps. On an error (the return value) the visitor may have
// seen some members already; what it took from them is to be dropped.
[[nodiscard]] std::optional<NrbfError> ReadNrbfMembers(std::span<const uint8_t> bytes,
                                                       NrbfMemberVisitor& visitor);

}  // namespace qr

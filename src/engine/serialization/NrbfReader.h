#pragma once

#include <cstdint>
#include <span>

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

}  // namespace qr

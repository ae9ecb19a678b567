#pragma once

#include <cstdint>
#include <vector>

#include "engine/serialization/NrbfRecord.h"

namespace qr {

// Serializes `record` as Mono's BinaryFormatter serializes an instance of a [Serializable] class
// with those fields in that declaration order, byte for byte:
//
//   SerializedStreamHeader (root 1), BinaryLibrary (id 2, record.LibraryName()),
//   ClassWithMembersAndTypes (id 1) with the members' names, types and inline values,
//   then every array and list in the order their members were met, each list followed (after
//   everything queued before it) by its backing array, then MessageEnd.
//
// Ids are handed out in the order Mono does: 3, 4, ... to each non-null string, array and list
// as its member is written (strings inline, arrays and lists deferred), then to each list's
// backing array when the list is written. Lists of capacity 0 share one empty backing array, as
// every empty List<int> in .NET shares one static instance. Apart from that nothing is shared:
// the bytes equal Mono's for an object whose arrays and strings are distinct instances.
//
// Strings are written as their UTF-8 bytes as given. A list's capacity below its count is taken
// as its count.
[[nodiscard]] std::vector<uint8_t> WriteNrbf(const NrbfRecord& record);

}  // namespace qr

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfName.h"
#include "engine/serialization/NrbfValue.h"

namespace qr {

struct NrbfMember {
  NrbfName name;
  NrbfValue value;
};

// A member a read stream held whose type NrbfValue cannot hold (an Int64, a nested class, a
// string array, ...). Kept by name so that a lookup can say what the stream had; never written.
struct NrbfSkippedMember {
  NrbfName name;
  std::string type;  // as the stream declares it: "Int64", "Class GameManager+Extra", ...
};

// One serialized class instance with its members in declaration order: what WriteNrbf writes and
// ReadNrbf returns. A plain value: copies are independent (array and list contents are immutable
// and may be shared between copies and between members that referred to one object).
//
//   className    the CLR type name, nested types joined with '+' ("GameManager+SaveData")
//   libraryName  the assembly's full name, which Mono needs to find the type again
//                ("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
//                empty when a read record was a system class
//
// Member names are unique; the Add functions assert that. For bytes identical to Mono's, add
// the members in the C# class's declaration order; reading matches them by name.
//
// Mapping a record of the game (a struct `save` with the same members) to bytes and back:
//
//   std::vector<uint8_t> Write(const Save& save) {
//     NrbfRecord r("GameManager+SaveData",
//                  "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
//     r.AddInt32("coins", save.coins)
//         .AddBooleanArray("characterOwnedColors", save.ownedColors)  // optional<vector<bool>>
//         .AddInt32List("currentLeagueSavedIndexes", NrbfInt32List::FromAdds(save.indexes))
//         .AddBoolean("isFirstLoad", save.isFirstLoad)
//         .AddString("playerName", save.playerName);                 // optional<string>
//     return WriteNrbf(r);                                            // every member, in order
//   }
//
//   std::optional<std::string> Read(std::span<const uint8_t> bytes, Save& save) {  // error
//     NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
//     if (!read) return read.Error().message;
//     if (read->ClassName() != "GameManager+SaveData") return "not a save record";
//     NrbfMemberReader in(*read);
//     save.coins = in.Int32("coins");                                // 0 when absent
//     save.ownedColors = in.BooleanArray("characterOwnedColors");    // nullopt: null or absent
//     if (NrbfList list = in.Int32List("currentLeagueSavedIndexes")) save.indexes = list->items;
//     save.playerName = in.String("playerName");
//     if (in.Error()) return in.Error()->message;                   // a member of another type
//     return std::nullopt;
//   }
class NrbfRecord {
 public:
  NrbfRecord() = default;
  NrbfRecord(std::string className, std::string libraryName);
  // A whole record at once; member names across both lists must be unique (the reader checks).
  NrbfRecord(std::string className, std::string libraryName, std::vector<NrbfMember> members,
             std::vector<NrbfSkippedMember> skipped);

  [[nodiscard]] const std::string& ClassName() const { return _className; }
  [[nodiscard]] const std::string& LibraryName() const { return _libraryName; }
  void SetClassName(std::string name) { _className = std::move(name); }
  void SetLibraryName(std::string name) { _libraryName = std::move(name); }

  // Room for `members` members without growing.
  void Reserve(std::size_t members) { _members.reserve(members); }
  // Appends a member; the order of calls is the declaration order written to the stream.
  NrbfRecord& Add(NrbfName name, NrbfValue value);
  NrbfRecord& AddInt32(NrbfName name, int32_t value) { return Add(std::move(name), value); }
  NrbfRecord& AddBoolean(NrbfName name, bool value) { return Add(std::move(name), value); }
  NrbfRecord& AddSingle(NrbfName name, float value) { return Add(std::move(name), value); }
  NrbfRecord& AddString(NrbfName name, NrbfString value) {
    return Add(std::move(name), NrbfValue(std::in_place_type<NrbfString>, std::move(value)));
  }
  NrbfRecord& AddBooleanArray(NrbfName name, NrbfBooleanArray value) {
    return Add(std::move(name), NrbfValue(std::in_place_type<NrbfBooleanArray>, std::move(value)));
  }
  NrbfRecord& AddInt32Array(NrbfName name, NrbfInt32Array value) {
    return Add(std::move(name), NrbfValue(std::in_place_type<NrbfInt32Array>, std::move(value)));
  }
  NrbfRecord& AddSingleArray(NrbfName name, NrbfSingleArray value) {
    return Add(std::move(name), NrbfValue(std::in_place_type<NrbfSingleArray>, std::move(value)));
  }
  NrbfRecord& AddInt32List(NrbfName name, NrbfList value) {
    return Add(std::move(name), NrbfValue(std::in_place_type<NrbfList>, std::move(value)));
  }

  [[nodiscard]] const std::vector<NrbfMember>& Members() const { return _members; }
  // The member of that name, or null.
  [[nodiscard]] const NrbfMember* Find(std::string_view name) const;

  // Members of a read stream whose types this model does not hold (see NrbfSkippedMember).
  [[nodiscard]] const std::vector<NrbfSkippedMember>& SkippedMembers() const { return _skipped; }
  [[nodiscard]] const NrbfSkippedMember* FindSkipped(std::string_view name) const;
  void AddSkipped(NrbfName name, std::string type);

  friend bool operator==(const NrbfRecord& a, const NrbfRecord& b);

 private:
  std::string _className;
  std::string _libraryName;
  std::vector<NrbfMember> _members;
  std::vector<NrbfSkippedMember> _skipped;
};

}  // namespace qr

#include "data/SaveDataCodec.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/serialization/NrbfLayout.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {

namespace {

// The record's members in declaration order, each with the field it maps to. The C# types map
// one to one: int to Int32, bool to Boolean, bool[] to Boolean[], List<int> to List<Int32>,
// string to String.
using Int32Field = int32_t SaveData::*;
using BooleanField = bool SaveData::*;
using FlagsField = std::optional<std::vector<bool>> SaveData::*;
using ListField = std::optional<std::vector<int32_t>> SaveData::*;
using TextField = std::optional<std::string> SaveData::*;
using Field = std::variant<Int32Field, BooleanField, FlagsField, ListField, TextField>;

struct Member {
  std::string_view name;
  Field field;
};

constexpr Member kMembers[] = {
    {"coins", &SaveData::coins},
    {"stars", &SaveData::stars},
    {"stageIndexCompleted", &SaveData::stageIndexCompleted},
    {"leagueIndex", &SaveData::leagueIndex},
    {"bonusIndex", &SaveData::bonusIndex},
    {"characterCurrentColorIndex", &SaveData::characterCurrentColorIndex},
    {"characterOwnedColors", &SaveData::characterOwnedColors},
    {"characterCurrentWalkAnimIndex", &SaveData::characterCurrentWalkAnimIndex},
    {"characterOwnedWalkAnims", &SaveData::characterOwnedWalkAnims},
    {"characterCurrentModelIndex", &SaveData::characterCurrentModelIndex},
    {"characterOwnedModels", &SaveData::characterOwnedModels},
    {"currentLeagueSavedIndexes", &SaveData::currentLeagueSavedIndexes},
    {"characterOwnedCollections", &SaveData::characterOwnedCollections},
    {"isFirstLoad", &SaveData::isFirstLoad},
    {"isNameAlreadyChanged", &SaveData::isNameAlreadyChanged},
    {"playerName", &SaveData::playerName},
    {"isSound", &SaveData::isSound},
    {"freeModelPercentage", &SaveData::freeModelPercentage},
    {"lastMissionID", &SaveData::lastMissionID},
    {"finishedGameAmount", &SaveData::finishedGameAmount},
};
constexpr std::size_t kMemberCount = std::size(kMembers);
static_assert(
    [] {
      for (std::size_t i = 0; i < kMemberCount; ++i) {
        for (std::size_t j = i + 1; j < kMemberCount; ++j) {
          if (kMembers[i].name == kMembers[j].name) return false;
        }
      }
      return true;
    }(),
    "a record's member names are unique");

// The NrbfValue alternative a field reads from and writes to.
std::size_t ValueIndex(const Field& field) {
  static constexpr std::size_t kIndex[] = {
      kNrbfValueIndex<int32_t>,  kNrbfValueIndex<bool>,       kNrbfValueIndex<NrbfBooleanArray>,
      kNrbfValueIndex<NrbfList>, kNrbfValueIndex<NrbfString>,
  };
  return kIndex[field.index()];
}

std::string_view ValueTypeName(const Field& field) {
  NrbfValue value;
  switch (ValueIndex(field)) {
    case kNrbfValueIndex<bool>:
      value.emplace<bool>();
      break;
    case kNrbfValueIndex<NrbfBooleanArray>:
      value.emplace<NrbfBooleanArray>();
      break;
    case kNrbfValueIndex<NrbfList>:
      value.emplace<NrbfList>();
      break;
    case kNrbfValueIndex<NrbfString>:
      value.emplace<NrbfString>();
      break;
    default:
      break;
  }
  return NrbfValueTypeName(value);
}

// The position of our member of that name; `hint` first, as records keep the declaration order.
std::optional<std::size_t> MemberIndex(std::string_view name, std::size_t hint) {
  if (hint < kMemberCount && kMembers[hint].name == name) return hint;
  for (std::size_t i = 0; i < kMemberCount; ++i) {
    if (kMembers[i].name == name) return i;
  }
  return std::nullopt;
}

std::string WrongType(std::string_view name, std::string_view actual, const Field& field) {
  return "member " + std::string(name) + " is " + std::string(actual) + ", expected " +
         std::string(ValueTypeName(field));
}

std::string NeverType(std::string_view name, std::string_view type) {
  return "member " + std::string(name) + " is " + std::string(type) + ", a type it never has";
}

std::string WrongClass(std::string_view name) {
  return "the record is of class \"" + std::string(name) + "\", expected \"" +
         std::string(SaveDataCodec::kClassName) + "\"";
}

// Maps the members of a stream onto a SaveData as they are read. The faults a record can have
// are reported in the order FromRecord finds them: another class, then a member of ours of a
// type none of our members has, then the first of our members (in declaration order) of
// another of our types.
class SaveDataVisitor final : public NrbfMemberVisitor {
 public:
  void Class(std::string_view className, std::string_view) override {
    if (className != SaveDataCodec::kClassName) _classError = WrongClass(className);
  }

  void Member(const NrbfMemberView& m) override {
    const std::optional<std::size_t> index = MemberIndex(m.Name(), _next);
    if (!index) return;
    _next = *index + 1;
    const Field& field = kMembers[*index].field;
    if (m.Skipped()) {
      if (!_neverTypeError) _neverTypeError = NeverType(m.Name(), m.TypeName());
      return;
    }
    if (!Take(m, field)) {
      if (*index < _wrongTypeAt) {
        _wrongTypeAt = *index;
        _wrongTypeError = WrongType(m.Name(), m.TypeName(), field);
      }
    }
  }

  Result<SaveData> Finish() && {
    if (_classError) return Error{std::move(*_classError)};
    if (_neverTypeError) return Error{std::move(*_neverTypeError)};
    if (_wrongTypeAt < kMemberCount) return Error{std::move(_wrongTypeError)};
    return std::move(_data);
  }

 private:
  // False when the member is not of the field's type.
  bool Take(const NrbfMemberView& m, const Field& field) {
    return std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(_data.*member)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            if (!m.Holds<int32_t>()) return false;
            _data.*member = m.Int32();
          } else if constexpr (std::is_same_v<T, bool>) {
            if (!m.Holds<bool>()) return false;
            _data.*member = m.Boolean();
          } else if constexpr (std::is_same_v<T, std::optional<std::vector<int32_t>>>) {
            if (!m.Holds<NrbfList>()) return false;
            m.CopyTo(_data.*member);
          } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
            if (!m.Holds<NrbfBooleanArray>()) return false;
            m.CopyTo(_data.*member);
          } else {
            if (!m.Holds<NrbfString>()) return false;
            m.CopyTo(_data.*member);
          }
          return true;
        },
        field);
  }

  SaveData _data;
  std::size_t _next = 0;  // where the next member usually is
  std::optional<std::string> _classError;
  std::optional<std::string> _neverTypeError;
  std::size_t _wrongTypeAt = kMemberCount;
  std::string _wrongTypeError;
};

// The save record's layout, learned once from our own writer: the bytes up to the first value
// are these for every save ours or Mono's writes, so most loads read the values from their
// places and every save writes them after a copy of those bytes.
const NrbfLayout& UsualLayout() {
  static const NrbfLayout layout(WriteNrbf(SaveDataCodec::ToRecord(SaveData{})));
  return layout;
}

}  // namespace

NrbfRecord SaveDataCodec::ToRecord(const SaveData& data) {
  // The names are unique (kMembers), so the record is built whole, without a check per member.
  std::vector<NrbfMember> members(kMemberCount);
  for (std::size_t i = 0; i < kMemberCount; ++i) {
    members[i].name = kMembers[i].name;
    NrbfValue& out = members[i].value;
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(data.*field)>;
          const T& value = data.*field;
          if constexpr (std::is_same_v<T, std::optional<std::vector<int32_t>>>) {
            auto& list = out.emplace<NrbfList>();
            if (value) list = NrbfInt32List::FromAdds(*value);
          } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
            out.emplace<NrbfBooleanArray>(value);
          } else {
            out.emplace<T>(value);
          }
        },
        kMembers[i].field);
  }
  return NrbfRecord(std::string(kClassName), std::string(kLibraryName), std::move(members), {});
}

Result<SaveData> SaveDataCodec::FromRecord(const NrbfRecord& record) {
  if (record.ClassName() != kClassName) return Error{WrongClass(record.ClassName())};
  for (const NrbfSkippedMember& skipped : record.SkippedMembers()) {
    if (MemberIndex(skipped.name, 0)) return Error{NeverType(skipped.name, skipped.type)};
  }
  SaveData data;
  for (const Member& m : kMembers) {
    const NrbfMember* member = record.Find(m.name);
    if (member == nullptr) continue;
    if (member->value.index() != ValueIndex(m.field)) {
      return Error{WrongType(m.name, NrbfValueTypeName(member->value), m.field)};
    }
    std::visit(
        [&](auto field) {
          using T = std::remove_reference_t<decltype(data.*field)>;
          T& target = data.*field;
          if constexpr (std::is_same_v<T, std::optional<std::vector<int32_t>>>) {
            const NrbfList& list = std::get<NrbfList>(member->value);
            target = list ? std::optional(list->items) : std::nullopt;
          } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
            target = std::get<NrbfBooleanArray>(member->value).ToOptional();
          } else {
            target = std::get<T>(member->value);
          }
        },
        m.field);
  }
  return data;
}

std::vector<uint8_t> SaveDataCodec::Encode(const SaveData& data) {
  const NrbfLayout& layout = UsualLayout();
  if (!layout.CanWrite()) return WriteNrbf(ToRecord(data));
  std::array<NrbfLayoutValue, kMemberCount> values;
  for (std::size_t i = 0; i < kMemberCount; ++i) {
    NrbfLayoutValue& v = values[i];
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(data.*field)>;
          const T& value = data.*field;
          if constexpr (std::is_same_v<T, int32_t>) {
            v.int32 = value;
          } else if constexpr (std::is_same_v<T, bool>) {
            v.boolean = value;
          } else if constexpr (std::is_same_v<T, std::optional<std::vector<int32_t>>>) {
            v.int32s = &value;
          } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
            v.flags = &value;
          } else {
            v.text = &value;
          }
        },
        kMembers[i].field);
  }
  return layout.Write(values);
}

Result<SaveData> SaveDataCodec::Decode(std::span<const uint8_t> bytes) {
  SaveDataVisitor usual;
  if (UsualLayout().Read(bytes, usual)) return std::move(usual).Finish();
  SaveDataVisitor visitor;
  if (std::optional<NrbfError> error = ReadNrbfMembers(bytes, visitor)) {
    return Error{std::move(error->message)};
  }
  return std::move(visitor).Finish();
}

}  // namespace qr

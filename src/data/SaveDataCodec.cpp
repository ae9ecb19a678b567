#include "data/SaveDataCodec.h"

#include <string>
#include <variant>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {

namespace {

// Reads one member into `target` when the record has it; a member of another type is an error.
template <class T>
bool ReadMember(const NrbfRecord& record, std::string_view name, T& target, std::string& error) {
  const NrbfMember* member = record.Find(name);
  if (member == nullptr) return true;
  const T* value = std::get_if<T>(&member->value);
  if (value == nullptr) {
    error = "member " + std::string(name) + " is " + std::string(NrbfValueTypeName(member->value)) +
            ", expected " + std::string(NrbfValueTypeName(NrbfValue(std::in_place_type<T>)));
    return false;
  }
  target = *value;
  return true;
}

// An array member into the record's own optional vector (a copy of the shared contents).
template <class T>
bool ReadArray(const NrbfRecord& record, std::string_view name,
               std::optional<std::vector<T>>& target, std::string& error) {
  NrbfShared<std::vector<T>> array;
  if (record.Find(name) == nullptr) return true;
  if (!ReadMember(record, name, array, error)) return false;
  target = array.ToOptional();
  return true;
}

bool ReadList(const NrbfRecord& record, std::string_view name,
              std::optional<std::vector<int32_t>>& target, std::string& error) {
  NrbfList list;
  const NrbfMember* member = record.Find(name);
  if (member == nullptr) return true;
  if (!ReadMember(record, name, list, error)) return false;
  if (list) {
    target = list->items;
  } else {
    target.reset();
  }
  return true;
}

}  // namespace

NrbfRecord SaveDataCodec::ToRecord(const SaveData& data) {
  NrbfRecord record{std::string(kClassName), std::string(kLibraryName)};
  NrbfList indexes;
  if (data.currentLeagueSavedIndexes) {
    indexes = NrbfInt32List::FromAdds(*data.currentLeagueSavedIndexes);
  }
  record.AddInt32("coins", data.coins)
      .AddInt32("stars", data.stars)
      .AddInt32("stageIndexCompleted", data.stageIndexCompleted)
      .AddInt32("leagueIndex", data.leagueIndex)
      .AddInt32("bonusIndex", data.bonusIndex)
      .AddInt32("characterCurrentColorIndex", data.characterCurrentColorIndex)
      .AddBooleanArray("characterOwnedColors", data.characterOwnedColors)
      .AddInt32("characterCurrentWalkAnimIndex", data.characterCurrentWalkAnimIndex)
      .AddBooleanArray("characterOwnedWalkAnims", data.characterOwnedWalkAnims)
      .AddInt32("characterCurrentModelIndex", data.characterCurrentModelIndex)
      .AddBooleanArray("characterOwnedModels", data.characterOwnedModels)
      .AddInt32List("currentLeagueSavedIndexes", std::move(indexes))
      .AddBooleanArray("characterOwnedCollections", data.characterOwnedCollections)
      .AddBoolean("isFirstLoad", data.isFirstLoad)
      .AddBoolean("isNameAlreadyChanged", data.isNameAlreadyChanged)
      .AddString("playerName", data.playerName)
      .AddBoolean("isSound", data.isSound)
      .AddInt32("freeModelPercentage", data.freeModelPercentage)
      .AddInt32("lastMissionID", data.lastMissionID)
      .AddInt32("finishedGameAmount", data.finishedGameAmount);
  return record;
}

Result<SaveData> SaveDataCodec::FromRecord(const NrbfRecord& record) {
  if (record.ClassName() != kClassName) {
    return Error{"the record is of class \"" + record.ClassName() + "\", expected \"" +
                 std::string(kClassName) + "\""};
  }
  for (const NrbfSkippedMember& skipped : record.SkippedMembers()) {
    static constexpr std::string_view kOurs[] = {"coins",
                                                 "stars",
                                                 "stageIndexCompleted",
                                                 "leagueIndex",
                                                 "bonusIndex",
                                                 "characterCurrentColorIndex",
                                                 "characterOwnedColors",
                                                 "characterCurrentWalkAnimIndex",
                                                 "characterOwnedWalkAnims",
                                                 "characterCurrentModelIndex",
                                                 "characterOwnedModels",
                                                 "currentLeagueSavedIndexes",
                                                 "characterOwnedCollections",
                                                 "isFirstLoad",
                                                 "isNameAlreadyChanged",
                                                 "playerName",
                                                 "isSound",
                                                 "freeModelPercentage",
                                                 "lastMissionID",
                                                 "finishedGameAmount"};
    for (std::string_view name : kOurs) {
      if (skipped.name == name) {
        return Error{"member " + std::string(std::string_view(skipped.name)) + " is " +
                     skipped.type + ", a type it never has"};
      }
    }
  }
  SaveData data;
  std::string error;
  const bool ok =
      ReadMember(record, "coins", data.coins, error) &&
      ReadMember(record, "stars", data.stars, error) &&
      ReadMember(record, "stageIndexCompleted", data.stageIndexCompleted, error) &&
      ReadMember(record, "leagueIndex", data.leagueIndex, error) &&
      ReadMember(record, "bonusIndex", data.bonusIndex, error) &&
      ReadMember(record, "characterCurrentColorIndex", data.characterCurrentColorIndex, error) &&
      ReadArray(record, "characterOwnedColors", data.characterOwnedColors, error) &&
      ReadMember(record, "characterCurrentWalkAnimIndex", data.characterCurrentWalkAnimIndex,
                 error) &&
      ReadArray(record, "characterOwnedWalkAnims", data.characterOwnedWalkAnims, error) &&
      ReadMember(record, "characterCurrentModelIndex", data.characterCurrentModelIndex, error) &&
      ReadArray(record, "characterOwnedModels", data.characterOwnedModels, error) &&
      ReadList(record, "currentLeagueSavedIndexes", data.currentLeagueSavedIndexes, error) &&
      ReadArray(record, "characterOwnedCollections", data.characterOwnedCollections, error) &&
      ReadMember(record, "isFirstLoad", data.isFirstLoad, error) &&
      ReadMember(record, "isNameAlreadyChanged", data.isNameAlreadyChanged, error) &&
      ReadMember(record, "playerName", data.playerName, error) &&
      ReadMember(record, "isSound", data.isSound, error) &&
      ReadMember(record, "freeModelPercentage", data.freeModelPercentage, error) &&
      ReadMember(record, "lastMissionID", data.lastMissionID, error) &&
      ReadMember(record, "finishedGameAmount", data.finishedGameAmount, error);
  if (!ok) return Error{error};
  return data;
}

std::vector<uint8_t> SaveDataCodec::Encode(const SaveData& data) {
  return WriteNrbf(ToRecord(data));
}

Result<SaveData> SaveDataCodec::Decode(std::span<const uint8_t> bytes) {
  NrbfResult<NrbfRecord> record = ReadNrbf(bytes);
  if (!record) return Error{record.Error().message};
  return FromRecord(*record);
}

}  // namespace qr

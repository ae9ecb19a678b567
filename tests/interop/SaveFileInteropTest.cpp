// The save files against the format's standard writer and reader: Mono's BinaryFormatter, run
// on the C# record of csharp/SaveData.cs. Both directions, every member compared, and our
// writer's bytes compared with Mono's for the same values.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropSupport.h"
#include "engine/serialization/NrbfMemberReader.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {
namespace {

using interop::MonoDir;

// The name is stored in the file, so it has to match the C# library's exactly for the byte
// comparison to hold.
constexpr const char* kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Builds n flags with the given positions on: Flags(5, {2}) is 0,0,1,0,0. Every position must be
// below n.
std::vector<bool> Flags(std::size_t n, std::initializer_list<std::size_t> set) {
  std::vector<bool> v(n);
  for (std::size_t i : set)
    v[i] = true;
  return v;
}

// The members of the save record, in declaration order, with a new record's values.
struct SaveFields {
  // The defaults are the values of the "new_record" case. Only leagueIndex starts at 1.
  int32_t coins = 0, stars = 0, stageIndexCompleted = 0, leagueIndex = 1, bonusIndex = 0;
  int32_t characterCurrentColorIndex = 0;
  NrbfBooleanArray characterOwnedColors = std::vector<bool>(8);
  int32_t characterCurrentWalkAnimIndex = 0;
  NrbfBooleanArray characterOwnedWalkAnims = std::vector<bool>(12);
  int32_t characterCurrentModelIndex = 0;
  NrbfBooleanArray characterOwnedModels = std::vector<bool>(14);
  // The list starts empty but present, while playerName below starts as null; the two are written
  // differently.
  NrbfList currentLeagueSavedIndexes = NrbfInt32List{};
  NrbfBooleanArray characterOwnedCollections = std::vector<bool>(5);
  bool isFirstLoad = false, isNameAlreadyChanged = false;
  NrbfString playerName;
  bool isSound = false;
  int32_t freeModelPercentage = 0, lastMissionID = 0, finishedGameAmount = 0;

  [[nodiscard]] NrbfRecord ToRecord() const {
    // Members are added in declaration order, which the byte comparison depends on. The '+' in the
    // class name is how .NET writes a class nested in another.
    NrbfRecord r("GameManager+SaveData", kLibrary);
    r.AddInt32("coins", coins)
        .AddInt32("stars", stars)
        .AddInt32("stageIndexCompleted", stageIndexCompleted)
        .AddInt32("leagueIndex", leagueIndex)
        .AddInt32("bonusIndex", bonusIndex)
        .AddInt32("characterCurrentColorIndex", characterCurrentColorIndex)
        .AddBooleanArray("characterOwnedColors", characterOwnedColors)
        .AddInt32("characterCurrentWalkAnimIndex", characterCurrentWalkAnimIndex)
        .AddBooleanArray("characterOwnedWalkAnims", characterOwnedWalkAnims)
        .AddInt32("characterCurrentModelIndex", characterCurrentModelIndex)
        .AddBooleanArray("characterOwnedModels", characterOwnedModels)
        .AddInt32List("currentLeagueSavedIndexes", currentLeagueSavedIndexes)
        .AddBooleanArray("characterOwnedCollections", characterOwnedCollections)
        .AddBoolean("isFirstLoad", isFirstLoad)
        .AddBoolean("isNameAlreadyChanged", isNameAlreadyChanged)
        .AddString("playerName", playerName)
        .AddBoolean("isSound", isSound)
        .AddInt32("freeModelPercentage", freeModelPercentage)
        .AddInt32("lastMissionID", lastMissionID)
        .AddInt32("finishedGameAmount", finishedGameAmount);
    return r;
  }
};

struct SaveCase {
  std::string name;
  SaveFields fields;
};

// Each case's name becomes the base name of its .fields, .dat or .txt file, so names must be
// unique and usable as file names.
std::vector<SaveCase> Cases() {
  std::vector<SaveCase> cases;
  {
    SaveFields f;  // the byte layout reference's record
    f.coins = 1500, f.stars = 42, f.stageIndexCompleted = 7, f.leagueIndex = 2, f.bonusIndex = 3;
    f.characterCurrentColorIndex = 4, f.characterOwnedColors = Flags(9, {0, 4, 8});
    f.characterCurrentWalkAnimIndex = 1, f.characterOwnedWalkAnims = Flags(12, {0, 1});
    f.characterCurrentModelIndex = 13, f.characterOwnedModels = Flags(14, {0, 13});
    f.currentLeagueSavedIndexes = NrbfInt32List::FromAdds(std::vector{3, 1, 2});
    f.characterOwnedCollections = Flags(5, {2});
    f.isFirstLoad = f.isNameAlreadyChanged = f.isSound = true, f.playerName = "You";
    f.freeModelPercentage = 60, f.lastMissionID = -1, f.finishedGameAmount = 123456789;
    cases.push_back({"you", f});
  }
  cases.push_back({"new_record", SaveFields{}});
  {
    SaveFields f;  // a first start's cosmetics file
    f.characterOwnedColors = Flags(8, {0});
    f.characterOwnedWalkAnims = Flags(12, {0, 1, 3, 5, 7, 9, 11});
    f.characterOwnedModels = Flags(14, {0, 1});
    f.playerName = "You", f.isSound = true;
    cases.push_back({"fresh_cosmetics", f});
  }
  {
    SaveFields f;
    // With playerName already null by default, every reference member of this record is null.
    f.characterOwnedColors = f.characterOwnedWalkAnims = std::nullopt;
    f.characterOwnedModels = f.characterOwnedCollections = std::nullopt;
    f.currentLeagueSavedIndexes = std::nullopt;
    cases.push_back({"null_references", f});
  }
  {
    SaveFields f;
    // The counterpart to the null case: arrays of length 0 and a name of length 0 must come back
    // as empty, not as null.
    f.characterOwnedColors = f.characterOwnedModels = std::vector<bool>{};
    f.playerName = "";
    cases.push_back({"empty_arrays_and_name", f});
  }
  {
    SaveFields f;
    // The format stores a string's length in groups of seven bits, so one byte reaches only 127.
    // 162 is 128 + 34, giving the bytes 0xA2 0x01.
    f.playerName = std::string(162, 'n');  // a two-byte length prefix
    // Seventeen adds push a .NET list past capacities 4, 8 and 16 to 32, so the spare room is
    // nearly half of the array.
    f.currentLeagueSavedIndexes = NrbfInt32List::FromAdds(std::vector<int32_t>(17, 6));
    cases.push_back({"long_name_and_list", f});
  }
  {
    SaveFields f;
    f.playerName =
        "Zo\xc3\xab=\xe2\x9c\x93\n\xf0\x9f\x90\x9f";        // e-diaeresis, '=', tick, newline, fish
    // The numbers after the items are capacity and version. Clear empties the list but keeps its
    // capacity of 4, and counts as a fourth change.
    f.currentLeagueSavedIndexes = NrbfInt32List{{}, 4, 4};  // three adds, then Clear
    cases.push_back({"unicode_name_cleared_list", f});
  }
  {
    SaveFields f;
    f.coins = INT32_MAX, f.stars = INT32_MIN, f.lastMissionID = -2;
    // Five adds take the capacity from 4 to 8 and leave the version at 5.
    f.currentLeagueSavedIndexes = NrbfInt32List{{9, 8, 7, 6, 5}, 8, 5};
    cases.push_back({"extreme_numbers", f});
  }
  return cases;
}

class SaveFileInterop : public testing::Test {
 protected:
  void SetUp() override {
    // A missing Mono makes the test fail, not skip. FAIL is fatal, and GoogleTest does not run a
    // test's body after a fatal failure in SetUp.
    if (const std::string reason = interop::MonoMissingReason(); !reason.empty()) {
      FAIL() << reason;
    }
  }
};

TEST_F(SaveFileInterop, OurReaderReadsEveryMemberOfMonosFilesAndOurWriterMatchesThemByteForByte) {
  const auto dir = interop::FreshWorkDir("mono_to_ours");
  for (const SaveCase& c : Cases()) {
    // All the field files are written first, because a single run of the C# writer then handles
    // the whole folder.
    interop::WriteText(dir / (c.name + ".fields"), interop::FieldLines(c.fields.ToRecord()));
  }
  ASSERT_EQ(interop::RunMono(MonoDir() / "writer/SaveWriter.exe",
                             {(MonoDir() / "writer/Assembly-CSharp.dll").string(), dir.string()}),
            0);
  for (const SaveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> mono = interop::ReadBytes(dir / (c.name + ".dat"));
    // Also catches a file that the writer did not produce, since a missing file reads as no bytes.
    ASSERT_FALSE(mono.empty());
    NrbfResult<NrbfRecord> read = ReadNrbf(mono);
    ASSERT_TRUE(read) << read.Error().message;
    // The text comparison comes before the byte comparison because it names the member that
    // differs. The library name is not part of that text and needs its own check.
    EXPECT_EQ(interop::FieldLines(*read), interop::FieldLines(c.fields.ToRecord()));
    EXPECT_EQ(read->LibraryName(), kLibrary);
    EXPECT_EQ(WriteNrbf(c.fields.ToRecord()), mono);
  }
}

TEST_F(SaveFileInterop, MonoReadsEveryMemberOfTheFilesOurWriterWrites) {
  const auto dir = interop::FreshWorkDir("ours_to_mono");
  for (const SaveCase& c : Cases()) {
    // The reverse direction: our bytes go in as .dat files and the C# reader leaves its view of
    // each in a .txt file.
    interop::WriteBytes(dir / (c.name + ".dat"), WriteNrbf(c.fields.ToRecord()));
  }
  ASSERT_EQ(interop::RunMono(MonoDir() / "reader/SaveReader.exe", {dir.string()}), 0);
  for (const SaveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto mono = interop::ReadSpec(dir / (c.name + ".txt"));
    // An "error" entry is how the reader reports a file it could not read. The at() call is
    // evaluated only when the assertion fails, so it does not throw for good files.
    ASSERT_FALSE(mono.contains("error")) << mono.at("error");
    const NrbfRecord expected = c.fields.ToRecord();
    // The loop below looks only at expected names; comparing the sizes catches extra members on
    // Mono's side.
    EXPECT_EQ(mono.size(), expected.Members().size());
    for (const auto& [name, value] : interop::ParseFieldLines(interop::FieldLines(expected))) {
      ASSERT_TRUE(mono.contains(name)) << name;
      EXPECT_EQ(mono.at(name), value) << name;
    }
  }
}

TEST_F(SaveFileInterop, AnArrayMonoWritesOnceForTwoMembersReadsIntoBoth) {
  const auto dir = interop::FreshWorkDir("shared_array");
  SaveFields f;
  f.characterOwnedColors = Flags(9, {1, 2});
  f.characterOwnedModels = f.characterOwnedColors;
  std::string fields = interop::FieldLines(f.ToRecord());
  // This second line for the same member refers to the other member with '@' in place of repeating
  // its values, so that the writer puts one array behind both. The record keeps equal copies for
  // the comparison.
  fields += "characterOwnedModels=@characterOwnedColors\n";
  interop::WriteText(dir / "shared.fields", fields);
  ASSERT_EQ(interop::RunMono(MonoDir() / "writer/SaveWriter.exe",
                             {(MonoDir() / "writer/Assembly-CSharp.dll").string(), dir.string()}),
            0);
  const std::vector<uint8_t> mono = interop::ReadBytes(dir / "shared.dat");
  NrbfResult<NrbfRecord> read = ReadNrbf(mono);
  ASSERT_TRUE(read) << read.Error().message;
  EXPECT_EQ(interop::FieldLines(*read), interop::FieldLines(f.ToRecord()));
  // Our writer stores the two arrays separately, so a smaller Mono file is the evidence that
  // sharing took place. Without it the test could pass on two ordinary arrays.
  EXPECT_LT(mono.size(), WriteNrbf(f.ToRecord()).size()) << "Mono wrote the array once";
}

TEST_F(SaveFileInterop, AnotherBuildOfTheRecordReadsByMemberName) {
  // Reordered members, missing ones, and extras of types the save record never had (Int64,
  // Double, Char, Decimal, a nested class, an Int32 array), in a library of another name.
  const auto dir = interop::FreshWorkDir("variant");
  // Strings are in hex here too: 4e 6f is "No". The value -9000000000 lies below the Int32 minimum
  // of -2147483648, so that member needs the wider type.
  interop::WriteText(dir / "variant.fields",
                     "nickname=utf8:4e6f\n"
                     "currentLeagueSavedIndexes=[4,2]/4/2\n"
                     "bigCounter=-9000000000\n"
                     "coins=321\n"
                     "ratio=0.5\n"
                     "characterOwnedColors=[0,1]\n"
                     "extra=new\n"
                     "extraNumbers=[5,6,7]\n"
                     "isSound=true\n"
                     "leagueIndex=4\n"
                     "initial=233\n"
                     "price=12.5\n");
  ASSERT_EQ(interop::RunMono(MonoDir() / "writer/SaveWriter.exe",
                             {(MonoDir() / "variant/Quiz.Variant.dll").string(), dir.string()}),
            0);
  NrbfResult<NrbfRecord> read = ReadNrbf(interop::ReadBytes(dir / "variant.dat"));
  ASSERT_TRUE(read) << read.Error().message;
  EXPECT_EQ(read->ClassName(), "GameManager+SaveData");
  // rfind with start 0 can match only at the very beginning, so this tests the prefix and leaves
  // the version and the rest of the library name open.
  EXPECT_EQ(read->LibraryName().rfind("Quiz.Variant, ", 0), 0u) << read->LibraryName();

  NrbfMemberReader in(*read);
  EXPECT_EQ(in.Int32("coins"), 321);
  EXPECT_EQ(in.Int32("leagueIndex"), 4);
  EXPECT_TRUE(in.Boolean("isSound"));
  EXPECT_EQ(in.BooleanArray("characterOwnedColors"), (std::vector<bool>{false, true}));
  EXPECT_EQ(in.Int32List("currentLeagueSavedIndexes")->items, (std::vector<int32_t>{4, 2}));
  // Members missing from the file read as 0 or null and do not count as errors, which the Error
  // check after these reads confirms.
  EXPECT_EQ(in.Int32("stars"), 0);
  EXPECT_EQ(in.String("playerName"), std::nullopt);
  EXPECT_EQ(in.BooleanArray("characterOwnedModels"), std::nullopt);
  EXPECT_FALSE(in.Error()) << in.Error()->message;

  // Members of types the record does not support are set aside with their type name. The lookup is
  // asserted before it is dereferenced, so an absent entry ends the test cleanly.
  ASSERT_NE(read->FindSkipped("bigCounter"), nullptr);
  EXPECT_EQ(read->FindSkipped("bigCounter")->type, "Int64");
  EXPECT_EQ(read->FindSkipped("extra")->type, "Class GameManager+Extra");
  EXPECT_EQ(read->FindSkipped("price")->type, "Decimal");
  // The Int32 array is an extra too, yet it is a type the reader understands, so its values can be
  // read by name.
  EXPECT_EQ(in.Int32Array("extraNumbers"), (std::vector<int32_t>{5, 6, 7}));
}

}  // namespace
}  // namespace qr

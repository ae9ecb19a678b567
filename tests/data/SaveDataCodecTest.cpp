/*
 * Checks the save codec against independent references: a fixture file from the format's standard
 * writer, the general NRBF reader and writer, and records built by hand. YouRecord is the expected
 * result of decoding the fixture and also the input whose encoding must equal its bytes, so the
 * two directions are tied together. The later tests compare Encode and Decode with the general
 * code over unusual, shortened and altered data. There the results must match in value, and the
 * failures in message.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SaveDataCodec.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {
namespace {

// Binary mode keeps the bytes unchanged on each platform. A file that cannot be opened gives an
// empty vector, which then fails in the test that uses it.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record of tests/engine/serialization/fixtures/you.dat, written by the format's standard
// writer.
SaveData YouRecord() {
  // These values mirror the fixture's contents, so a change here without a new fixture breaks both
  // the reading and the writing test.
  SaveData d;
  d.coins = 1500;
  d.stars = 42;
  d.stageIndexCompleted = 7;
  d.leagueIndex = 2;
  d.bonusIndex = 3;
  d.characterCurrentColorIndex = 4;
  d.characterOwnedColors = test::Flags({0, 4, 8}, 9);
  d.characterCurrentWalkAnimIndex = 1;
  d.characterOwnedWalkAnims = test::Flags({0, 1}, 12);
  d.characterCurrentModelIndex = 13;
  d.characterOwnedModels = test::Flags({0, 13}, 14);
  d.currentLeagueSavedIndexes = std::vector<int32_t>{3, 1, 2};
  d.characterOwnedCollections = test::Flags({2}, 5);
  d.isFirstLoad = true;
  d.isNameAlreadyChanged = true;
  d.playerName = "You";
  d.isSound = true;
  d.freeModelPercentage = 60;
  d.lastMissionID = -1;
  d.finishedGameAmount = 123456789;
  return d;
}

// Built from the source directory, so the tests do not depend on the working directory.
const std::filesystem::path kYou =
    std::filesystem::path(QR_SOURCE_DIR) / "tests/engine/serialization/fixtures/you.dat";

TEST(SaveDataCodecTest, AFileOfTheStandardWriterReadsMemberForMember) {
  Result<SaveData> data = SaveDataCodec::Decode(ReadBytes(kYou));
  ASSERT_TRUE(data) << data.GetError().message;
  EXPECT_EQ(data.Value(), YouRecord());
}

TEST(SaveDataCodecTest, WritingGivesTheStandardWritersBytes) {
  EXPECT_EQ(SaveDataCodec::Encode(YouRecord()), ReadBytes(kYou));
}

TEST(SaveDataCodecTest, ARecordOfAnotherShapeIsAnErrorNamingWhatIsWrong) {
  // Starts from a complete valid record, so the class name is the only thing that can be refused.
  NrbfRecord other = SaveDataCodec::ToRecord(SaveData{});
  other.SetClassName("GameManager+Other");
  Result<SaveData> wrongClass = SaveDataCodec::FromRecord(other);
  ASSERT_FALSE(wrongClass);
  EXPECT_NE(wrongClass.GetError().message.find("GameManager+Other"), std::string::npos);

  // Class and library are right this time; a Boolean where an integer belongs must be refused by
  // member name, not converted.
  NrbfRecord mistyped{"GameManager+SaveData", std::string(SaveDataCodec::kLibraryName)};
  mistyped.AddBoolean("coins", true);
  Result<SaveData> wrongType = SaveDataCodec::FromRecord(mistyped);
  ASSERT_FALSE(wrongType);
  EXPECT_NE(wrongType.GetError().message.find("coins"), std::string::npos);

  // Three bytes cannot hold a record, and just the failure is checked, not its wording.
  Result<SaveData> garbage = SaveDataCodec::Decode(std::vector<uint8_t>{1, 2, 3});
  EXPECT_FALSE(garbage);
}

TEST(SaveDataCodecTest, MissingMembersKeepTheirInitialValues) {
  NrbfRecord partial{"GameManager+SaveData", std::string(SaveDataCodec::kLibraryName)};
  // A single member is present; the others must equal those of a default SaveData, so a shorter
  // record still loads.
  partial.AddInt32("coins", 12);
  Result<SaveData> data = SaveDataCodec::FromRecord(partial);
  ASSERT_TRUE(data);
  SaveData expected;
  expected.coins = 12;
  EXPECT_EQ(data.Value(), expected);
}

// Saving copies the usual layout's metadata and writes the values after it; the bytes must be
// those of the general writer for any record.
TEST(SaveDataCodecTest, SavingGivesTheGeneralWritersBytesForAnyRecord) {
  // Null lists are a case of their own: they must come back as null and not as empty lists.
  SaveData nulls;
  nulls.characterOwnedColors.reset();
  nulls.characterOwnedWalkAnims.reset();
  nulls.characterOwnedModels.reset();
  nulls.currentLeagueSavedIndexes.reset();
  nulls.characterOwnedCollections.reset();
  SaveData longer = YouRecord();
  // The length is stored 7 bits to a byte, so from 128 on it needs a second one: 300 = 2 x 128 +
  // 44 is written as 0xAC 0x02.
  longer.playerName = std::string(300, 'n');                               // a two-byte length
  longer.currentLeagueSavedIndexes = std::vector<int32_t>{5, 4, 3, 2, 1};  // capacity 8
  longer.characterOwnedModels = test::Flags({1, 70}, 71);
  // Empty but present, the counterpart to the null list above.
  longer.characterOwnedColors = std::vector<bool>{};
  SaveData four = nulls;
  // Four entries fill a capacity of 4 exactly, so no unused places follow them, unlike the five
  // entries in a capacity of 8.
  four.currentLeagueSavedIndexes = std::vector<int32_t>{1, 2, 3, 4};
  four.playerName = "";
  for (const SaveData& d : {SaveData{}, YouRecord(), nulls, longer, four}) {
    EXPECT_EQ(SaveDataCodec::Encode(d), WriteNrbf(SaveDataCodec::ToRecord(d)));
    const Result<SaveData> back = SaveDataCodec::Decode(SaveDataCodec::Encode(d));
    ASSERT_TRUE(back.Ok()) << back.GetError().message;
    EXPECT_TRUE(back.Value() == d);
  }
}

// Loading reads the usual layout straight from its places and anything else through the
// general reader; both must give the same record or the same message for any file.
TEST(SaveDataCodecTest, LoadingAgreesWithTheGeneralReaderOnDamagedAndUnusualFiles) {
  // The reference path. It rewraps the reader's error as the codec's own type so that the messages
  // can be compared directly.
  auto general = [](std::span<const uint8_t> bytes) -> Result<SaveData> {
    NrbfResult<NrbfRecord> record = ReadNrbf(bytes);
    if (!record) return Error{record.Error().message};
    return SaveDataCodec::FromRecord(*record);
  };
  auto agree = [&](std::span<const uint8_t> bytes, const std::string& what) {
    const Result<SaveData> fast = SaveDataCodec::Decode(bytes);
    const Result<SaveData> slow = general(bytes);
    // The message is built only when the outcomes differ, and then picks the side that failed, the
    // one that has an error. The ASSERT leaves just this lambda, so the loops below go on to the
    // next variant.
    ASSERT_EQ(fast.Ok(), slow.Ok()) << what << ": " << (fast.Ok() ? slow : fast).GetError().message;
    if (fast.Ok()) {
      EXPECT_TRUE(fast.Value() == slow.Value()) << what;
    } else {
      EXPECT_EQ(fast.GetError().message, slow.GetError().message) << what;
    }
  };
  SaveData nulls;
  nulls.characterOwnedColors.reset();
  nulls.currentLeagueSavedIndexes.reset();
  // The first two bytes form one character; the final 0xe9 announces further bytes that never
  // come. The t between them also ends the hex escape.
  nulls.playerName = "\xc3\xa9t\xe9";  // one valid and one invalid sequence
  const std::filesystem::path saves = std::filesystem::path(QR_SOURCE_DIR) / "tests/fixtures/saves";
  const std::vector<std::vector<uint8_t>> files = {
      ReadBytes(kYou), SaveDataCodec::Encode(nulls),
      ReadBytes(saves / "bonus-index-29/VexoPlayerProp.dat"),
      ReadBytes(saves / "bonus-index-29/VexoPlayerCosmeticsProp.dat")};
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::vector<uint8_t>& file = files[f];
    ASSERT_TRUE(SaveDataCodec::Decode(file).Ok()) << "file " << f;
    // Covers each proper prefix, from the empty file to one byte short of the whole.
    for (std::size_t n = 0; n < file.size(); ++n)
      agree(std::span(file).first(n), "file " + std::to_string(f) + " cut to " + std::to_string(n));
    // Values that are record types, null and reference markers, lengths and ids.
    for (std::size_t at = 0; at < file.size(); ++at) {
      for (uint8_t value : {0x00, 0x01, 0x06, 0x09, 0x0a, 0x0f, 0xff}) {
        // A fresh copy for each value, so exactly one byte differs from the valid file; a byte
        // that already has the value is skipped.
        std::vector<uint8_t> b = file;
        if (b[at] == value) continue;
        b[at] = value;
        agree(b, "file " + std::to_string(f) + " byte " + std::to_string(at) + " = " +
                     std::to_string(value));
      }
    }
  }
}

}  // namespace
}  // namespace qr

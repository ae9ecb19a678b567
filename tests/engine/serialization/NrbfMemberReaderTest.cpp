/*
 * Checks how NrbfMemberReader turns a record's named members into typed values. Records are built
 * in memory, and in several tests written to bytes and read back first, then queried by name. The
 * reader hands back a default for what it cannot supply and remembers an error only when a member
 * is present with another type, so callers can read a whole record and look at Error() once at the
 * end.
 */
#include <gtest/gtest.h>

#include "NrbfTestRecords.h"
#include "engine/serialization/NrbfMemberReader.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {
namespace {

// The record read back from the bytes our writer makes, as a save file would be.
NrbfRecord ThroughStream(const NrbfRecord& r) {
  // A failed read is reported here and gives an empty record, so the calling test carries on with
  // defaults; ASSERT would not compile in a function that returns a value.
  NrbfResult<NrbfRecord> read = ReadNrbf(WriteNrbf(r));
  EXPECT_TRUE(read) << read.Error().message;
  return read ? *read : NrbfRecord();
}

TEST(NrbfMemberReader, MembersAreMatchedByNameWhateverTheirOrderAndExtras) {
  NrbfRecord r("GameManager+SaveData", "Other");
  r.AddString("extraText", "ignored")
      .AddBooleanArray("flags", std::vector<bool>{true, false})
      .AddInt32("extraNumber", 5)
      .AddInt32("coins", 70)
      .AddSingle("extraSingle", 2.0f)
      .AddString("playerName", "Ann");
  const NrbfRecord read = ThroughStream(r);
  NrbfMemberReader in(read);
  EXPECT_EQ(in.String("playerName"), "Ann");
  EXPECT_EQ(in.Int32("coins"), 70);
  EXPECT_EQ(in.BooleanArray("flags"), (std::vector<bool>{true, false}));
  EXPECT_FALSE(in.Error());
}

// An absent member is no error, which lets a save that lacks some members still load. Nullable
// types come back as nullopt, so a missing string differs from an empty one.
TEST(NrbfMemberReader, MissingMembersReadAsZeroFalseOrNull) {
  const NrbfRecord read = ThroughStream(NrbfRecord("GameManager+SaveData", "L"));
  NrbfMemberReader in(read);
  EXPECT_EQ(in.Int32("leagueIndex"), 0);
  EXPECT_FALSE(in.Boolean("isSound"));
  EXPECT_EQ(in.Single("speed"), 0.0f);
  EXPECT_EQ(in.String("playerName"), std::nullopt);
  EXPECT_EQ(in.BooleanArray("characterOwnedColors"), std::nullopt);
  EXPECT_EQ(in.Int32Array("ints"), std::nullopt);
  EXPECT_EQ(in.SingleArray("floats"), std::nullopt);
  EXPECT_EQ(in.Int32List("currentLeagueSavedIndexes"), std::nullopt);
  EXPECT_FALSE(in.Error());
}

TEST(NrbfMemberReader, AMemberOfAnotherTypeIsAnErrorNamingBothTypes) {
  NrbfRecord r("GameManager+SaveData", "L");
  r.AddBoolean("coins", true)
      .AddInt32("playerName", 3)
      .AddInt32Array("characterOwnedColors", std::vector<int32_t>{1})
      .AddBooleanArray("currentLeagueSavedIndexes", std::vector<bool>{true});
  struct Case {
    std::function<void(NrbfMemberReader&)> read;
    const char* message;
  };
  // Messages are matched as substrings, so the last two rows leave out the part that names the
  // member.
  const Case cases[] = {
      {[](NrbfMemberReader& in) { (void)in.Int32("coins"); },
       "member 'coins' of class 'GameManager+SaveData' is Boolean, expected Int32"},
      {[](NrbfMemberReader& in) { (void)in.String("playerName"); },
       "member 'playerName' of class 'GameManager+SaveData' is Int32, expected String"},
      {[](NrbfMemberReader& in) { (void)in.BooleanArray("characterOwnedColors"); },
       "is Int32[], expected Boolean[]"},
      {[](NrbfMemberReader& in) { (void)in.Int32List("currentLeagueSavedIndexes"); },
       "is Boolean[], expected List<Int32>"},
  };
  const NrbfRecord read = ThroughStream(r);
  for (const Case& c : cases) {
    // Each case needs its own reader, since a reader keeps its first error and would go on
    // reporting it.
    NrbfMemberReader in(read);
    c.read(in);
    ASSERT_TRUE(in.Error());
    EXPECT_NE(in.Error()->message.find(c.message), std::string::npos) << in.Error()->message;
  }
}

TEST(NrbfMemberReader, KeepsTheFirstMismatchAndDefaultsTheRest) {
  NrbfRecord r("C", "L");
  r.AddBoolean("a", true).AddBoolean("b", true).AddInt32("c", 9);
  NrbfMemberReader in(r);
  EXPECT_EQ(in.Int32("a"), 0);
  EXPECT_EQ(in.Int32("b"), 0);
  // A mismatch does not block later reads: c still gives its real value.
  EXPECT_EQ(in.Int32("c"), 9);
  ASSERT_TRUE(in.Error());
  EXPECT_NE(in.Error()->message.find("member 'a'"), std::string::npos);
}

TEST(NrbfMemberReader, ASkippedMemberOfTheStreamIsReportedWithItsDeclaredType) {
  // A skipped member carries only a name and a type, without a value. It must not pass for a
  // missing one, which would read as 0 with no error.
  NrbfRecord r("C", "L", {}, {NrbfSkippedMember{"coins", "Int64"}});
  NrbfMemberReader in(r);
  EXPECT_EQ(in.Int32("coins"), 0);
  ASSERT_TRUE(in.Error());
  EXPECT_EQ(in.Error()->message, "member 'coins' of class 'C' is Int64, expected Int32");
}

}  // namespace
}  // namespace qr

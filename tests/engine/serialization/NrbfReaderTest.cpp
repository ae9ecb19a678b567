/*
 * Tests ReadNrbf on reference files, on streams made by WriteNrbf and on damaged copies of
 * you.dat. The good streams must give records equal to the expected ones. The damaged ones are
 * made by changing bytes at fixed offsets in a fresh copy, so each fault stands alone, and the
 * error text is searched for the reason. Those offsets hold only for the present you.dat: if that
 * file changes, they have to be worked out again.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "NrbfTestRecords.h"
#include "engine/serialization/NrbfMemberReader.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {
namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites four bytes in little-endian order: 2 becomes 02 00 00 00 and -1 becomes ff ff ff ff.
// The caller must keep at + 3 inside the buffer.
void PutI32(Bytes& b, std::size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

void Replace(Bytes& b, const std::string& from, const std::string& to) {
  // Equal lengths keep the string's length prefix true and the offsets after it unchanged.
  ASSERT_EQ(from.size(), to.size());
  // The search goes on from the end of the text just written, so a replacement is not itself
  // matched again.
  for (auto it = b.begin(); (it = std::search(it, b.end(), from.begin(), from.end())) != b.end();) {
    it = std::copy(to.begin(), to.end(), it);
  }
}

TEST(NrbfReader, ReadsTheReferenceSaveRecordIntoEveryMember) {
  NrbfResult<NrbfRecord> read = ReadNrbf(test::ReadFixture("you.dat"));
  ASSERT_TRUE(read) << read.Error().message;
  EXPECT_EQ(*read, test::YouRecord());
}

TEST(NrbfReader, ReadsMonosSinglesArraysStringsAndSharedListArrays) {
  NrbfResult<NrbfRecord> read = ReadNrbf(test::ReadFixture("mixed.dat"));
  ASSERT_TRUE(read) << read.Error().message;
  EXPECT_EQ(*read, test::MixedRecord());
}

TEST(NrbfReader, ReadsBackWhatTheWriterWrites) {
  NrbfRecord empty("Empty", "");
  NrbfRecord nulls("GameManager+SaveData", "Any.Library, Version=1.2.3.4");
  nulls.AddString("playerName", std::nullopt)
      .AddBooleanArray("flags", std::nullopt)
      .AddInt32List("list", std::nullopt)
      .AddInt32Array("ints", std::nullopt)
      .AddSingleArray("floats", std::nullopt);
  NrbfRecord text("T", "L");
  // The 300-byte string needs a length prefix of two bytes, ac 02, as one byte holds lengths up to
  // 127 only.
  text.AddString("unicode", "Zoë \xe2\x9c\x93 \xf0\x9f\x90\x9f")
      .AddString("long", std::string(300, 'x'));
  NrbfRecord lists("T", "L");
  lists.AddInt32List("cleared", NrbfInt32List{{}, 8, 6})
      .AddInt32List("full", NrbfInt32List{{1, 2, 3, 4}, 4, 9})
      .AddSingle("negative", -0.25f)
      .AddInt32("min", INT32_MIN);
  NrbfRecord longNames("A.Class.Name.Longer.Than.Thirty.Two.Bytes", "L");
  // The names lie on both sides of 32 bytes and exactly on it.
  longNames.AddInt32("aMemberNameOfMoreThanThirtyTwoBytesLength", 1)
      .AddInt32("exactlyThirtyTwoBytesOfNameHere!", 2);
  // The copy goes through the loop in place of longNames, so long names must survive copying as
  // well as the stream.
  NrbfRecord copied = longNames;
  for (const NrbfRecord& r :
       {empty, nulls, text, lists, copied, test::YouRecord(), test::MixedRecord()}) {
    NrbfResult<NrbfRecord> read = ReadNrbf(WriteNrbf(r));
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ(*read, r) << r.ClassName();
  }
}

TEST(NrbfReader, TruncationAtEveryOffsetIsAnErrorNamingTheOffset) {
  const Bytes full = test::ReadFixture("you.dat");
  // Stops one byte short of the full size, because the whole file is valid.
  for (std::size_t n = 0; n < full.size(); ++n) {
    NrbfResult<NrbfRecord> read = ReadNrbf(std::span(full).first(n));
    ASSERT_FALSE(read) << "truncated to " << n << " bytes";
    // With a start position of 0, rfind can match only at the front, so this checks that the
    // message begins with the offset.
    EXPECT_EQ(read.Error().message.rfind("offset 0x", 0), 0u) << read.Error().message;
    // The offset may equal n, the point where the bytes ran out, but must not lie past it.
    EXPECT_LE(read.Error().offset, n);
  }
}

TEST(NrbfReader, ChangingAnyByteGivesARecordOrAnErrorNeverACrash) {
  const Bytes original = test::ReadFixture("you.dat");
  for (std::size_t at = 0; at < original.size(); ++at) {
    // 0x7f and 0x80 differ in the high bit, which in a string's length prefix says that another
    // byte follows. Some changes still give a valid stream, so either outcome passes.
    for (uint8_t value : {0x00, 0x01, 0x07, 0x7f, 0x80, 0xff}) {
      Bytes b = original;
      b[at] = value;
      NrbfResult<NrbfRecord> read = ReadNrbf(b);
      if (!read) {
        EXPECT_FALSE(read.Error().message.empty());
      }
    }
  }
}

TEST(NrbfReader, BytesAfterMessageEndAreIgnoredAsMonoDoes) {
  Bytes b = test::ReadFixture("you.dat");
  b.push_back(0x42);
  EXPECT_TRUE(ReadNrbf(b));
}

TEST(NrbfReader, AnyMscorlibVersionInTheListTypeNameReads) {
  Bytes b = test::ReadFixture("you.dat");
  Replace(b, "Version=4.0.0.0", "Version=2.0.0.0");
  NrbfResult<NrbfRecord> read = ReadNrbf(b);
  ASSERT_TRUE(read) << read.Error().message;
  NrbfMemberReader in(*read);
  EXPECT_EQ(in.Int32List("currentLeagueSavedIndexes")->items, (std::vector<int32_t>{3, 1, 2}));
}

TEST(NrbfReader, TwoMembersReferringToOneArrayBothReadIt) {
  Bytes b = test::ReadFixture("you.dat");
  PutI32(b, 0x2b0, 3);  // characterOwnedWalkAnims -> the colours' array, id 3
  NrbfResult<NrbfRecord> read = ReadNrbf(b);
  ASSERT_TRUE(read) << read.Error().message;
  NrbfMemberReader in(*read);
  EXPECT_EQ(in.BooleanArray("characterOwnedWalkAnims"), in.BooleanArray("characterOwnedColors"));
}

TEST(NrbfReader, AMemberOfATypeTheModelLacksIsSkippedByName) {
  // finishedGameAmount declared Int64: its type byte changes and its value grows by 4 bytes.
  Bytes b = test::ReadFixture("you.dat");
  b[0x289] = 9;
  // The value is the last one in the class record and ends just before 0x2df, where the next
  // record starts. Four zero bytes added there become the high half of the little-endian Int64.
  b.insert(b.begin() + 0x2df, 4, 0);
  NrbfResult<NrbfRecord> read = ReadNrbf(b);
  ASSERT_TRUE(read) << read.Error().message;
  EXPECT_EQ(read->Find("finishedGameAmount"), nullptr);
  ASSERT_NE(read->FindSkipped("finishedGameAmount"), nullptr);
  EXPECT_EQ(read->FindSkipped("finishedGameAmount")->type, "Int64");
  // The skipped member is not counted among these.
  EXPECT_EQ(read->Members().size(), 19u);
}

// One fault per row, made by patching the reference file; each must be refused with a message
// that says what is wrong.
struct Corruption {
  // Also becomes the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Changes a fresh copy of you.dat in place; it may also resize it.
  std::function<void(Bytes&)> patch;
  const char* expected;  // a part of the error message
};

// Found by gtest when it prints a parameter, so a failure shows the row's name in place of a dump
// of the struct's bytes.
void PrintTo(const Corruption& c, std::ostream* os) {
  *os << c.name;
}

class NrbfReaderCorruption : public testing::TestWithParam<Corruption> {};

TEST_P(NrbfReaderCorruption, IsRefusedWithAClearError) {
  Bytes b = test::ReadFixture("you.dat");
  GetParam().patch(b);
  NrbfResult<NrbfRecord> read = ReadNrbf(b);
  // Stops here if the stream was accepted, as there would be no error to look at.
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().message.find(GetParam().expected), std::string::npos)
      << read.Error().message;
}

// The expected texts quote the patched values in decimal: 0x63 shows up as record type 99 and 0x11
// as 17. The last row makes the stream 1048577 bytes long, one more than the limit its message
// names.
const Corruption kCorruptions[] = {
    {"NotAStream", [](Bytes& b) { b[0] = 0x0c; }, "not a SerializedStreamHeader"},
    {"OtherVersion", [](Bytes& b) { PutI32(b, 9, 2); }, "format version 2.0 is not 1.0"},
    {"ArrayLongerThanTheFile", [](Bytes& b) { PutI32(b, 0x2e4, 0x7fffffff); },
     "array length 2147483647 of Boolean needs"},
    {"NegativeArrayLength", [](Bytes& b) { PutI32(b, 0x2e4, -1); }, "array length -1 is negative"},
    {"StringLongerThanTheFile",
     [](Bytes& b) {
       // The two bytes form one length prefix of seven bits each, low part first: 127 + 127 * 128
       // = 16383, far more than the bytes left in the file.
       b[0x2ce] = 0xff;
       b[0x2cf] = 0x7f;
     },
     "string value claims 16383 bytes"},
    {"MemberCountBeyondTheFile", [](Bytes& b) { PutI32(b, 0x77, 1000000); },
     "member count 1000000 is more than"},
    {"UnknownRecordType", [](Bytes& b) { b[0x2df] = 0x63; },
     "record type 99 (unknown) is not one a save record holds"},
    {"UnsupportedRecordType", [](Bytes& b) { b[0x2df] = 0x11; },
     "record type 17 (ArraySingleString)"},
    {"UnknownBinaryType", [](Bytes& b) { b[0x1e5] = 8; },
     "member 'coins' has unknown BinaryType 8"},
    {"UnknownPrimitiveType", [](Bytes& b) { b[0x1f9] = 4; }, "primitive type 4"},
    {"UndefinedLibrary", [](Bytes& b) { PutI32(b, 0x28a, 5); }, "names library id 5"},
    {"ReferenceToNothing", [](Bytes& b) { PutI32(b, 0x2a7, 77); },
     "member 'characterOwnedColors' refers to object 77, which the stream never defines"},
    {"ArrayMemberRefersToAString", [](Bytes& b) { PutI32(b, 0x2a7, 8); },
     "refers to object 8, a BinaryObjectString"},
    {"ArrayOfAnotherElementType", [](Bytes& b) { PutI32(b, 0x2a7, 9); }, "an array of Int32"},
    {"ListRefersToAnArray", [](Bytes& b) { PutI32(b, 0x2be, 3); },
     "refers to object 3, a ArraySinglePrimitive"},
    {"ListSizeBeyondItsItems", [](Bytes& b) { PutI32(b, 0x3c9, 5); },
     "_size 5 but its _items hold 4"},
    {"ListItemsOfWrongType", [](Bytes& b) { b[0x3c1] = 1; },
     "member '_items' of List object 6 is Boolean[], expected Int32[]"},
    {"DuplicateObjectId", [](Bytes& b) { PutI32(b, 0x2f3, 3); }, "object id 3 is defined twice"},
    {"RootIsNotAClass", [](Bytes& b) { PutI32(b, 1, 3); },
     "the root object is a ArraySinglePrimitive"},
    {"MissingRoot", [](Bytes& b) { PutI32(b, 1, 50); }, "root object id 50 names no record"},
    {"InlineRecordInAMember", [](Bytes& b) { b[0x2a6] = 0x0f; },
     "member 'characterOwnedColors': holds a record of type 15"},
    {"ClassWithIdOfNoClass", [](Bytes& b) { b[0x320] = 0x01; }, "metadata id"},
    {"DuplicateMemberName", [](Bytes& b) { std::copy_n("stars", 5, b.begin() + 0x7c); },
     "declares member 'stars' twice"},
    {"MissingMessageEnd", [](Bytes& b) { b.back() = 0x0c; }, "library"},
    {"OverOneMebibyte", [](Bytes& b) { b.resize(1024 * 1024 + 1); }, "more than the 1048576"},
};

// Naming tests by row lets a single fault be picked with a filter, and adding a row to the table
// is enough to add a test.
INSTANTIATE_TEST_SUITE_P(Faults, NrbfReaderCorruption, testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qr

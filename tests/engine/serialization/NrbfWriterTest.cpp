/*
 * Checks the bytes WriteNrbf makes from an NrbfRecord. Two tests compare whole records with
 * fixture files; the others build small records in place and match a few bytes for one rule each.
 * The null and list tests count back from the end of the stream, so the class record ahead of the
 * referenced objects does not matter to them.
 */
#include <gtest/gtest.h>

#include "NrbfTestRecords.h"
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {
namespace {

TEST(NrbfWriter, WritesTheReferenceSaveRecordByteForByte) {
  const std::vector<uint8_t> expected = test::ReadFixture("you.dat");
  ASSERT_EQ(expected.size(), 1019u);
  EXPECT_EQ(WriteNrbf(test::YouRecord()), expected);
}

TEST(NrbfWriter, WritesSinglesArraysEmptyStringsAndSeveralListsAsMonoDoes) {
  // Covers ClassWithId for the second and third list and the shared empty backing array.
  EXPECT_EQ(WriteNrbf(test::MixedRecord()), test::ReadFixture("mixed.dat"));
}

TEST(NrbfWriter, NullMembersAreObjectNullAndTakeNoId) {
  // The array after the three nulls shows the id rule: had a null used up an id, the array would
  // carry a higher one than 3.
  NrbfRecord r("C", "L");
  r.AddBooleanArray("a", std::nullopt)
      .AddString("s", std::nullopt)
      .AddInt32List("l", std::nullopt)
      .AddInt32Array("b", std::vector<int32_t>{7});
  const std::vector<uint8_t> bytes = WriteNrbf(r);
  // After the class record: 0a 0a 0a, then a reference to id 3 (the first id after the library).
  const std::vector<uint8_t> tail = {0x0a, 0x0a, 0x0a, 0x09, 0x03, 0x00, 0x00, 0x00,
                                     0x0f, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                     0x00, 0x08, 0x07, 0x00, 0x00, 0x00, 0x0b};
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - tail.size()));
}

TEST(NrbfWriter, ListBackingArrayHasItsCapacityWithTrailingZeros) {
  struct Case {
    std::vector<int32_t> adds;
    int32_t capacity;
  };
  // Capacity starts at 4 and doubles when full, so 17 adds go through 4, 8 and 16 to 32, while no
  // adds leave it at 0.
  for (const Case& c : {Case{{}, 0}, Case{{1}, 4}, Case{{1, 2, 3, 4}, 4}, Case{{1, 2, 3, 4, 5}, 8},
                        Case{std::vector<int32_t>(17, 9), 32}}) {
    const NrbfInt32List list = NrbfInt32List::FromAdds(c.adds);
    EXPECT_EQ(list.capacity, c.capacity) << c.adds.size() << " adds";
    EXPECT_EQ(list.version, static_cast<int32_t>(c.adds.size()));
    NrbfRecord r("C", "L");
    r.AddInt32List("l", list);
    const std::vector<uint8_t> bytes = WriteNrbf(r);
    // The backing array is the last record: 0f id length 08 values, then MessageEnd.
    const std::size_t arrayBytes = 10 + 4 * static_cast<std::size_t>(c.capacity);
    ASSERT_GT(bytes.size(), arrayBytes);
    // Steps back over MessageEnd and the array record, whose values start after a 10-byte header
    // with the length at offset 5. Five adds give a 42-byte record, with the unused entries 5 to 7
    // at offsets 30, 34 and 38.
    const uint8_t* a = bytes.data() + bytes.size() - 1 - arrayBytes;
    EXPECT_EQ(a[0], 0x0f);
    EXPECT_EQ(a[5], static_cast<uint8_t>(c.capacity));
    for (std::size_t i = c.adds.size(); i < static_cast<std::size_t>(c.capacity); ++i) {
      EXPECT_EQ(a[10 + 4 * i], 0) << "entry " << i << " past the count";
    }
  }
}

TEST(NrbfWriter, LongStringsGetAMultiByteLengthPrefix) {
  NrbfRecord r("C", "L");
  r.AddString("s", std::string(162, 'n'));
  const std::vector<uint8_t> bytes = WriteNrbf(r);
  // 162 is 1 * 128 + 34, written low seven bits first: 34 with the high bit set is 0xa2, then
  // 0x01.
  const std::vector<uint8_t> prefix = {0x06, 0x03, 0x00, 0x00, 0x00, 0xa2, 0x01, 'n'};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), prefix.begin(), prefix.end()), bytes.end());
}

}  // namespace
}  // namespace qr

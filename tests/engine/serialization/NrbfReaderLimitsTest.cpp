// Streams that are small on disk but would decode to far more: each is refused with a message
// saying which limit it passed, before the memory is taken.
#include <string>

#include <gtest/gtest.h>

#include "NrbfAmplifiedStream.h"
#include "engine/serialization/NrbfMemberReader.h"
#include "engine/serialization/NrbfReader.h"

namespace qr {
namespace {

struct Amplified {
  const char* name;
  int32_t members;
  int32_t length;
  testing_streams::AmplifiedShared shared;
  const char* expected;  // a part of the error message
};

void PrintTo(const Amplified& a, std::ostream* os) {
  *os << a.name;
}

class NrbfReaderAmplified : public testing::TestWithParam<Amplified> {};

TEST_P(NrbfReaderAmplified, IsRefusedNamingTheLimit) {
  const Amplified& a = GetParam();
  const std::vector<uint8_t> bytes =
      testing_streams::AmplifiedStreamBuilder::Build(a.members, a.length, a.shared);
  ASSERT_LE(bytes.size(), 1024u * 1024u) << "the fixture must be a file the reader accepts by size";
  NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().message.find(a.expected), std::string::npos) << read.Error().message;
}

const Amplified kAmplified[] = {
    // The file of the report: 40,000 references to one 120,000-element array (about 1 MB).
    {"FortyThousandMembersToOneArray", 40000, 120000, testing_streams::AmplifiedShared::Int32Array,
     "declares 40000 members, more than the 1024"},
    {"FortyThousandMembersToOneString", 40000, 100000, testing_streams::AmplifiedShared::String,
     "declares 40000 members"},
    // Within the member limit, copies of one string pass the decode budget (arrays are shared).
    {"AThousandMembersToOneString", 1000, 500000, testing_streams::AmplifiedShared::String,
     "would take the values past"},
    {"OneArrayBeyondTheElementLimit", 1, 70000, testing_streams::AmplifiedShared::Int32Array,
     "array length 70000 is more than the 65536"},
};

INSTANTIATE_TEST_SUITE_P(Streams, NrbfReaderAmplified, testing::ValuesIn(kAmplified),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReaderLimits, MembersReferringToOneArrayShareItInsteadOfCopies) {
  // A thousand references to one 60,000-element array: 240 MB as copies, one array shared.
  const std::vector<uint8_t> bytes = testing_streams::AmplifiedStreamBuilder::Build(
      1000, 60000, testing_streams::AmplifiedShared::Int32Array);
  NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
  ASSERT_TRUE(read) << read.Error().message;
  NrbfMemberReader in(*read);
  const NrbfInt32Array first = in.Int32Array("m0");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), 60000u);
  EXPECT_EQ((*first)[59999], 59999);
  for (const char* name : {"m1", "m500", "m999"})
    EXPECT_TRUE(in.Int32Array(name).SharesWith(first)) << name;
}

}  // namespace
}  // namespace qr

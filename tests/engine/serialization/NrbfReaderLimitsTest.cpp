// Streams that are small on disk but would decode to far more: each is refused with a message
// saying which limit it passed, before the memory is taken.
#include <string>

#include <gtest/gtest.h>

#include "NrbfAmplifiedStream.h"
#include "engine/serialization/NrbfMemberReader.h"
#include "engine/serialization/NrbfReader.h"

namespace qr {
namespace {

using testing_streams::AmplifiedShared;
using testing_streams::AmplifiedStreamBuilder;

struct Amplified {
  const char* name;
  int32_t members;
  int32_t length;
  AmplifiedShared shared;
  const char* expected;  // a part of the error message
};

void PrintTo(const Amplified& a, std::ostream* os) {
  *os << a.name;
}

class NrbfReaderAmplified : public testing::TestWithParam<Amplified> {};

TEST_P(NrbfReaderAmplified, IsRefusedNamingTheLimit) {
  const Amplified& a = GetParam();
  const std::vector<uint8_t> bytes = AmplifiedStreamBuilder::Build(a.members, a.length, a.shared);
  ASSERT_LE(bytes.size(), 1024u * 1024u) << "the fixture must be a file the reader accepts by size";
  NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().message.find(a.expected), std::string::npos) << read.Error().message;
}

const Amplified kAmplified[] = {
    // The file of the report: 40,000 references to one 120,000-element array (about 1 MB).
    {"FortyThousandMembersToOneArray", 40000, 120000, AmplifiedShared::Int32Array,
     "declares 40000 members, more than the 1024"},
    {"FortyThousandMembersToOneString", 40000, 100000, AmplifiedShared::String,
     "declares 40000 members"},
    // Within the member limit, the copies pass the decode budget instead.
    {"AThousandMembersToOneArray", 1000, 60000, AmplifiedShared::Int32Array,
     "would take the values past"},
    {"AThousandMembersToOneString", 1000, 500000, AmplifiedShared::String,
     "would take the values past"},
    {"OneArrayBeyondTheElementLimit", 1, 70000, AmplifiedShared::Int32Array,
     "array length 70000 is more than the 65536"},
};

INSTANTIATE_TEST_SUITE_P(Streams, NrbfReaderAmplified, testing::ValuesIn(kAmplified),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReaderLimits, SharedObjectsWithinTheBudgetStillRead) {
  // Sharing itself is legal (Mono writes one array once for two fields that hold it).
  const std::vector<uint8_t> bytes =
      AmplifiedStreamBuilder::Build(20, 100, AmplifiedShared::Int32Array);
  NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
  ASSERT_TRUE(read) << read.Error().message;
  NrbfMemberReader in(*read);
  EXPECT_EQ(in.Int32Array("m19")->size(), 100u);
  EXPECT_EQ(in.Int32Array("m0"), in.Int32Array("m19"));
}

}  // namespace
}  // namespace qr

/*
 * Pins down what callers may expect of the random source: which bounds integer and real draws can
 * reach, what an empty or reversed range returns, and that equal seeds give equal sequences. Each
 * test seeds its own generator with a constant, so the statistical limits meet the same draws on
 * every run.
 */
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace qr {
namespace {

TEST(RandomTest, IntegerDrawsIncludeTheLowerBoundAndExcludeTheUpper) {
  Random random(7);
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i)
    ++seen[random.Range(-2, 3)];
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.begin()->first, -2);
  EXPECT_EQ(seen.rbegin()->first, 2);
  // Five values share 4000 draws, about 800 each; 600 leaves room for chance yet catches a
  // lopsided mapping.
  for (const auto& [value, count] : seen)
    EXPECT_GT(count, 600) << value;
}

TEST(RandomTest, InclusiveIntegerDrawsReachBothEnds) {
  Random random(3);
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i)
    ++seen[random.RangeInclusive(1, 3)];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST(RandomTest, EmptyRangesGiveTheLowerBound) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.RangeInclusive(4, 4), 4);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, RealDrawsStayWithinBothBoundsIncluded) {
  Random random(11);
  // The two start crossed over, so the first draw replaces both.
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const float value = random.Range(0.0f, 1.0f);
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  b.Seed(43);
  a.Seed(43);
  EXPECT_EQ(a.Value(), b.Value());
}

}  // namespace
}  // namespace qr

/*
 * Checks the arithmetic and list handling behind the crowd without an engine: how many competitors
 * to create or refill, how spots are shuffled and where a newcomer goes in the list.
 */
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "contestants/CrowdPlan.h"

namespace qr {
namespace {

TEST(CrowdPlan, ACrowdIsOneFewerThanTheCompetitorCountAndNeverMoreThanTheSpots) {
  struct Row {
    int count;
    int spots;
    int expected;
  };
  // The count includes the player: 15 with 20 spots gives min(14, 20) = 14. A count of 0 must give
  // 0, not -1.
  const Row rows[] = {{15, 20, 14}, {15, 10, 10}, {1, 20, 0}, {0, 20, 0}, {5, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " with " << row.spots << " spots");
    EXPECT_EQ(CrowdPlan::ToSpawnAtCreation(row.count, row.spots), row.expected);
  }
}

TEST(CrowdPlan, ARefillTopsUpToTheCountWithinTheFreeSpots) {
  // 15 wanted less the player and 10 standing leaves 4. Two free spots cap that at 2, and 6 - 1 -
  // 9 = -4 becomes 0.
  EXPECT_EQ(CrowdPlan::ToSpawnAtRefill(15, 10, 8), 4);
  EXPECT_EQ(CrowdPlan::ToSpawnAtRefill(15, 10, 2), 2);
  EXPECT_EQ(CrowdPlan::ToSpawnAtRefill(15, 14, 8), 0);
  EXPECT_EQ(CrowdPlan::ToSpawnAtRefill(6, 9, 8), 0);
}

TEST(CrowdPlan, ShufflingTheFirstEntriesKeepsEveryEntryAndDrawsFromTheWholeList) {
  Random random(4);
  std::vector<int> seenFirst(20, 0);
  for (int round = 0; round < 400; ++round) {
    std::vector<int> spots(20);
    std::iota(spots.begin(), spots.end(), 0);
    CrowdPlan::ShuffleFirst(spots, 3, random);
    std::vector<int> sorted = spots;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 0);
    ASSERT_EQ(sorted, all);
    ++seenFirst[static_cast<size_t>(spots[0])];
  }
  // Shuffling only the first three entries among themselves would leave 17 values that never come
  // first.
  for (const int seen : seenFirst)
    EXPECT_GT(seen, 0);
  std::vector<int> shortList{1, 2};
  CrowdPlan::ShuffleFirst(shortList, 5, random);  // more than the list holds
  EXPECT_EQ(shortList.size(), 2u);
}

TEST(CrowdPlan, ANewcomerTakesTheFirstReusableEntryOrIsAppended) {
  // 0 marks an empty or fallen entry.
  std::vector<int> list{7, 0, 8, 0};
  const auto reusable = [](int entry) { return entry == 0; };
  EXPECT_EQ(CrowdPlan::PlaceInList(list, 9, reusable), 1u);
  EXPECT_EQ(CrowdPlan::PlaceInList(list, 10, reusable), 3u);
  EXPECT_EQ(CrowdPlan::PlaceInList(list, 11, reusable), 4u);
  EXPECT_EQ(list, (std::vector<int>{7, 9, 8, 10, 11}));
}

}  // namespace
}  // namespace qr

#include "data/LeagueStruct.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace qr {

int LeagueStruct::TotalRounds() const {
  // Summed wide and capped: a table made in code is not held to the content check's limits.
  const long long sum =
      std::accumulate(stagesAmountWithRounds.begin(), stagesAmountWithRounds.end(), 0LL);
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace qr

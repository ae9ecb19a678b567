#include "data/LeagueStruct.h"

#include <numeric>

namespace qr {

int LeagueStruct::TotalRounds() const {
  return std::accumulate(stagesAmountWithRounds.begin(), stagesAmountWithRounds.end(), 0);
}

}  // namespace qr

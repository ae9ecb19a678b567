#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Random.h"

namespace qr {

class GameDatabase;

// The arithmetic of the competitor crowd: how many to create at the start of a stage and how many
// to add between rounds, which spots they take and where a newcomer goes in the list. The mode's
// competitor count includes the player.
class CrowdPlan {
 public:
  // The competitor count of `mode` (player included); none for a value outside the four modes.
  [[nodiscard]] static std::optional<int> CompetitorCountOfMode(const GameDatabase& database,
                                                                Enums::ModesTypes mode);

  // Competitors to create for a new stage: one fewer than the count, at most one per spot.
  [[nodiscard]] static int ToSpawnAtCreation(int competitorCount, int spotCount) {
    return std::clamp(competitorCount - 1, 0, std::max(spotCount, 0));
  }
  // Competitors to add between rounds with `active` still standing, at most one per free spot.
  [[nodiscard]] static int ToSpawnAtRefill(int competitorCount, int active, int freeSpotCount) {
    return std::clamp(competitorCount - 1 - active, 0, std::max(freeSpotCount, 0));
  }

  // Shuffles the first `count` positions: position i swaps with a uniform position in
  // [i, size), so the first `count` entries are a uniform draw from the whole list.
  template <class T>
  static void ShuffleFirst(std::vector<T>& list, int count, Random& random) {
    const int size = static_cast<int>(list.size());
    for (int i = 0; i < std::min(count, size); ++i) {
      const int other = random.Range(i, size);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(other)]);
    }
  }

  // Where a newcomer goes: the first entry for which `isReusable` holds (an empty or fallen
  // competitor), else appended at the end.
  template <class T, class Reusable>
  static size_t PlaceInList(std::vector<T>& list, T newcomer, Reusable isReusable) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (isReusable(list[i])) {
        list[i] = std::move(newcomer);
        return i;
      }
    }
    list.push_back(std::move(newcomer));
    return list.size() - 1;
  }
};

}  // namespace qr

#include "data/SaveDataRepair.h"

#include <algorithm>
#include <set>
#include <vector>

#include "data/GameDatabase.h"

namespace qr {

namespace {

constexpr int kMaxCoins = 99999;
constexpr int kMaxStars = 999;
// The free-model progress runs 0, 25, 50, 75 and wraps at 100.
constexpr int kFreeModelPercentageEnd = 100;

// Collects the repairs of one record into one line.
class Notes {
 public:
  // Sets `value` to `repaired` and notes it when they differ.
  void Set(const char* field, int32_t& value, int32_t repaired) {
    if (value == repaired) return;
    Add(std::string(field) + " " + std::to_string(value) + " -> " + std::to_string(repaired));
    value = repaired;
  }
  void Add(const std::string& note) {
    if (!_line.empty()) _line += ", ";
    _line += note;
  }
  [[nodiscard]] std::string Line() const { return _line; }

 private:
  std::string _line;
};

int32_t InRangeOr(int32_t value, int count, int32_t fallback) {
  return value >= 0 && value < count ? value : fallback;
}

// The saved round order of the league: entries the table has, each once; when too few remain
// for the stages still to play, the table order of those stages instead (what a fresh league
// would have left at this stage).
void RepairLeagueOrder(SaveData& data, const LeagueStruct& table, Notes& notes) {
  if (!data.currentLeagueSavedIndexes || data.currentLeagueSavedIndexes->empty()) return;
  std::vector<int32_t>& saved = *data.currentLeagueSavedIndexes;
  const int pictures = table.PictureCount();
  std::vector<int32_t> kept;
  std::set<int32_t> seen;
  for (int32_t index : saved) {
    if (index >= 0 && index < pictures && seen.insert(index).second) kept.push_back(index);
  }
  if (kept.size() == saved.size()) return;
  // Rounds of the stages before the one to play, and of that one and the later ones.
  const int stage = data.stageIndexCompleted;  // already within the league
  long long before = 0;
  long long remaining = 0;
  for (int s = 0; s < table.StageCount(); ++s) {
    (s < stage ? before : remaining) += table.stagesAmountWithRounds[static_cast<size_t>(s)];
  }
  const auto first = static_cast<int32_t>(std::min<long long>(before, pictures));
  const auto needed = static_cast<int32_t>(std::min<long long>(remaining, pictures - first));
  std::string note = "currentLeagueSavedIndexes: " + std::to_string(saved.size() - kept.size()) +
                     " of " + std::to_string(saved.size()) +
                     " entries not in the table or repeated, dropped";
  if (static_cast<int32_t>(kept.size()) < needed) {
    kept.clear();
    for (int32_t i = first; i < pictures; ++i)
      kept.push_back(i);
    note += "; too few left, the league's rounds from stage " + std::to_string(stage + 1) +
            " on in table order";
  }
  notes.Add(note);
  saved = std::move(kept);
}

}  // namespace

std::string SaveDataRepair::Progress(SaveData& data, const GameDatabase* catalogue) {
  Notes notes;
  notes.Set("coins", data.coins, std::clamp(data.coins, 0, kMaxCoins));
  notes.Set("stars", data.stars, std::clamp(data.stars, 0, kMaxStars));
  // 0 reads as the first league without a word (files of the first builds hold it).
  const int leagues = EnumCount<Enums::LeagueTypes>();
  if (data.leagueIndex != 0)
    notes.Set("leagueIndex", data.leagueIndex, InRangeOr(data.leagueIndex, leagues, 1));
  notes.Set("freeModelPercentage", data.freeModelPercentage,
            InRangeOr(data.freeModelPercentage, kFreeModelPercentageEnd, 0));
  notes.Set("lastMissionID", data.lastMissionID, std::max(data.lastMissionID, 0));
  notes.Set("finishedGameAmount", data.finishedGameAmount,
            std::clamp(data.finishedGameAmount, 0, kMaxFinishedGames));
  if (catalogue != nullptr) {
    const auto league =
        static_cast<Enums::LeagueTypes>(data.leagueIndex == 0 ? 1 : data.leagueIndex);
    const LeagueStruct& table = catalogue->GetLeagueStructByEnum(league);
    // A stage is completed within the league; completing its last one moves to the next league.
    if (table.StageCount() > 0) {
      notes.Set("stageIndexCompleted", data.stageIndexCompleted,
                std::clamp(data.stageIndexCompleted, 0, table.StageCount() - 1));
      RepairLeagueOrder(data, table, notes);
    }
    notes.Set("bonusIndex", data.bonusIndex,
              InRangeOr(data.bonusIndex, catalogue->bonusModeStruct.PictureCount(), 0));
  } else {
    notes.Set("stageIndexCompleted", data.stageIndexCompleted,
              std::max(data.stageIndexCompleted, 0));
  }
  return notes.Line();
}

std::string SaveDataRepair::Cosmetics(SaveData& data, const CosmeticCounts& counts) {
  Notes notes;
  notes.Set("characterCurrentColorIndex", data.characterCurrentColorIndex,
            InRangeOr(data.characterCurrentColorIndex, counts.colors, 0));
  notes.Set("characterCurrentWalkAnimIndex", data.characterCurrentWalkAnimIndex,
            InRangeOr(data.characterCurrentWalkAnimIndex, counts.walkAnims, 0));
  notes.Set("characterCurrentModelIndex", data.characterCurrentModelIndex,
            InRangeOr(data.characterCurrentModelIndex, counts.models, 0));
  return notes.Line();
}

}  // namespace qr

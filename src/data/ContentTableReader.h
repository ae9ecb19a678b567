#pragma once

#include <nlohmann/json.hpp>

#include "data/ContentJsonReader.h"
#include "data/LeagueStruct.h"
#include "data/NameLists.h"
#include "data/StoreCatalogue.h"

namespace qr {

// Turns the JSON of one content file into its record, reporting every fault through the reader.
class ContentTableReader {
 public:
  struct TableKind {
    bool isLeague = false;  // a league table: a theme per stage, stages of 3 rounds or more
    bool playable = true;   // must have at least one round, and every round its stages play
    // The game plays the first stage only (tutorial, survival: one level or one run); else every
    // stage in turn (leagues, bonus levels).
    bool firstStageOnly = false;
  };

  // What the game can play: beyond these a stage, a table or a crowd is a fault.
  static constexpr int kMaxRoundsPerStage = 1000;
  static constexpr int kMaxStagesPerTable = 100;
  static constexpr int kMaxCompetitors = 100000;

  [[nodiscard]] static LeagueStruct ReadTable(const nlohmann::json& json, ContentJsonReader& in,
                                              TableKind kind);
  [[nodiscard]] static StoreCatalogue ReadStore(const nlohmann::json& json, ContentJsonReader& in);
  [[nodiscard]] static NameLists ReadNames(const nlohmann::json& json, ContentJsonReader& in);
};

}  // namespace qr

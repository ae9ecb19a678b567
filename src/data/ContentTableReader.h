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
    bool isLeague = false;  // a league table (stages of at least 3 rounds expected)
    bool playable = true;   // must have at least one round
  };

  [[nodiscard]] static LeagueStruct ReadTable(const nlohmann::json& json, ContentJsonReader& in,
                                              TableKind kind);
  [[nodiscard]] static StoreCatalogue ReadStore(const nlohmann::json& json, ContentJsonReader& in);
  [[nodiscard]] static NameLists ReadNames(const nlohmann::json& json, ContentJsonReader& in);
};

}  // namespace qr

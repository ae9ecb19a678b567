#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/Enums.h"

namespace qr {

// The menus' label texts. Kept in their own unit because the interface's label class and the
// runtime's text helpers share a name.
class MenuTexts {
 public:
  static constexpr std::string_view kModelPercentFormat = "NEW SKIN {0}%";
  static constexpr std::string_view kTournamentFormat = "Tournament {0}";

  // The league's member name up to its first "L", split into capitalised words, joined with
  // one space, in capitals: GrandMasterLeague gives "GRAND MASTER".
  [[nodiscard]] static std::string LeagueDisplayName(Enums::LeagueTypes league);
  // The whole part of clamp01(p) x 100.
  [[nodiscard]] static std::string LeaguePercentText(float percent01);
  // "NEW SKIN {0}%" with the whole part of p x 100.
  [[nodiscard]] static std::string ModelPercentText(float percent01);
  [[nodiscard]] static std::string TournamentText(int tournamentRequiredNumber);
  [[nodiscard]] static std::string Decimal(long long value);

  // Lengths and cuts in UTF-16 code units, never inside a character.
  [[nodiscard]] static size_t Utf16Length(std::string_view utf8);
  [[nodiscard]] static std::string TruncateUtf16(std::string_view utf8, size_t maxUnits);
};

}  // namespace qr

/*
 * Turns league values, fractions and numbers into label text, and passes UTF-16 measuring and
 * cutting to Strings. Nothing is kept between calls except one compiled pattern.
 */
#include "menu/MenuTexts.h"

#include <regex>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"

namespace qr {

std::string MenuTexts::LeagueDisplayName(Enums::LeagueTypes league) {
  std::string name(EnumName(league));
  // With no "L" in the name, find returns npos and substr keeps the whole name.
  name = name.substr(0, name.find('L'));
  static const std::regex kWord("([A-Z][a-z]+)");
  std::string joined;
  for (auto it = std::sregex_iterator(name.begin(), name.end(), kWord);
       it != std::sregex_iterator(); ++it) {
    if (!joined.empty()) joined += ' ';
    joined += it->str();
  }
  return Strings::ToUpperAscii(joined);
}

std::string MenuTexts::LeaguePercentText(float percent01) {
  // Truncation means 0.999 shows 99, so 100 appears only at a full 1.0; 1.3 is clamped to 100.
  return Strings::Format("{0}", Mathf::TruncateToInt(Mathf::Clamp01(percent01) * 100.0f));
}

std::string MenuTexts::ModelPercentText(float percent01) {
  // There is no clamp here, so 1.2 shows 120.
  return Strings::Format(kModelPercentFormat, Mathf::TruncateToInt(percent01 * 100.0f));
}

std::string MenuTexts::TournamentText(int tournamentRequiredNumber) {
  return Strings::Format(kTournamentFormat, tournamentRequiredNumber);
}

std::string MenuTexts::Decimal(long long value) {
  return Strings::Format("{0}", value);
}

size_t MenuTexts::Utf16Length(std::string_view utf8) {
  return Strings::Utf16Length(utf8);
}

std::string MenuTexts::TruncateUtf16(std::string_view utf8, size_t maxUnits) {
  return Strings::TruncateUtf16(utf8, maxUnits);
}

}  // namespace qr

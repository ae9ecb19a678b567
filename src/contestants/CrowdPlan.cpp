/*
 * Looks up the competitors-left count that the database keeps for the given mode.
 */
#include "contestants/CrowdPlan.h"

#include "data/GameDatabase.h"

namespace qr {

std::optional<int> CrowdPlan::CompetitorCountOfMode(const GameDatabase& database,
                                                    Enums::ModesTypes mode) {
  switch (mode) {
    case Enums::ModesTypes::BonusMode:
      return database.bonusCurrentCompetitorsLeft;
    case Enums::ModesTypes::LeaguesMode:
      return database.leagueCurrentCompetitorsLeft;
    case Enums::ModesTypes::SurvivalMode:
      return database.survivalCurrentCompetitorsLeft;
    case Enums::ModesTypes::TutorialMode:
      return database.tutorialCurrentCompetitorsLeft;
  }
  // Reached only by a mode outside the four cases; the empty result keeps it distinct from a count
  // of zero.
  return std::nullopt;
}

}  // namespace qr

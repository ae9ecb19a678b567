#pragma once

#include <array>
#include <memory>

#include "data/LeagueStruct.h"
#include "data/NameLists.h"
#include "data/PictureLibrary.h"
#include "data/StoreCatalogue.h"

namespace qr {

// Everything the content tables hold, as loaded (ContentLoader). Copies share the tables' lists
// and pictures, so handing the catalogue to GameDatabase and GameManager costs little.
struct ContentCatalogue {
  static constexpr int kLeagueCount = EnumCount<Enums::LeagueTypes>();
  // Index: the LeagueTypes value (0 is the None table). Variant 1, 2, 3.
  std::array<LeagueStruct, kLeagueCount> leagues1;
  std::array<LeagueStruct, kLeagueCount> leagues2;
  std::array<LeagueStruct, kLeagueCount> leagues3;
  LeagueStruct tutorialModeStruct;
  LeagueStruct tutorialModeWithTriviaStruct;
  LeagueStruct survivalWorldPlacesStruct;
  LeagueStruct bonusModeStruct;
  StoreCatalogue store;
  NameLists names;
  // The pictures every table above names. Shared: each copy of the catalogue (the catalogue
  // component, the profile, scene builders) must reach the same library to read a picture's
  // pixels before it is shown, and the library must live as long as any of them.
  std::shared_ptr<PictureLibrary> pictures;
};

}  // namespace qr

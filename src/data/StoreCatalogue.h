#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/LeagueStruct.h"
#include "data/StoreItemStruct.h"

namespace qr {

// One store slot as the content configures it.
struct StoreCatalogueItem {
  StoreItemStruct storeItem;
  Enums::StoreButtonTypes buttonType = Enums::StoreButtonTypes::Coins;
  int tournamentRequiredNumber = 0;  // overall stage number from which a locked slot can be bought
  PictureSprite picture;
  std::array<uint8_t, 4> color{255, 255, 255, 255};  // RGBA, colour items only
};

// The store catalogue and the pictures the gift economy shows.
struct StoreCatalogue {
  PictureSprite coinSprite;
  PictureSprite coinsSprite;
  PictureSprite bonusLevelSprite;
  PictureSprite colorsSprite;
  PictureSprite animationsSprite;
  std::vector<int> storeIndexesNotToBeIncludedInRewards;  // flat store-item ids
  std::vector<StoreCatalogueItem> colors;                 // by colour index
  std::vector<StoreCatalogueItem> animations;             // by walk animation index
  std::vector<StoreCatalogueItem> models;                 // by model index
};

}  // namespace qr

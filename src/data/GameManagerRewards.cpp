// GameManager: the gift economy. Flat store-item ids number the colours first, then the walk
// animations, then the models; the ranges come from the profile's array lengths at each call.
#include <algorithm>

#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/PictureLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace qr {

namespace {

// An index outside the list gives an empty picture, so a sprite list may be shorter than the owned
// list it goes with.
PictureSprite SpriteAt(const std::vector<PictureSprite>& sprites, int index) {
  return index >= 0 && index < static_cast<int>(sprites.size())
             ? sprites[static_cast<size_t>(index)]
             : PictureSprite{};
}

// A reward handed out is about to be shown (the gift wheel, the gift card, the model panel), and
// the library hands out pictures as stand-ins until then: read their pixels now.
void LoadPicture(const PictureSprite& picture) {
  const GameDatabase* catalogue = GameDatabase::Instance();
  // The result can be dropped: EnsureLoaded logs a failure itself, and the reward is handed out
  // either way.
  if (picture && catalogue && catalogue->Pictures()) {
    (void)catalogue->Pictures()->EnsureLoaded(*picture);
  }
}

RewardStruct Shown(RewardStruct reward) {
  LoadPicture(reward.iconSprite);
  return reward;
}

}  // namespace

// Collects the flat ids of one kind that are neither owned nor excluded, then draws one; -1 when
// none is left or the kind is not a store kind. With 10 colours and 5 walks, model index 2 is
// tested as id 10 + 5 + 2 = 17.
int GameManager::GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes itemType,
                                                   int excludedItemID) {
  const int colors = static_cast<int>(_characterOwnedColors.size());
  const int walks = static_cast<int>(_characterOwnedWalkAnims.size());
  const std::vector<bool>* owned = nullptr;
  int firstId = 0;
  switch (itemType) {
    case Enums::StoreItemTypes::Color:
      owned = &_characterOwnedColors;
      firstId = 0;
      break;
    case Enums::StoreItemTypes::Animation:
      owned = &_characterOwnedWalkAnims;
      firstId = colors;
      break;
    case Enums::StoreItemTypes::Model:
      owned = &_characterOwnedModels;
      firstId = colors + walks;
      break;
    default:
      return -1;
  }
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(owned->size()); ++i) {
    const int id = firstId + i;
    // excludedItemID is a flat id too, so it is compared with id and not with i; -1 excludes
    // nothing, as flat ids start at 0.
    if ((*owned)[static_cast<size_t>(i)] || id == excludedItemID) continue;
    const auto& excluded = storeIndexesNotToBeIncludedInRewards;
    if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
    candidates.push_back(id);
  }
  if (candidates.empty()) return -1;
  // pick is used as an index, so the draw has to leave out its upper bound.
  const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

// The id is 0 here, which is also the flat id of the first colour, so look at the reward type
// before using the id.
RewardStruct GameManager::CoinReward(int coins) const {
  return RewardStruct(Enums::GiftRewardTypes::Coins, Enums::GiftMoreSpecificRewardTypes::None, 0,
                      coins, coinSprite);
}

// The reward keeps the flat id, while the picture is found by the index inside the kind: with 10
// colours and 5 walks, id 12 takes storeItemAnimSprites[2]. An id past the last model gives a
// default reward.
RewardStruct GameManager::ItemReward(int flatId) const {
  const int colors = static_cast<int>(_characterOwnedColors.size());
  const int walks = static_cast<int>(_characterOwnedWalkAnims.size());
  const int models = static_cast<int>(_characterOwnedModels.size());
  if (flatId >= 0 && flatId < colors) {
    return RewardStruct(Enums::GiftRewardTypes::StoreItem,
                        Enums::GiftMoreSpecificRewardTypes::Color, flatId, 1,
                        SpriteAt(storeItemColorSprites, flatId));
  }
  if (flatId >= colors && flatId < colors + walks) {
    return RewardStruct(Enums::GiftRewardTypes::StoreItem,
                        Enums::GiftMoreSpecificRewardTypes::Animation, flatId, 1,
                        SpriteAt(storeItemAnimSprites, flatId - colors));
  }
  if (flatId >= colors + walks && flatId < colors + walks + models) {
    return RewardStruct(Enums::GiftRewardTypes::StoreItem,
                        Enums::GiftMoreSpecificRewardTypes::Model, flatId, 1,
                        SpriteAt(storeItemModelsSprites, flatId - colors - walks));
  }
  return RewardStruct();
}

RewardStruct GameManager::GetModelReward(int excludedItemID) {
  const int id = GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes::Model, excludedItemID);
  return id < 0 ? RewardStruct() : Shown(ItemReward(id));
}

// Builds eight slots in which items alternate with coins. An item slot with nothing left to offer
// pays 150 coins instead, or 300 when k is 2.
std::vector<RewardStruct> GameManager::GetGiftRewards(bool withDoubleCoins) {
  const int k = withDoubleCoins ? 2 : 1;
  const int color = GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes::Color, -1);
  const int walk = GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes::Animation, -1);
  const RewardStruct firstModel = GetModelReward(-1);
  // Leaves out the first model so that the two slots never hold the same one; if the first search
  // found nothing, this one finds nothing either.
  const RewardStruct secondModel = GetModelReward(firstModel.id);
  const auto coins = [&](int amount) { return Shown(CoinReward(amount)); };
  const auto itemOrCoins = [&](const RewardStruct& item) {
    // GetModelReward has already loaded a found model's picture, so the item is returned as it is.
    return item.rewardType == Enums::GiftRewardTypes::None ? coins(150 * k) : item;
  };
  const auto idOrCoins = [&](int id) { return id < 0 ? coins(150 * k) : Shown(ItemReward(id)); };
  isGiftRecieved = true;
  // The wheel shows a colour or walk slot with the kind's own picture beside the item's.
  LoadPicture(colorsSprite);
  LoadPicture(animationsSprite);
  return {itemOrCoins(firstModel),  coins(100 * k), idOrCoins(color), coins(50 * k),
          itemOrCoins(secondModel), coins(200 * k), idOrCoins(walk),  coins(50 * k)};
}

// Undoes the flat numbering: with 10 colours and 5 walks, model id 17 gives 17 - 10 - 5 = 2. The
// kind must be the one the id belongs to, since it decides what is subtracted.
int GameManager::GetActualItemIDByEnum(int itemID, Enums::StoreItemTypes itemType) const {
  const int colors = static_cast<int>(_characterOwnedColors.size());
  const int walks = static_cast<int>(_characterOwnedWalkAnims.size());
  const int models = static_cast<int>(_characterOwnedModels.size());
  switch (itemType) {
    case Enums::StoreItemTypes::Model:
      return itemID < colors + walks + models ? itemID - colors - walks : -1;
    case Enums::StoreItemTypes::Animation:
      return itemID < colors + walks ? itemID - colors : -1;
    case Enums::StoreItemTypes::Color:
      return itemID < colors ? itemID : -1;
    default:
      return -1;
  }
}

// The ranges are tested from the lowest up, so each branch needs only its upper end. An id past
// the last model changes nothing.
void GameManager::UpdatePlayerStoreItemByItemID(int itemID) {
  const int colors = static_cast<int>(_characterOwnedColors.size());
  const int walks = static_cast<int>(_characterOwnedWalkAnims.size());
  const int models = static_cast<int>(_characterOwnedModels.size());
  if (itemID < colors) {
    UpdatePlayerColorList(itemID);
  } else if (itemID < colors + walks) {
    UpdatePlayerWalkAnimList(itemID - colors);
  } else if (itemID < colors + walks + models) {
    UpdatePlayerModelList(itemID - colors - walks);
  }
}

}  // namespace qr

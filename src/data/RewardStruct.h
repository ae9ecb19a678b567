#pragma once

#include <utility>

#include "data/LeagueStruct.h"

namespace qr {

// One gift reward. id: the flat store-item id for a store item, 0 for coins, -1 for none;
// amount: coins for a coin reward, 1 for an item, 0 for none. The picture is shared by copies.
struct RewardStruct {
  Enums::GiftRewardTypes rewardType = Enums::GiftRewardTypes::None;
  Enums::GiftMoreSpecificRewardTypes specificRewardType = Enums::GiftMoreSpecificRewardTypes::None;
  int id = -1;
  int amount = 0;
  PictureSprite iconSprite;

  RewardStruct() = default;
  RewardStruct(Enums::GiftRewardTypes rewardType,
               Enums::GiftMoreSpecificRewardTypes specificRewardType, int id, int amount,
               PictureSprite iconSprite)
      : rewardType(rewardType),
        specificRewardType(specificRewardType),
        id(id),
        amount(amount),
        iconSprite(std::move(iconSprite)) {}
};

}  // namespace qr

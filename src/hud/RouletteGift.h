#pragma once

#include <string>

#include "data/Enums.h"
#include "data/LeagueStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Image;
class Scene;
class Text;
class Transform;

// One slot of the gift wheel: the coin amount and the gift's picture. A colour or a walk
// animation shows the generic picture of its kind (the profile's), a model its own picture.
class RouletteGift : public Component {
 public:
  // The standard slot's rectangle, canvas units.
  static constexpr float kWidth = 96.0f;
  static constexpr float kHeight = 110.0f;

  Ref<Text> giftText;
  Ref<Image> giftImage;

  // The standard slot under `parent`: the picture above the amount.
  static RouletteGift& CreateStandard(Scene& scene, Transform* parent, const std::string& name);

  // Shows a gift: `text` is the coin amount (shown only for coins), `icon` the gift's own
  // picture. Sizes are width x height in interface units: coins 18 x 18, colour 34 x 27, walk
  // animation 34 x 24, model 34 x 54.
  void SetGiftSlot(Enums::GiftRewardTypes rewardType,
                   Enums::GiftMoreSpecificRewardTypes specificRewardType, const std::string& text,
                   const PictureSprite& icon);
};

}  // namespace qr

/*
 * Builds one slot of the gift wheel and fills it with a gift. CreateStandard nests the picture in
 * a scaled holder and puts the amount below it, and SetGiftSlot may then be called again whenever
 * the slot gets another gift. The reward type decides whether the amount shows, and the specific
 * type picks the picture and its size.
 */
#include "hud/RouletteGift.h"

#include <glm/vec2.hpp>

#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hud/HudPalette.h"

namespace qr {

namespace {

// The slot's picture is drawn this many times its interface size, so an 18 x 18 coin stays
// legible on a wheel laid out for a phone screen.
constexpr float kPictureScale = 1.6f;

// An empty picture leaves the earlier sprite in place, but the size is applied all the same.
void ShowPicture(Image& image, const PictureSprite& picture, glm::vec2 size) {
  if (picture) image.SetSprite(Sprite::FromTexture(picture));
  image.rectTransform().SetSizeDelta(size);
}

}  // namespace

RouletteGift& RouletteGift::CreateStandard(Scene& scene, Transform* parent,
                                           const std::string& name) {
  GameObject& object = scene.CreateGameObject(name, parent);
  object.AddComponent<RectTransform>().SetSizeDelta({kWidth, kHeight});

  GameObject& pictureHolder = scene.CreateGameObject("GiftPicture", &object.transform());
  auto& holderRect = pictureHolder.AddComponent<RectTransform>();
  holderRect.Place({0.5f, 0.5f}, {0.0f, 14.0f}, {60.0f, 60.0f});
  // The scale sits on the holder, so SetGiftSlot can work in plain interface sizes: an 18 x 18
  // coin is drawn 28.8 x 28.8 and a 34 x 54 model 54.4 x 86.4.
  pictureHolder.transform().SetLocalScale({kPictureScale, kPictureScale, 1.0f});
  GameObject& pictureObject = scene.CreateGameObject("GiftImage", &pictureHolder.transform());
  auto& image = pictureObject.AddComponent<Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  image.rectTransform().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {18.0f, 18.0f});

  GameObject& textObject = scene.CreateGameObject("GiftText", &object.transform());
  auto& text = textObject.AddComponent<Text>();
  text.SetFontSize(34.0f);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  text.SetColor(HudPalette::kWhite);
  text.SetShadow(HudPalette::kShadow, {0.0f, -2.0f});
  text.SetRaycastTarget(false);
  text.rectTransform().Place({0.5f, 0.5f}, {0.0f, -36.0f}, {kWidth, 32.0f});

  auto& gift = object.AddComponent<RouletteGift>();
  gift.giftImage = Ref<Image>(image);
  gift.giftText = Ref<Text>(text);
  return gift;
}

void RouletteGift::SetGiftSlot(Enums::GiftRewardTypes rewardType,
                               Enums::GiftMoreSpecificRewardTypes specificRewardType,
                               const std::string& text, const PictureSprite& icon) {
  using Specific = Enums::GiftMoreSpecificRewardTypes;
  if (rewardType == Enums::GiftRewardTypes::Coins) {
    if (giftText) {
      // An earlier item in the same slot may have switched the label off.
      giftText->gameObject().SetActive(true);
      giftText->SetText(text);
    }
    if (giftImage) ShowPicture(*giftImage, icon, {18.0f, 18.0f});
  } else if (giftText) {
    giftText->gameObject().SetActive(false);
  }
  if (!giftImage) return;
  const GameManager* profile = GameManager::Instance();
  // This runs for coins too, where None keeps the 18 x 18 picture just set. For an item, None
  // leaves the slot's picture and size as they were.
  switch (specificRewardType) {
    case Specific::Color:
      ShowPicture(*giftImage, profile ? profile->colorsSprite : PictureSprite{}, {34.0f, 27.0f});
      break;
    case Specific::Animation:
      ShowPicture(*giftImage, profile ? profile->animationsSprite : PictureSprite{},
                  {34.0f, 24.0f});
      break;
    case Specific::Model:
      ShowPicture(*giftImage, icon, {34.0f, 54.0f});
      break;
    case Specific::None:
      break;
  }
}

}  // namespace qr

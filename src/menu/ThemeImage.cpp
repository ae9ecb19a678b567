#include "menu/ThemeImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace qr {

void ThemeImage::Awake() {
  if (Image* image = gameObject().GetComponent<Image>()) themeImage = Ref<Image>(*image);
}

void ThemeImage::ActivateImageAnimation(const PictureSprite& sprite) {
  StopSequence(_popHandle);
  _popHandle = StartSequence(ActivateThemeImageSequence(sprite));
}

Sequence ThemeImage::ActivateThemeImageSequence(PictureSprite sprite) {
  if (themeImage && sprite) themeImage->SetSprite(Sprite::FromTexture(sprite));
  Transform& own = themeImage ? themeImage->transform() : transform();
  float t = kStepSeconds;
  own.SetLocalScale(glm::vec3(t / kGrowSeconds));
  while (t < kGrowSeconds) {
    co_await Wait(kStepSeconds);
    t += kStepSeconds;
    own.SetLocalScale(glm::vec3(t / kGrowSeconds));
  }
  own.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace qr

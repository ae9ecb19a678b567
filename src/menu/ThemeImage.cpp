#include "menu/ThemeImage.h"

#include <algorithm>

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
  // 0.01 added fifty times in single precision stays a hair under 0.5, so the last step lands
  // on 0.51: the scale is held at full size rather than overshooting to 1.02 for a step.
  const auto scaleOf = [](float t) { return glm::vec3(std::min(t / kGrowSeconds, 1.0f)); };
  float t = kStepSeconds;
  own.SetLocalScale(scaleOf(t));
  while (t < kGrowSeconds) {
    co_await Wait(kStepSeconds);
    t += kStepSeconds;
    own.SetLocalScale(scaleOf(t));
  }
  own.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace qr

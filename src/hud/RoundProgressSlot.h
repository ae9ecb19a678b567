#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Animator;
class GameObject;
class Image;
class Scene;
class Transform;

// One round of the in-match progress row. Its look follows the animator integer
// "ProgressRoundState" (a UIProgressRoundAnimTypes value): a grey dot for a round to come, a
// big golden dot for the round in play, a green one for a round done. The extra slot at the end
// of a league row shows the gift or the bonus picture instead.
class RoundProgressSlot : public Component {
 public:
  // The name of the standard slot template, and its size in canvas units.
  static constexpr const char* kTemplateName = "RoundProgressSlot";
  static constexpr float kSize = 36.0f;

  Ref<Image> mainImage;
  Ref<Image> dotImage;
  Ref<Image> outlineImage;
  Sprite giftSprite;
  Sprite bonusSprite;
  Ref<Animator> anim;

  // The standard slot: an outline ring, a dot and a hidden main picture, under `parent`.
  static GameObject& CreateStandard(Scene& scene, Transform* parent);

  // Takes the animator (declaring "ProgressRoundState" when it lacks it).
  void Awake() override;

  void RoundAnimations(Enums::UIProgressRoundAnimTypes roundType);
  // Gift and Bonus show their picture in place of the dot; other types change nothing.
  void OnSpecialRound(Enums::ProgressBarImageTypes imageType);
  // Round events; the visible states come from "ProgressRoundState" alone.
  void OnActivate() {}
  void OnLost() {}
  void OnRevive() {}

 private:
  void ApplyLook(Enums::UIProgressRoundAnimTypes roundType);
  [[nodiscard]] Sequence Pop(float toScale);

  SequenceHandle _popHandle;
};

}  // namespace qr
